#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace GameCore {

/// Beside a `Mission`: the text that the HUD's list of conditions shows next to them.
class AdditionalMissionInfo : public Engine::Component {
public:
    static void Describe(Engine::Fields<AdditionalMissionInfo>& fields);

    const std::string& Info() const { return text; }

private:
    std::string text = "<sprite=\"null\" index=2>";
};

}  // namespace GameCore
