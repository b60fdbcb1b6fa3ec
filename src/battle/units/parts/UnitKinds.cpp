/*
 * Ties the separate components of a unit together and drives them through a state machine. A
 * vehicle runs its base state on enabling; a broken track or a stun then asks the current state to
 * give way to a recovery or stun state, which receives a factory for the way back to the base
 * state. A stationary emplacement owns its machine, starts it once and has no such interruptions.
 * A pillbox adds a reset of its targeting and fighting whenever a mission is enabled.
 */
#include "battle/units/parts/UnitKinds.h"

#include "battle/ai/states/PathStates.h"
#include "battle/ai/states/RecoveryStates.h"
#include "battle/ai/targeting/FightController.h"
#include "battle/units/Unit.h"
#include "battle/units/damage/DamageZone.h"
#include "battle/units/movement/PathfindingMovement.h"
#include "battle/units/movement/driving/VehicleDriving.h"
#include "battle/units/movement/flight/MovementController.h"
#include "battle/units/parts/RepairController.h"
#include "battle/units/parts/StunController.h"
#include "engine/content/Fields.h"
#include "game/configs/UnitConfigs.h"
#include "missions/Mission.h"

using namespace Engine;
using namespace Template::StateMachine;
using namespace ::Vuroza::UnitComponents;

namespace GameCore {

// The interface itself gives no unit, so the object is cast across to `IUnitType`. If it does not
// implement that, or has no unit, the result is a default `Team`, which callers cannot tell from a
// real team of the same value.
Team TeamOf(const IBattleVehicleUnitType& vehicle) {
    const auto* kind = dynamic_cast<const IUnitType*>(&vehicle);
    const auto unit = kind ? kind->Unit() : nullptr;
    return unit ? unit->GetTeam() : Team();
}

REGISTER_TYPE(UnitTypeBase, Component);
REGISTER_TYPE(BattleVehicleUnitType, UnitTypeBase);

void BattleVehicleUnitType::Describe(Fields<BattleVehicleUnitType>& fields) {
    using Kind = BattleVehicleUnitType;
    fields.Add("unit", &Kind::_unit)
        .Add("movementController", &Kind::_movementController)
        .Add("beingTargetedDetector", &Kind::_beingTargetedDetector)
        .Add("targetDetector", &Kind::_targetDetector)
        .Add("targetSelector", &Kind::_targetSelector)
        .Add("fightController", &Kind::_fightController)
        .Add("repairController", &Kind::_repairController)
        .Add("stateMachine", &Kind::_stateMachine)
        .Add("stunController", &Kind::stunController)
        .Add("baseState", &Kind::_baseState);
}

// These getters turn concrete components into their interfaces, which needs the full class
// definitions included above.
Ref<IPathfindingMovement> BattleVehicleUnitType::MovementController() const { return _movementController; }
Ref<IBeingTargetedDetector> BattleVehicleUnitType::BeingTargetedDetector() const { return _beingTargetedDetector; }
Ref<IFightTargetDetector> BattleVehicleUnitType::TargetDetector() const { return _targetDetector; }
Ref<IFightTargetSelector> BattleVehicleUnitType::TargetSelector() const { return _targetSelector; }
Ref<IFightController> BattleVehicleUnitType::FightController() const { return _fightController; }

void BattleVehicleUnitType::SetBaseState(std::shared_ptr<IStateInitializer> baseState) {
    _baseState = std::move(baseState);
}

// Overwrites each reference with what the search finds, so a part that is not among the children
// ends up null even if it was set by hand before. Inactive children count too.
void BattleVehicleUnitType::FillComponents() {
    _unit = GetInChildren<GameCore::Unit>(Inactive::Include);
    _movementController = GetInChildren<GameCore::MovementController>(Inactive::Include);
    // `MovementController` wins when both kinds are present; the pathfinding movement is only the
    // fallback.
    if (!_movementController) _movementController = GetInChildren<PathfindingMovementBase>(Inactive::Include);
    _beingTargetedDetector = GetInChildren<BeingTargetedDetectorBase>(Inactive::Include);
    _targetDetector = GetInChildren<FightTargetDetectorBase>(Inactive::Include);
    _targetSelector = GetInChildren<FightTargetSelectorBase>(Inactive::Include);
    _fightController = GetInChildren<FightControllerBase>(Inactive::Include);
    _repairController = GetInChildren<GameCore::RepairController>(Inactive::Include);
    _stateMachine = GetInChildren<UnitStateMachine>(Inactive::Include);
    stunController = GetInChildren<GameCore::StunController>(Inactive::Include);
}

void BattleVehicleUnitType::GetStateInitializerComponents() {
    if (_baseState) _baseState->GetComponentsInEditor(this);
}

void BattleVehicleUnitType::OnEnabled() {
    if (_repairController) _repairController->OnDamageTrack.Subscribe(this, &BattleVehicleUnitType::OnDamageTrack);
    if (stunController) stunController->OnAttack.Subscribe(this, &BattleVehicleUnitType::OnStun);
    // The machine starts after the subscriptions, so a track hit or stun raised while the first
    // state begins already reaches the handlers. Each enabling builds a fresh base state.
    if (_stateMachine) _stateMachine->Run(CreateBaseState());
}

void BattleVehicleUnitType::OnDisabled() {
    Engine::Unsubscribe(_repairController, &RepairController::OnDamageTrack, this,
                        &BattleVehicleUnitType::OnDamageTrack);
    Engine::Unsubscribe(stunController, &StunController::OnAttack, this, &BattleVehicleUnitType::OnStun);
}

std::shared_ptr<UnitStateBase> BattleVehicleUnitType::CreateBaseState() const {
    const Ref<Component> runner = _stateMachine;
    if (_baseState) {
        // A null result or a state that is not a `UnitStateBase` is dropped, and the unit idles
        // instead.
        auto state = std::dynamic_pointer_cast<UnitStateBase>(_baseState->CreateInitialState(runner));
        if (state) return state;
    }
    // The cast is needed because this method is const while the state takes a mutable reference to
    // its owner.
    return std::make_shared<Idle_UnitState>(Ref<Component>(const_cast<BattleVehicleUnitType*>(this)));
}

void BattleVehicleUnitType::OnDamageTrack(Ref<DamageZoneTrack>) {
    // The factory gets the unit as `self` rather than capturing `this`, so it works on the
    // reference that `Halt` keeps until the switch takes place.
    Halt([](const Ref<BattleVehicleUnitType>& self, Ref<MoveTowardsTargetBase> driving, NextStateFactory next) {
        return std::make_shared<Recover_UnitState>(Ref<Component>(self), self->_repairController, driving, next);
    });
}

void BattleVehicleUnitType::OnStun() {
    Halt([](const Ref<BattleVehicleUnitType>& self, Ref<MoveTowardsTargetBase> driving, NextStateFactory next) {
        return std::make_shared<Stun_UnitState>(Ref<Component>(self), self->stunController, driving, next);
    });
}

// Common path of track damage and stun. It does not switch by itself: it leaves a request with the
// current state, which runs the callback to get the switch instruction. Nothing happens without a
// machine, after the machine has finished, or while the current state is not interruptable.
void BattleVehicleUnitType::Halt(const HaltFactory& createHalt) {
    const auto machine = _stateMachine ? _stateMachine->StateMachine() : nullptr;
    const auto state = machine ? std::dynamic_pointer_cast<IInterruptableState>(machine->CurrentState()) : nullptr;
    // A non-null state implies a machine, so the order of the two tests matters: `IsFinished` is
    // never called on null.
    if (!state || machine->IsFinished()) return;
    // The halting state and its driving component are obtained only when the callback runs, not at
    // the time of the hit. The reference to the unit is captured by value, as the callback
    // outlives this call.
    state->RequestInterruption([self = Ref<BattleVehicleUnitType>(this), createHalt]() -> StateMachineInstruction {
        return StateMachineSwitch(
            createHalt(self, self->Get<MoveTowardsTargetBase>(), [self] { return self->CreateBaseState(); }));
    });
}

REGISTER_TYPE(StationaryEmplacementUnitType, UnitTypeBase);

void StationaryEmplacementUnitType::Describe(Fields<StationaryEmplacementUnitType>& fields) {
    using Kind = StationaryEmplacementUnitType;
    fields.Add("unit", &Kind::_unit)
        .Add("beingTargetedDetector", &Kind::_beingTargetedDetector)
        .Add("targetDetector", &Kind::_targetDetector)
        .Add("targetSelector", &Kind::_targetSelector)
        .Add("fightController", &Kind::_fightController)
        .Add("BaseState", &Kind::BaseState);
}

Ref<IBeingTargetedDetector> StationaryEmplacementUnitType::BeingTargetedDetector() const {
    return _beingTargetedDetector;
}
Ref<IFightTargetDetector> StationaryEmplacementUnitType::TargetDetector() const { return _targetDetector; }
Ref<IFightTargetSelector> StationaryEmplacementUnitType::TargetSelector() const { return _targetSelector; }
Ref<IFightController> StationaryEmplacementUnitType::FightController() const { return _fightController; }

// Created on first use, so whoever asks before `OnStarted` gets the same machine that is started
// later.
const std::shared_ptr<Template::StateMachine::StateMachine>& StationaryEmplacementUnitType::StateMachine() {
    if (!_stateMachine) _stateMachine = std::make_shared<Template::StateMachine::StateMachine>(Ref<Component>(this));
    return _stateMachine;
}

void StationaryEmplacementUnitType::FillComponents() {
    _unit = GetInChildren<GameCore::Unit>(Inactive::Include);
    _beingTargetedDetector = GetInChildren<BeingTargetedDetectorBase>(Inactive::Include);
    _targetDetector = GetInChildren<FightTargetDetectorBase>(Inactive::Include);
    _targetSelector = GetInChildren<FightTargetSelectorBase>(Inactive::Include);
    _fightController = GetInChildren<FightControllerBase>(Inactive::Include);
}

void StationaryEmplacementUnitType::GetStateInitializerComponents() {
    if (BaseState) BaseState->GetComponentsInEditor(this);
}

void StationaryEmplacementUnitType::OnStarted() {
    // Unlike a vehicle, which falls back to idling, an emplacement without a base state cannot
    // start. The object's name in the message tells which one is set up wrongly.
    if (!BaseState) throw std::logic_error(GetObject()->Name() + " has no base state");
    StateMachine()->Start(BaseState->CreateInitialState(this));
}

REGISTER_TYPE(Pillbox, StationaryEmplacementUnitType);

void Pillbox::OnStarted() {
    // The base part comes first: if it throws for want of a base state, the mission event is never
    // subscribed.
    StationaryEmplacementUnitType::OnStarted();
    Mission::OnMissionEnabled->Subscribe(this, &Pillbox::OnMissionEnabled);
}

// The event belongs to `Mission` and not to this object, so the subscription has to be removed
// explicitly when the pillbox goes.
void Pillbox::OnDestroyed() { Mission::OnMissionEnabled->Unsubscribe(this, &Pillbox::OnMissionEnabled); }

void Pillbox::OnMissionEnabled() {
    const auto unit = Get<GameCore::Unit>();
    // A dead pillbox keeps its state when a mission is enabled.
    if (!unit || unit->IsDead()) return;
    // The target choice is cleared before the fight controller is reset; either part may be
    // absent.
    if (_targetSelector) _targetSelector->Reset();
    if (_fightController) _fightController->Reset();
}

REGISTER_TYPE(UnitPresentation, Component);

void UnitPresentation::Describe(Fields<UnitPresentation>& fields) { fields.Add("config", &UnitPresentation::config); }

REGISTER_TYPE(UnitShadow, Component);

}  // namespace GameCore
