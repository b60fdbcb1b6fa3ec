#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace GameCore {

/// A line for the message strip as a mission's battle begins, over its overview flight.
class CutsceneMessage : public Engine::Component {
public:
    static void Describe(Engine::Fields<CutsceneMessage>& fields);

    void ShowMessage() const;

private:
    std::string messageKey;  ///< a term
};

}  // namespace GameCore
