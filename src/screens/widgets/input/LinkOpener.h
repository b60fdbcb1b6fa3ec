#pragma once

#include <map>

#include "engine/canvas/events/PointerEvent.h"
#include "engine/scene/Component.h"

namespace GameCore {

/// Beside a label that catches input: opens the address of the link that is tapped.
class LinkOpener : public Engine::Component, public Engine::IClickHandler {
public:
    static void Describe(Engine::Fields<LinkOpener>& fields);

    void OnPointerClick(const Engine::PointerEvent& event) override;

private:
    std::map<std::string, std::string> links;  ///< addresses by link id
};

}  // namespace GameCore
