/*
 * Joins the battle screen to the current gun. Set binds the widgets to a controller; from then on
 * each frame copies the stick into the gun's input and refreshes the air strike's availability,
 * while taps, holds and zoom presses go to the gun as they happen. Reload progress comes back
 * through a class-wide event that is heard only while the screen is enabled. Many widgets are
 * optional, so their absence is tested before use.
 */
#include "battle/cannon/hud/UICannon.h"

#include "battle/cannon/abilities/UISpecialAbilities.h"
#include "battle/cannon/gun/CannonController.h"
#include "battle/cannon/gun/CannonFire.h"
#include "battle/cannon/hud/CameraDrag.h"
#include "battle/cannon/hud/UICannonHP.h"
#include "battle/cannon/hud/airstrike/UIAirStrike.h"
#include "battle/cannon/hud/widgets/UICannonBullet.h"
#include "battle/cannon/hud/widgets/UIFireButton.h"
#include "battle/cannon/hud/widgets/UIRotationBorders.h"
#include "battle/units/PlayerUnit.h"
#include "battle/units/weapons/AirStrikeRocketLauncherController.h"
#include "engine/canvas/controls/Joystick.h"
#include "engine/canvas/events/KeyShortcut.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/content/Fields.h"
#include "engine/input/Input.h"
#include "game/campaign/CampaignManager.h"
#include "game/flow/GameManager.h"
#include "missions/tutorial/Tutorial.h"
#include "screens/widgets/windows/UIAdsBackground.h"
#include "toolkit/controls/UIHoldButton.h"

using namespace Engine;
using Template::Tools::UIHoldButton;

namespace GameCore {

namespace {

/// The developer key that makes reloads all but instant.
constexpr std::string_view AdminModifier = "admin";
constexpr float AdminReloadShare = 0.01f;
constexpr Color ZoomedColor{0.953f, 0.604f, 0.118f};  ///< the palette's orange

}  // namespace

REGISTER_TYPE(UICannon, UIElement);

void UICannon::Describe(Fields<UICannon>& fields) {
    fields.Add("joystick", &UICannon::joystick)
        .Add("cameraDrag", &UICannon::cameraDrag)
        .Add("rotationBorders", &UICannon::rotationBorders)
        .Add("fireButton", &UICannon::fireButton)
        .Add("bulletInfo", &UICannon::bulletInfo)
        .Add("uIAirStrike", &UICannon::uIAirStrike)
        .Add("cannonHP", &UICannon::cannonHP)
        .Add("bannerBackground", &UICannon::bannerBackground)
        .Add("cannonFireButton", &UICannon::_cannonFireButton)
        .Add("zoomButtonImage", &UICannon::zoomButtonImage)
        .Add("uiSpecialAbilities", &UICannon::_uiSpecialAbilities)
        .Operation("OnPressFire", &UICannon::OnPressFire)
        .Operation("OnZoom", &UICannon::OnZoom);
}

void UICannon::OnCreated() {
    // A tap goes through this screen and finds whichever gun is current, so it is subscribed once
    // and needs no rebinding when the gun changes.
    if (_cannonFireButton) _cannonFireButton->TapEvent.Subscribe(this, &UICannon::OnPressFire);
}

void UICannon::OnDestroyed() {
    Unsubscribe(_cannonFireButton, &UIHoldButton::TapEvent, this, &UICannon::OnPressFire);
    // The hold handlers are registered in the gun's name, not this screen's, so they have to be
    // taken off separately.
    BindHold(false);
}

// Connects or disconnects the hold events and the gun in `_cannonController`. Without a button or
// a gun it does nothing, which lets Set call it before the first gun is known.
void UICannon::BindHold(bool bind) {
    if (!_cannonFireButton || !_cannonController) return;
    const Ref<CannonController> gun = _cannonController;
    if (bind) {
        _cannonFireButton->ContinuousPressStartedEvent.Subscribe(gun.Get(), &CannonController::FireHold);
        _cannonFireButton->ContinuousPressStopEvent.Subscribe(gun.Get(), &CannonController::FireRelease);
    } else {
        Unsubscribe(_cannonFireButton, &UIHoldButton::ContinuousPressStartedEvent, gun.Get(),
                    &CannonController::FireHold);
        Unsubscribe(_cannonFireButton, &UIHoldButton::ContinuousPressStopEvent, gun.Get(),
                    &CannonController::FireRelease);
    }
}

void UICannon::Set(const Ref<CannonController>& controller, bool canShowAirStrike, bool isRestart) {
    // The old gun must be unbound before the field is overwritten, as BindHold only knows the
    // current one; otherwise a hold would still fire the previous gun. Setting the same gun twice
    // also leaves just one subscription.
    BindHold(false);
    _cannonController = controller;
    BindHold(true);

    const Ref<CannonFire> fire = controller->FireBehaviour();
    // Brings the button to the new gun's remaining reload time without waiting for the next reload
    // tick.
    if (fireButton && fire) fireButton->CooldownTick(fire->ReloadTimer.Left(), 1);
    // Must be known before SetAmmunition below, which chooses its branch by it.
    _isTutorial = CampaignManager::IsTutorial();
    if (cameraDrag && controller->CameraBehaviour()) {
        cameraDrag->Initialize(controller->CameraBehaviour()->LookAtOrigin(), controller->CameraBehaviour()->LookAt());
    }
    if (rotationBorders) rotationBorders->Initialize(controller->RotationBehaviour());
    SetAmmunition(controller);
    SetCannonHP(controller->GetPlayerUnit());
    ShowView(controller->CurrentViewState());
    // Comes after Initialize, since SetToOrigin needs the transforms given there. It also lifts
    // the drag lock that a zoom on the previous gun may have left.
    if (cameraDrag) {
        cameraDrag->canDrag = true;
        cameraDrag->SetToOrigin();
    }
    ShowAirStrike(canShowAirStrike, isRestart);
}

void UICannon::ShowAirStrike(bool canShowAirStrike, bool isRestart) {
    if (!uIAirStrike) return;
    const bool reached = CampaignManager::GetTotalLevelCount(1, MissionMode::Main) >= Tutorial::AirStrikeStartLevel;
    // Both conditions must hold: the caller allows the strike and the main campaign has come to
    // the strike's first level.
    uIAirStrike->GetObject()->SetActive(canShowAirStrike && reached);
    // Only a restart clears the cooldown; another call of Set leaves a running one alone.
    if (canShowAirStrike && isRestart) uIAirStrike->StopTimer();
}

void UICannon::ResetAirStrikeTimer() {
    if (uIAirStrike) uIAirStrike->StopTimer();
}

void UICannon::UpdateAirStrike() {
    // A hidden widget needs no availability, so the launcher is not asked for its targets.
    if (!uIAirStrike || !uIAirStrike->GetObject()->IsActiveInHierarchy()) return;
    if (const auto launcher = _cannonController->AirStrikeController()) {
        uIAirStrike->UpdateAvailability(launcher->GetTargetsCount() == 0);
    }
}

// Answers the widget's event: the launcher shoots first, then the widget begins a cooldown as long
// as the launcher's own shot delay. Without a launcher neither happens.
void UICannon::OnDoAirStrike() {
    const auto launcher = _cannonController ? _cannonController->AirStrikeController() : nullptr;
    if (!launcher) return;
    launcher->DoShot();
    uIAirStrike->StartTimer(launcher->ShotDelay());
}

void UICannon::SetAmmunition(const Ref<CannonController>& controller) {
    const Ref<CannonFire> fire = controller->FireBehaviour();
    // The tutorial hides the bullet counter and gives the fire button its own settings, whatever
    // ammunition the gun has.
    if (_isTutorial) {
        if (bulletInfo) bulletInfo->GetObject()->SetActive(false);
        if (fireButton) fireButton->InitializeTutorialSettings();
        return;
    }
    // Without fire data there is no ammunition to describe, so the widgets stay as they were.
    if (!fire || !fire->Data()) return;
    if (fireButton) fireButton->Initialize(fire);
    if (!bulletInfo) return;
    // Endless ammunition has no count worth showing, so the counter is hidden and not bound to the
    // gun.
    const bool isEndless = fire->Ammunition().ammoBoxData.IsEndless;
    bulletInfo->GetObject()->SetActive(!isEndless);
    if (!isEndless) bulletInfo->Set(fire);
}

void UICannon::SetCannonHP(const Ref<PlayerUnit>& playerUnit) {
    if (!cannonHP) return;
    cannonHP->Set(playerUnit);
    cannonHP->GetObject()->SetActive(static_cast<bool>(playerUnit));
}

void UICannon::OnPressFire() {
    if (_cannonController) _cannonController->Fire();
}

void UICannon::OnZoom() {
    if (!_cannonController) return;
    _cannonController->ToggleView();
    // The view is read back from the gun after the toggle, so the button and the drag follow what
    // the gun reports.
    ShowView(_cannonController->CurrentViewState());
    switch (_cannonController->CurrentViewState()) {
        case CannonViewType::Zoom:
            // While zoomed in, a new press no longer drags the look target; returning to the
            // normal view allows it again and puts the target at rest.
            if (cameraDrag) cameraDrag->canDrag = false;
            break;
        case CannonViewType::Normal:
            if (cameraDrag) {
                cameraDrag->canDrag = true;
                cameraDrag->SetToOrigin();
            }
            break;
        // Reached after the gun has already toggled, so a new view type needs its own case here
        // before a gun may report it.
        default: throw std::logic_error("UICannon::OnZoom: the view is not implemented");
    }
}

void UICannon::ShowView(CannonViewType view) {
    if (zoomButtonImage) {
        zoomButtonImage->SetColor(view == CannonViewType::Zoom ? ZoomedColor : Color::White);
    }
}

void UICannon::OnEnabled() {
    UIElement::OnEnabled();
    CannonFire::OnAmmoReloadingTick->Subscribe(this, &UICannon::OnAmmoReloadingTick);
    if (uIAirStrike) uIAirStrike->OnDoAirStrike.Subscribe(this, &UICannon::OnDoAirStrike);
    if (bannerBackground) bannerBackground->Init();
}

void UICannon::OnDisabled() {
    CannonFire::OnAmmoReloadingTick->Unsubscribe(this, &UICannon::OnAmmoReloadingTick);
    Unsubscribe(uIAirStrike, &UIAirStrike::OnDoAirStrike, this, &UICannon::OnDoAirStrike);
    // OnFrame is what refreshes the input, and it does not run on a disabled screen; without this
    // the gun would keep the stick's last deflection.
    if (_cannonController) _cannonController->Input = {};
    UIElement::OnDisabled();
}

void UICannon::OnFrame() {
    if (!_cannonController) return;
    if (!GameManager::IsProduction()) AnswerDeveloperKeys();
    // Tested again because the key actions, such as killing the unit, run battle code that may
    // take the gun away.
    if (!_cannonController) return;
    if (joystick) _cannonController->Input = {joystick->Horizontal(), joystick->Vertical()};
    UpdateAirStrike();
}

// Expects a gun, which OnFrame has checked. The caller also keeps these keys out of production
// builds.
void UICannon::AnswerDeveloperKeys() {
    if (Input::WasPressed(Key::F)) _cannonController->Fire();
    if (Input::WasPressed(Key::Z)) OnZoom();
    if (Input::WasPressed(Key::X)) {
        if (const Ref<CannonFire> fire = _cannonController->FireBehaviour(); fire && fire->Data()) {
            PercentModifiers& modifiers = fire->ReloadAmmo().TimePercentModifiers;
            // Works as a switch: removal fails when the modifier is absent, and then it is added.
            // The first press of X speeds reloading up, the second restores it.
            if (!modifiers.RemoveModifier(AdminModifier)) modifiers.AddModifier(AdminModifier, AdminReloadShare);
        }
    }
    // A control on screen that answers Q has it: in a duel it moves the gun, which a tester must not lose by moving it.
    if (Input::WasPressed(Key::Q) && !KeyShortcut::TargetOf(Key::Q) && !KeyShortcut::IsHeld(Key::Q)) {
        if (const Ref<PlayerUnit> unit = _cannonController->GetPlayerUnit()) unit->ApplyDeathDamage();
    }
}

void UICannon::OnAmmoReloadingTick(float secondsLeft, float progress) {
    if (fireButton) fireButton->CooldownTick(secondsLeft, progress);
}

}  // namespace GameCore
