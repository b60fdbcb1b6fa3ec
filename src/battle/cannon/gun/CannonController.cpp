/*
 * Turns the template's stats, the upgrades and the crew's abilities into one working config, and
 * shares it with the gun's camera, fire, rotation and unit. `Setup` builds that config and
 * initialises those parts with it. After that, input flows down: the stick goes to the rotation
 * each frame, the fire calls to `CannonFire` and the view calls to `CannonCamera`, where there is
 * one. The unit's death comes back up as an event and is spread to the parts below the gun.
 */
#include "battle/cannon/gun/CannonController.h"

#include "battle/cannon/gun/CannonFire.h"
#include "battle/cannon/gun/CannonRotation.h"
#include "battle/units/PlayerUnit.h"
#include "battle/units/weapons/AirStrikeRocketLauncherController.h"
#include "engine/content/Fields.h"
#include "engine/scene/Scenes.h"
#include "engine/storage/Preferences.h"
#include "meta/crew/CrewHelper.h"
#include "meta/upgrades/UpgradeHelper.h"
#include "missions/conditions/IsAmmoEmpty.h"

namespace GameCore {

using namespace Engine;

namespace {

constexpr std::string_view ControlsKey = "CannonControls";

}  // namespace

REGISTER_TYPE(CannonController, CannonBase);

void CannonController::Describe(Fields<CannonController>& fields) {
    fields.Required("fireBehaviour", &CannonController::fireBehaviour)
        .Required("templateData", &CannonController::templateData)
        .Add("cameraBehaviour", &CannonController::cameraBehaviour)
        .Add("playerUnit", &CannonController::_playerUnit)
        .Add("airStrikeController", &CannonController::airStrikeController);
}

CannonControlType CannonController::Controls() {
    // The choice is saved as a number, so the order of the enumerators matters, and this one has
    // to be the last for the whole range to be accepted.
    constexpr int last = static_cast<int>(CannonControlType::SeparatedAxisJoystick);
    return static_cast<CannonControlType>(
        Preferences::GetInt(ControlsKey, static_cast<int>(CannonControlType::Joystick), 0, last));
}

void CannonController::SetControls(CannonControlType controls) {
    Preferences::SetInt(ControlsKey, static_cast<int>(controls));
}

void CannonController::OnCreated() {
    // Runs the whole hand-over for a unit set in the scene data, which would otherwise have no
    // death handler.
    if (_playerUnit) SetPlayerUnit(_playerUnit);
}

void CannonController::OnEnabled() {
    CannonFire::OnShot->Subscribe(this, [this] { ++ShellsSpent; });
}

void CannonController::OnDisabled() { CannonFire::OnShot->UnsubscribeAll(this); }

void CannonController::OnFrame() {
    RotationBehaviour()->HorizontalMovement(Input.x);
    RotationBehaviour()->VerticalMovement(Input.y);
}

void CannonController::Setup(const UpgradesLevels& upgrades, const CrewAbilityValues& crewAbilities) {
    // A copy, so that upgrades and crew abilities do not build up in the template from one gun to
    // the next.
    currentData = templateData->Copy();
    currentData->SetBaseData(CurrentBaseData());
    for (const auto& [type, level] : upgrades)
        UpgradeHelper::ModifyUpgradeLevel(*currentData, CurrentBaseData().cannonID, type, level);
    CrewHelper::ApplyCrewAbilitiesToCannonConfig(*currentData, crewAbilities);

    // The pointer aims at a member but shares ownership of the whole config, so the camera keeps
    // it alive.
    if (cameraBehaviour) cameraBehaviour->Initialize({currentData, &currentData->zoomData});
    SetupCannonAmmunition();
    InitializeRotation();
    SetNormalViewState(false);
    if (_playerUnit) _playerUnit->Set(currentData->cannonArmorData);
}

void CannonController::InitializeRotation() {
    RotationBehaviour()->Initialize(
        {currentData, &currentData->rotationData}, {currentData, &currentData->recoilData},
        [data = currentData] { return data->projectileData.TotalDistance(); },
        [self = Ref(this)] { return self->CurrentViewState() == CannonViewType::Zoom; });
}

void CannonController::SetupCannonAmmunition() {
    // The ammunition limits go in first, because `CannonFire::Initialize` takes its counts from
    // them.
    TrySearchAmmoCondition();
    fireBehaviour->Initialize(currentData);
}

void CannonController::TrySearchAmmoCondition() {
    AmmunitionData& ammunition = currentData->ammunitionData;
    const auto condition = Scenes::Find<IsAmmoEmpty>();
    if (condition) {
        const std::string key = condition->TypeName();
        ammunition.AmmoBoxCountModifiers.AddModifier(key, static_cast<float>(condition->ammoBoxCount));
        ammunition.ammoBoxData.AmmoCountModifiers.AddModifier(key, static_cast<float>(condition->ammoCount));
    }
    // Without such a condition in the scene, both the boxes and the rounds in them are marked
    // endless.
    ammunition.IsEndless = !condition;
    ammunition.ammoBoxData.IsEndless = !condition;
}

void CannonController::SetPlayerUnit(const Ref<PlayerUnit>& playerUnit) {
    // Unsubscribing first keeps a second call with the same unit from running the death handler
    // twice.
    Unsubscribe(_playerUnit, &PlayerUnit::DeathEvent, this, &CannonController::OnCannonDeath);
    _playerUnit = playerUnit;
    if (_playerUnit) {
        // A mission's unit at the gun's point stands in for the gun's own, whose box would otherwise catch the shots.
        for (const auto& own : GetAllInChildren<PlayerUnit>(Inactive::Include)) {
            // A unit on the gun's own object is left alone, since switching it off would switch
            // off the whole gun.
            if (own->GetObject() != GetObject()) own->GetObject()->SetActive(own == _playerUnit);
        }
        if (currentData) _playerUnit->Set(currentData->cannonArmorData);
        _playerUnit->DeathEvent.Subscribe(this, &CannonController::OnCannonDeath);
    }
    if (cameraBehaviour) cameraBehaviour->SetPlayerUnit(_playerUnit);
}

void CannonController::OnCannonDeath() {
    for (const auto& part : GetAllInChildren<IDeathable>()) part->Death();
}

void CannonController::Revive() {
    if (_playerUnit) _playerUnit->Revive();
    for (const auto& part : GetAllInChildren<IReviveable>()) part->Revive();
    // Comes last: `CannonCamera::Revive` only puts out the wreck's camera, and some view has to
    // replace it.
    SetNormalViewState(false);
}

void CannonController::Fire() {
    FirePressedEvent.Raise();
    fireBehaviour->TryShot();
}

void CannonController::FireHold() {
    // Set before the shot, so that listeners to the launch already see the button held.
    IsHoldingFireInput = true;
    Fire();
}

CannonViewType CannonController::CurrentViewState() const {
    return cameraBehaviour ? cameraBehaviour->CurrentViewState() : CannonViewType::Normal;
}

void CannonController::ToggleView() {
    // The state changes as soon as a zoom begins, so a second toggle during the zoom turns back.
    if (CurrentViewState() == CannonViewType::Zoom) {
        SetNormalViewState(true);
    } else {
        SetZoomViewState(true);
    }
}

void CannonController::SetNormalViewState(bool animate) {
    if (cameraBehaviour) cameraBehaviour->SetNormalView(animate);
}

void CannonController::SetZoomViewState(bool animate) {
    if (cameraBehaviour) cameraBehaviour->SetZoomView(animate);
}

void CannonController::SetZoom(float fov) {
    if (cameraBehaviour) cameraBehaviour->SetZoomFOV(fov);
}

bool CannonController::SteeringHorizontal_OnAngleChange(float deltaAngle) {
    return RotationBehaviour()->HorizontalMovementBySteeringWheelAngle(deltaAngle);
}

bool CannonController::SteeringVertical_OnAngleChange(float deltaAngle) {
    return RotationBehaviour()->VerticalMovementBySteeringWheelAngle(deltaAngle);
}

}  // namespace GameCore
