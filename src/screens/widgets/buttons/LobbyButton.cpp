/*
 * Sets up a lobby button in one call: click action, badge, lock, colours and shine all follow from
 * the arguments. Nothing is remembered between calls, so a change to one of them means calling Set
 * again with all.
 */
#include "screens/widgets/buttons/LobbyButton.h"

#include "engine/canvas/controls/Button.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/text/Label.h"
#include "engine/content/Fields.h"
#include "screens/widgets/bars/CounterLabel.h"
#include "ui/effects/Shine.h"

using namespace Engine;

namespace GameCore {

REGISTER_TYPE(LobbyButton, Component);

void LobbyButton::Describe(Fields<LobbyButton>& fields) {
    fields.Add("activeClr", &LobbyButton::activeClr)
        .Add("inactiveClr", &LobbyButton::inactiveClr)
        .Add("activeTextClr", &LobbyButton::activeTextClr)
        .Add("inactiveTextClr", &LobbyButton::inactiveTextClr)
        .Required("mark", &LobbyButton::mark)
        .Required("icon", &LobbyButton::icon)
        .Required("lockImage", &LobbyButton::lockImage)
        .Add("buttonText", &LobbyButton::buttonText)
        .Add("shadow", &LobbyButton::shadow);
}

void LobbyButton::Set(std::function<void()> action, bool isActive, int markCount, bool alwaysShowShineEffect) {
    // Each Set hides the shadow, so ShowShadow(true) has to come after it.
    ShowShadow(false);
    GetButton()->RemoveAllListeners();
    // The action is attached whether or not the button is active; isActive changes just the lock
    // and the colours.
    if (action) GetButton()->OnClick.Subscribe(this, std::move(action));

    mark->SetCount(markCount);
    mark->GetObject()->SetActive(markCount > 0);
    lockImage->GetObject()->SetActive(!isActive);
    icon->SetColor(isActive ? activeClr : inactiveClr);
    if (buttonText) buttonText->SetColor(isActive ? activeTextClr : inactiveTextClr);
    if (const auto shine = icon->Get<Moxley::UISystem::Components::ShineAnimation>()) {
        // A count of 0 hides the badge, yet the icon can still shine if the caller asks.
        shine->SetEnabled(markCount > 0 || alwaysShowShineEffect);
    }
}

Ref<Button> LobbyButton::GetButton() const { return Get<Button>(); }

void LobbyButton::ShowShadow(bool shown) {
    if (shadow) shadow->GetObject()->SetActive(shown);
}

}  // namespace GameCore
