#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "battle/ai/states/UnitStateMachine.h"
#include "battle/ai/tasks/FightTasks.h"
#include "battle/units/parts/UnitKinds.h"

// The armoured carrier drives its pathway with defenders aboard and fights on the way; at its drop point it lets them
// out one after the other, wakes their squad and patrols on. Whoever is still aboard when it dies dies with it.

namespace Vuroza::UnitComponents {
class PathwayFollower;
}

namespace GameCore {

class MarderDefender;
class SoldierSquad;

/// The carrier: a battle vehicle whose base state is the drop.
class Marder : public BattleVehicleUnitType, public IDeathable {
public:
    static void Describe(Engine::Fields<Marder>& fields);

    const Engine::Ref<Engine::Transform>& PassengersRoot() const { return _passengersRoot; }
    /// In boarding order.
    const std::vector<Engine::Ref<MarderDefender>>& Passengers() const { return _passengers; }
    const Engine::Ref<Engine::Transform>& DismountPosition() const { return _dismountPosition; }
    const Engine::Ref<Engine::Transform>& DismountPositionInterior() const { return _dismountPositionInterior; }
    const Engine::Ref<Engine::Transform>& DropInfantryPoint() const { return _dropInfantryPoint; }
    const Engine::Ref<::Vuroza::UnitComponents::PathwayFollower>& PathwayFollower() const { return _pathwayFollower; }
    const UnitStates::AttackSettings& AttackSettings() const { return _attackSettings; }
    const Engine::Ref<SoldierSquad>& Squad() const { return _squad; }

    void RegisterPassenger(const Engine::Ref<MarderDefender>& defender);
    void RemovePassenger(const Engine::Ref<MarderDefender>& defender);

    /// Ends the defending squad's state, and kills whoever is aboard, by the carrier's blow when there was one.
    void Death() override;

private:
    Engine::Ref<Engine::Transform> _passengersRoot;
    std::vector<Engine::Ref<MarderDefender>> _passengers;
    Engine::Ref<Engine::Transform> _dismountPosition;
    Engine::Ref<Engine::Transform> _dismountPositionInterior;
    Engine::Ref<Engine::Transform> _dropInfantryPoint;  ///< a point of its pathway
    Engine::Ref<::Vuroza::UnitComponents::PathwayFollower> _pathwayFollower;
    UnitStates::AttackSettings _attackSettings;
    Engine::Ref<SoldierSquad> _squad;
};

/// Makes the drop a carrier's base state.
class DropInfantry_StateInitializer : public Template::StateMachine::IStateInitializer {
public:
    static void Describe(Engine::Fields<DropInfantry_StateInitializer>& fields);

    Template::StateMachine::StatePtr CreateInitialState(Engine::Ref<Engine::Component> runner) override;

private:
    Engine::Ref<Marder> _marder;
    Engine::Ref<SoldierSquad> _squad;
    std::shared_ptr<Template::StateMachine::IStateInitializer> _nextState;  ///< after the pathway; none hunts
};

/// Drives the pathway, stopping to fight what it sees; at the drop point lets the defenders out and patrols on.
class DropInfantry_UnitState : public InterruptableUnitStateBase {
public:
    DropInfantry_UnitState(Engine::Ref<Marder> marder, Engine::Ref<SoldierSquad> squad,
                           std::shared_ptr<Template::StateMachine::IStateInitializer> nextStateInitializer);

    Engine::Ref<::Vuroza::UnitComponents::PathwayFollower> PathwayFollower() const;
    UnitStates::MovementRef MovementController() const;
    UnitStates::FightControllerRef FightController() const;
    UnitStates::SelectorRef TargetSelector() const;

    bool NeedToShoot() const;
    bool CheckInterruption() const { return CheckInterruptionOrDeath(); }
    void OnPathwayPointReached(const Engine::Ref<Engine::Transform>& point) { _lastReachedPathwayPoint = point; }

    void Cancel() override;

protected:
    Engine::Routine RoutineImpl(Template::StateMachine::StateContext taskContext,
                                Template::StateMachine::StatePtr previousState) override;

private:
    Engine::Routine Drop();
    void Unsubscribe();

    Engine::Ref<SoldierSquad> _squad;
    Engine::Ref<Marder> _marder;
    Engine::Ref<Marder> _coroutineRunner;
    std::shared_ptr<Template::StateMachine::IStateInitializer> _nextStateInitializer;
    Engine::Ref<Engine::Transform> _lastReachedPathwayPoint;
};

}  // namespace GameCore
