/*
 * Shows the experience amount of a resource pack and, on closing, awaits the pack's flight from
 * that label before it takes the window off the main layer.
 */
#include "screens/crew/UICrewRefund.h"

#include "engine/canvas/text/Label.h"
#include "engine/content/Fields.h"
#include "screens/mission/ResourcesFly.h"
#include "ui/audio/InterfaceSounds.h"
#include "ui/elements/UILayer.h"
#include "ui/elements/UIManager.h"

using namespace Engine;

namespace GameCore {

REGISTER_TYPE(UICrewRefund, UIElement);

void UICrewRefund::Describe(Fields<UICrewRefund>& fields) {
    fields.Required("expText", &UICrewRefund::expText).Operation("Close", &UICrewRefund::Close);
}

void UICrewRefund::SetResourcePack(const ResourcePack& pack) {
    _resourcePack = pack;
    expText->SetText(fmt::format("{} <sprite=\"ExperienceIcon\" index=2>", pack.Amount(ResourceType::PlayerEXP)));
}

void UICrewRefund::Close() {
    PlayTapSound();
    StartRoutine(CloseRoutine());
}

Routine UICrewRefund::CloseRoutine() {
    // The flight carries the whole pack, though the label shows only PlayerEXP. It starts at the
    // label, so the window is closed only after the flight has ended.
    const auto flight =
        std::make_shared<Sq_ResourcesFly>(_resourcePack, expText->GetTransform(), Sq_ResourcesFly::DefaultSettings());
    co_await flight->Routine();
    PlayInterfaceSound("CloseWindow");
    UIManager::MainLayer()->CloseTopState();
}

}  // namespace GameCore
