/*
 * Drives a button that moves the player's gun to its next position and shows how long the cooldown
 * still lasts. A routine started on enabling waits for a cooldown, redraws it every frame and then
 * waits for the next, while a press starts the gun's own switch routine. Both look the switch up
 * through the player's present cannon each time, so a replaced or missing gun needs no new `Set`.
 */
#include "pvp/hud/UISwitchPositionButton.h"

#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/text/Label.h"
#include "engine/content/Fields.h"
#include "engine/core/Text.h"
#include "engine/routine/Wait.h"
#include "engine/scene/SceneObject.h"
#include "pvp/match/PvpPlayer.h"
#include "pvp/world/PvpCannon.h"
#include "pvp/world/PvpCannonPositionSwitch.h"

using namespace Engine;

namespace GameCore {
namespace {

// Gives an empty reference without a player or a gun, so callers test the result before using it.
Ref<PvpCannonPositionSwitch> SwitchOf(const Ref<PvpPlayer>& player) {
    if (!player || !player->CannonInstance) return {};
    return player->CannonInstance->CannonPositionSwitch();
}

}  // namespace

REGISTER_TYPE(UISwitchPositionButton, Component);

void UISwitchPositionButton::Describe(Fields<UISwitchPositionButton>& fields) {
    fields.Required("cooldown", &UISwitchPositionButton::_cooldown)
        .Required("iconImage", &UISwitchPositionButton::_iconImage)
        .Add("defaultIconColor", &UISwitchPositionButton::_defaultIconColor)
        .Add("cooldownIconColor", &UISwitchPositionButton::_cooldownIconColor)
        .Required("cooldownImage", &UISwitchPositionButton::_cooldownImage)
        .Required("cooldownText", &UISwitchPositionButton::_cooldownText)
        .Operation("OnSwitchPositonPressed", &UISwitchPositionButton::OnSwitchPositonPressed);
}

void UISwitchPositionButton::OnEnabled() {
    // Enabling again must not leave two routines drawing the same indicator.
    _updateSwitchPositionCooldownIndicatorRoutine.Stop();
    _updateSwitchPositionCooldownIndicatorRoutine = StartRoutine(UpdateCooldownIndicator());
    SetCooldownState(false);
}

Routine UISwitchPositionButton::UpdateCooldownIndicator() {
    while (IsActiveAndEnabled()) {
        // Disabling the button also ends this wait, and the check after it then leaves the loop.
        co_await Until([this] {
            const auto positionSwitch = SwitchOf(_player);
            return !IsActiveAndEnabled() || (positionSwitch && positionSwitch->IsCoolingDown());
        });
        if (!IsActiveAndEnabled()) break;
        SetCooldownState(true);
        // The switch is looked up anew after every frame: if the gun is gone by then, the loop
        // ends just as it does when the cooldown is over.
        for (auto positionSwitch = SwitchOf(_player); positionSwitch && positionSwitch->IsCoolingDown();
             positionSwitch = SwitchOf(_player)) {
            UpdateIndicator(positionSwitch->CooldownTimeLeftSec(), positionSwitch->CooldownProgress01());
            co_await NextFrame;
        }
        SetCooldownState(false);
    }
}

void UISwitchPositionButton::UpdateIndicator(float secondsLeft, float progress01) {
    // The fill shrinks as the cooldown advances: a progress of 0.25 leaves 0.75 of the image
    // filled.
    _cooldownImage->SetFillAmount(1 - progress01);
    _cooldownText->SetText(Text::Format("{0:0.0}", secondsLeft));
    SetCooldownState(secondsLeft > 0);
}

void UISwitchPositionButton::SetCooldownState(bool coolingDown) {
    _cooldown->SetActive(coolingDown);
    _cooldownText->GetObject()->SetActive(coolingDown);
    _iconImage->SetColor(coolingDown ? _cooldownIconColor : _defaultIconColor);
}

void UISwitchPositionButton::OnSwitchPositonPressed() {
    const auto positionSwitch = SwitchOf(_player);
    if (!positionSwitch || positionSwitch->IsCoolingDown()) return;
    StartRoutine(positionSwitch->SwitchToNextCannonPosition());
}

}  // namespace GameCore
