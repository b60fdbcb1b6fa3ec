#pragma once

#include "battle/ai/states/UnitStateMachine.h"
#include "battle/ai/tasks/FightTasks.h"
#include "battle/units/Team.h"

// States that fight without a pathway: hunting the nearest enemy, holding a spot, and attacking a list of targets.

namespace Vuroza::UnitComponents {
class BeingTargetedDetector;
class BeingTargetedDetectorBase;
class FightControllerBase;
class FightTargetSelectorBase;
class PathfindingMovementBase;
}  // namespace Vuroza::UnitComponents

namespace GameCore {

class IBattleVehicleUnitType;

namespace UnitStates {

/// The fight that a patrol or a hunt starts: it manoeuvres when the data lets it, or else stands.
std::shared_ptr<Template::Tools::TaskYieldInstruction<FightResult>> CreateFight(
    const Template::Tools::Runner& runner, const MovementRef& movement, const FightControllerRef& fightController,
    const SelectorRef& targetSelector, const HuntersRef& beingTargetedDetector,
    const std::optional<ManeuveringData>& maneuveringData, const std::optional<AttackSettings>& attackSettings);

/// "a, b" of the targets' object names.
std::string NamesOf(const std::vector<FightTargetRef>& targets);

}  // namespace UnitStates

/// A state that runs one fight task at a time, and cancels it when the state is stopped.
class FightingUnitStateBase : public InterruptableUnitStateBase {
public:
    using InterruptableUnitStateBase::InterruptableUnitStateBase;

    void Cancel() override;

protected:
    /// Starts the fight and waits until it ends or the state is to end; then the fight is cancelled.
    Engine::Routine Fight(std::shared_ptr<Template::Tools::TaskYieldInstruction<UnitStates::FightResult>> fight);

    std::shared_ptr<Template::Tools::TaskYieldInstruction<UnitStates::FightResult>> _fight;
};

/// Drives to the nearest enemy, choosing again each second, and fights whatever the selector picks. Never ends by
/// itself.
class SearchAndDestroy_UnitState : public FightingUnitStateBase {
public:
    SearchAndDestroy_UnitState(Template::Tools::Runner runner, UnitStates::MovementRef movementController,
                               UnitStates::FightControllerRef fightController, UnitStates::SelectorRef targetSelector,
                               UnitStates::HuntersRef beingTargetedDetector, Team team,
                               std::optional<UnitStates::ManeuveringData> maneuveringData,
                               std::optional<UnitStates::AttackSettings> attackSettings);
    /// The parts and the team of the vehicle kind.
    SearchAndDestroy_UnitState(Template::Tools::Runner runner, const IBattleVehicleUnitType& vehicle,
                               std::optional<UnitStates::ManeuveringData> maneuveringData,
                               std::optional<UnitStates::AttackSettings> attackSettings);

protected:
    Engine::Routine RoutineImpl(Template::StateMachine::StateContext taskContext,
                                Template::StateMachine::StatePtr previousState) override;

private:
    UnitStates::MovementRef _movementController;
    UnitStates::FightControllerRef _fightController;
    UnitStates::SelectorRef _targetSelector;
    UnitStates::HuntersRef _beingTargetedDetector;
    Team _team;
    std::optional<UnitStates::ManeuveringData> _maneuveringData;
    std::optional<UnitStates::AttackSettings> _attackSettings;
};

/// Stays where it is and fights whenever the selector has a target.
class StayAndShoot_UnitState : public InterruptableUnitStateBase {
public:
    StayAndShoot_UnitState(Template::Tools::Runner runner, UnitStates::FightControllerRef fightController,
                           UnitStates::SelectorRef targetSelector, UnitStates::HuntersRef beingTargetedDetector,
                           std::optional<UnitStates::AttackSettings> attackSettings);

protected:
    Engine::Routine RoutineImpl(Template::StateMachine::StateContext taskContext,
                                Template::StateMachine::StatePtr previousState) override;

private:
    UnitStates::FightControllerRef _fightController;
    UnitStates::SelectorRef _targetSelector;
    UnitStates::HuntersRef _beingTargetedDetector;
    std::optional<UnitStates::AttackSettings> _attackSettings;
};

/// Forces its targets on the selector in order, and when all are dead waits for one to live again.
class KillAndWaitResurrection_UnitState : public InterruptableUnitStateBase {
public:
    KillAndWaitResurrection_UnitState(Template::Tools::Runner runner, UnitStates::FightControllerRef fightController,
                                      UnitStates::SelectorRef targetSelector,
                                      std::optional<UnitStates::AttackSettings> attackSettings,
                                      std::vector<UnitStates::FightTargetRef> targets);

protected:
    Engine::Routine RoutineImpl(Template::StateMachine::StateContext taskContext,
                                Template::StateMachine::StatePtr previousState) override;

private:
    UnitStates::FightTargetRef FirstAlive() const;

    UnitStates::FightControllerRef _fightController;
    UnitStates::SelectorRef _targetSelector;
    std::optional<UnitStates::AttackSettings> _attackSettings;
    std::vector<UnitStates::FightTargetRef> _targets;
};

class SearchAndDestroy_StateInitializer : public Template::StateMachine::IStateInitializer {
public:
    static void Describe(Engine::Fields<SearchAndDestroy_StateInitializer>& fields);

    Template::StateMachine::StatePtr CreateInitialState(Engine::Ref<Engine::Component> runner) override;
    void GetComponentsInEditor(Engine::Ref<Engine::Component> parent) override;

private:
    Engine::Ref<Unit> _unit;
    Engine::Ref<::Vuroza::UnitComponents::PathfindingMovementBase> _movementController;
    Engine::Ref<::Vuroza::UnitComponents::FightControllerBase> _fightController;
    Engine::Ref<::Vuroza::UnitComponents::FightTargetSelectorBase> _targetSelector;
    Engine::Ref<::Vuroza::UnitComponents::BeingTargetedDetector> _beingTargetedDetector;
    std::optional<UnitStates::ManeuveringData> _maneuveringData;
    std::optional<UnitStates::AttackSettings> _attackSettings;
};

class StayAndShoot_StateInitializer : public Template::StateMachine::IStateInitializer {
public:
    static void Describe(Engine::Fields<StayAndShoot_StateInitializer>& fields);

    Template::StateMachine::StatePtr CreateInitialState(Engine::Ref<Engine::Component> runner) override;
    void GetComponentsInEditor(Engine::Ref<Engine::Component> parent) override;

private:
    Engine::Ref<Unit> _unit;
    Engine::Ref<::Vuroza::UnitComponents::FightControllerBase> _fightController;
    Engine::Ref<::Vuroza::UnitComponents::FightTargetSelectorBase> _targetSelector;
    Engine::Ref<::Vuroza::UnitComponents::BeingTargetedDetector> _beingTargetedDetector;
    std::optional<UnitStates::AttackSettings> _attackSettings;
};

class KillAndWaitRessurection_StateInitializer : public Template::StateMachine::IStateInitializer {
public:
    static void Describe(Engine::Fields<KillAndWaitRessurection_StateInitializer>& fields);

    /// Throws when none of the objects carries a target.
    Template::StateMachine::StatePtr CreateInitialState(Engine::Ref<Engine::Component> runner) override;
    void GetComponentsInEditor(Engine::Ref<Engine::Component> parent) override;

private:
    Engine::Ref<::Vuroza::UnitComponents::FightControllerBase> _fightController;
    Engine::Ref<::Vuroza::UnitComponents::FightTargetSelectorBase> _targetSelector;
    std::optional<UnitStates::AttackSettings> _attackSettings;
    std::vector<Engine::Ref<Engine::SceneObject>> targets;
};

}  // namespace GameCore
