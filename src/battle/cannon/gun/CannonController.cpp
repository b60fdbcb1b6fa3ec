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
    fields.Required("fireBehaviour", &CannonController::_fireBehaviour)
        .Required("templateData", &CannonController::_templateData)
        .Add("cameraBehaviour", &CannonController::_cameraBehaviour)
        .Add("playerUnit", &CannonController::_playerUnit)
        .Add("airStrikeController", &CannonController::_airStrikeController);
}

CannonControlType CannonController::Controls() {
    return static_cast<CannonControlType>(
        Preferences::GetInt(ControlsKey, static_cast<int>(CannonControlType::Joystick)));
}

void CannonController::SetControls(CannonControlType controls) {
    Preferences::SetInt(ControlsKey, static_cast<int>(controls));
}

void CannonController::OnCreated() {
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
    _currentData = _templateData->Copy();
    _currentData->SetBaseData(CurrentBaseData());
    for (const auto& [type, level] : upgrades)
        UpgradeHelper::ModifyUpgradeLevel(*_currentData, CurrentBaseData().cannonID, type, level);
    CrewHelper::ApplyCrewAbilitiesToCannonConfig(*_currentData, crewAbilities);

    if (_cameraBehaviour) _cameraBehaviour->Initialize({_currentData, &_currentData->zoomData});
    SetupCannonAmmunition();
    InitializeRotation();
    SetNormalViewState(false);
    if (_playerUnit) _playerUnit->Set(_currentData->cannonArmorData);
}

void CannonController::InitializeRotation() {
    RotationBehaviour()->Initialize(
        {_currentData, &_currentData->rotationData}, {_currentData, &_currentData->recoilData},
        [data = _currentData] { return data->projectileData.TotalDistance(); },
        [self = Ref(this)] { return self->CurrentViewState() == CannonViewType::Zoom; });
}

void CannonController::SetupCannonAmmunition() {
    TrySearchAmmoCondition();
    _fireBehaviour->Initialize(_currentData);
}

void CannonController::TrySearchAmmoCondition() {
    AmmunitionData& ammunition = _currentData->ammunitionData;
    const auto condition = Scenes::Find<IsAmmoEmpty>();
    if (condition) {
        const std::string key = condition->TypeName();
        ammunition.AmmoBoxCountModifiers.AddModifier(key, static_cast<float>(condition->ammoBoxCount));
        ammunition.ammoBoxData.AmmoCountModifiers.AddModifier(key, static_cast<float>(condition->ammoCount));
    }
    ammunition.IsEndless = !condition;
    ammunition.ammoBoxData.IsEndless = !condition;
}

void CannonController::SetPlayerUnit(const Ref<PlayerUnit>& playerUnit) {
    Unsubscribe(_playerUnit, &PlayerUnit::DeathEvent, this, &CannonController::OnCannonDeath);
    _playerUnit = playerUnit;
    if (_playerUnit) {
        if (_currentData) _playerUnit->Set(_currentData->cannonArmorData);
        _playerUnit->DeathEvent.Subscribe(this, &CannonController::OnCannonDeath);
    }
    if (_cameraBehaviour) _cameraBehaviour->SetPlayerUnit(_playerUnit);
}

void CannonController::OnCannonDeath() {
    for (const auto& part : GetAllInChildren<IDeathable>()) part->Death();
}

void CannonController::Revive() {
    if (_playerUnit) _playerUnit->Revive();
    for (const auto& part : GetAllInChildren<IReviveable>()) part->Revive();
    SetNormalViewState(false);
}

void CannonController::Fire() {
    FirePressedEvent.Raise();
    _fireBehaviour->TryShot();
}

void CannonController::FireHold() {
    IsHoldingFireInput = true;
    Fire();
}

CannonViewType CannonController::CurrentViewState() const {
    return _cameraBehaviour ? _cameraBehaviour->CurrentViewState() : CannonViewType::Normal;
}

void CannonController::ToggleView() {
    if (CurrentViewState() == CannonViewType::Zoom) {
        SetNormalViewState(true);
    } else {
        SetZoomViewState(true);
    }
}

void CannonController::SetNormalViewState(bool animate) {
    if (_cameraBehaviour) _cameraBehaviour->SetNormalView(animate);
}

void CannonController::SetZoomViewState(bool animate) {
    if (_cameraBehaviour) _cameraBehaviour->SetZoomView(animate);
}

void CannonController::SetZoom(float fov) {
    if (_cameraBehaviour) _cameraBehaviour->SetZoomFOV(fov);
}

bool CannonController::SteeringHorizontal_OnAngleChange(float deltaAngle) {
    return RotationBehaviour()->HorizontalMovementBySteeringWheelAngle(deltaAngle);
}

bool CannonController::SteeringVertical_OnAngleChange(float deltaAngle) {
    return RotationBehaviour()->VerticalMovementBySteeringWheelAngle(deltaAngle);
}

}  // namespace GameCore
