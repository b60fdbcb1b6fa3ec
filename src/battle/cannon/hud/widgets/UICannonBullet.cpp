/*
 * Shows one gun's shells as a panel with three looks: normal, empty and counting down a box
 * change. `Set` binds the gun, and events of `CannonFire` drive the panel from then on while it is
 * enabled. Every change of look goes through `SetCurrentState`, which stores the state and then
 * switches the icon and the countdown to match.
 */
#include "battle/cannon/hud/widgets/UICannonBullet.h"

#include <fmt/format.h>

#include "battle/cannon/gun/CannonFire.h"
#include "battle/cannon/hud/widgets/UIFireButton.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/text/Label.h"
#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "screens/widgets/looks/MaterialToImages.h"
#include "toolkit/text/Loc.h"

using namespace Engine;

namespace GameCore {

REGISTER_TYPE(UICannonBullet, Component);

void UICannonBullet::Describe(Fields<UICannonBullet>& fields) {
    fields.Add("ammoCountElement", &UICannonBullet::ammoCountElement)
        .Add("bulletType", &UICannonBullet::bulletType)
        .Add("ammoBoxCount", &UICannonBullet::ammoBoxCount)
        .Add("cooldownText", &UICannonBullet::cooldownText)
        .Add("ico", &UICannonBullet::ico)
        .Add("grayscaleIco", &UICannonBullet::grayscaleIco)
        .Add("cooldownImage", &UICannonBullet::cooldownImage);
}

void UICannonBullet::OnEnabled() {
    CannonFire::OnAmmoBoxChange->Subscribe(this, &UICannonBullet::SetAmmoBoxCount);
    CannonFire::OnAmmunitionEmpty->Subscribe(this, &UICannonBullet::OnAmmunitionEmpty);
    CannonFire::OnAmmoBoxReloadingTick->Subscribe(this, &UICannonBullet::OnAmmoBoxReloadingTick);
    // What the gun did while the panel was hidden: a box change under way shows again at its next tick.
    if (_cannonFire) {
        SetAmmoBoxCount(_cannonFire->AmmoBoxCount());
        // Both have to be used up for the empty look: a gun on its last box, with shells still in
        // it, is shown as normal.
        SetCurrentState(_cannonFire->AmmoBoxIsEmpty() && _cannonFire->AmmoIsEmpty() ? State::Empty : State::Normal);
    }
}

void UICannonBullet::OnDisabled() {
    CannonFire::OnAmmoBoxChange->UnsubscribeAll(this);
    CannonFire::OnAmmunitionEmpty->UnsubscribeAll(this);
    CannonFire::OnAmmoBoxReloadingTick->UnsubscribeAll(this);
}

// The gun must not be null, as it is read at once. It is also kept, so that `OnEnabled` can catch
// up with it after the panel was hidden.
void UICannonBullet::Set(const Ref<CannonFire>& cannonFire) {
    _cannonFire = cannonFire;
    if (bulletType) bulletType->SetTerm(cannonFire->Ammunition().ammoBoxData.bulletData.typeName);
    if (ammoCountElement) ammoCountElement->Set(cannonFire);
    SetAmmoBoxCount(cannonFire->AmmoBoxCount());
    SetCurrentState(State::Normal);
}

void UICannonBullet::SetAmmoBoxCount(int count) {
    if (ammoBoxCount) ammoBoxCount->SetText(fmt::format("{}X", count));
}

// The fill runs down as progress goes up: at 0.25 the image is still three quarters full. The tick
// that brings `secondsLeft` to 0 is what ends the countdown look, so a box change has to finish
// with one.
void UICannonBullet::OnAmmoBoxReloadingTick(float secondsLeft, float progress) {
    if (cooldownImage) cooldownImage->SetFillAmount(1 - progress);
    if (cooldownText)
        cooldownText->SetText(Loc::Get("UI/Shells.BoxChange", {{"seconds", Text::Number(secondsLeft, "F1")}}));
    SetCurrentState(secondsLeft > 0 ? State::Cooldown : State::Normal);
}

void UICannonBullet::SetCurrentState(State state) {
    currentState = state;
    switch (state) {
        case State::Normal:
            // Undoes the grey that an earlier `Empty` may have applied; without it the icon would
            // stay grey after new shells arrive.
            if (grayscaleIco) grayscaleIco->Revert();
            ShowCooldown(false);
            return;
        case State::Cooldown:
            if (grayscaleIco) grayscaleIco->Revert();
            ShowCooldown(true);
            return;
        // Leaves the switch for the shared lines below it, which grey the icon. An unknown state
        // is logged and then gets that same look.
        case State::Empty: break;
        default: Log::Error("UICannonBullet State {0} is not implemented", static_cast<int>(state));
    }
    if (grayscaleIco) grayscaleIco->Apply();
    ShowCooldown(false);
}

// The countdown and the shell's type are always switched in opposite directions, so the two never
// overlap.
void UICannonBullet::ShowCooldown(bool shown) {
    if (cooldownImage) cooldownImage->GetObject()->SetActive(shown);
    if (cooldownText) cooldownText->GetObject()->SetActive(shown);
    // The countdown stands where the shell's type is.
    if (bulletType) bulletType->GetObject()->SetActive(!shown);
}

}  // namespace GameCore
