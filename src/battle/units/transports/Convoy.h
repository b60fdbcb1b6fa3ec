#pragma once

#include <memory>
#include <vector>

#include "battle/ai/infantry/Squad.h"
#include "battle/ai/states/UnitStateMachine.h"
#include "battle/ai/tasks/FightTasks.h"
#include "battle/units/Team.h"

// A column of vehicles on one scripted path: the first living member leads along it, each other follows the living
// member in front of it, and the armed ones shoot while they drive. The column is a squad target of its own and a
// mission objective that completes at the path's end.

namespace Vuroza::UnitComponents {
class FightControllerBase;
class FightTargetSelectorBase;
class PathfindingMovementBase;
class PathwayFollower;
}  // namespace Vuroza::UnitComponents

namespace GameCore {
class BeingTargetedDetector_Squad;
}

namespace Vuroza::Convoy {

class ConvoySquad;

/// A vehicle of a convoy.
class IConvoySquadMember {
public:
    virtual ~IConvoySquadMember() = default;

    /// The member unit's transform.
    virtual Engine::Ref<Engine::Transform> tranform() const;
    virtual Engine::Ref<GameCore::Unit> Unit() const = 0;
    /// It has a convoy and leads it.
    virtual bool IsLeader() const;
    virtual Engine::Ref<ConvoySquad> Convoy() const = 0;
    virtual void SetConvoy(const Engine::Ref<ConvoySquad>& convoy) = 0;

    Engine::Event<Engine::Ref<IConvoySquadMember>> DeathEvent;
    Engine::Event<Engine::Ref<IConvoySquadMember>> ConvoyHasChangesEvent;
};

/// Makes its unit a member of the convoy that lists it.
class ConvoySquadMember : public Engine::Component, public IConvoySquadMember, public GameCore::IDeathable {
public:
    static void Describe(Engine::Fields<ConvoySquadMember>& fields);

    Engine::Ref<GameCore::Unit> Unit() const override { return _unit; }
    /// None until a convoy adopts it.
    Engine::Ref<ConvoySquad> Convoy() const override { return _convoy; }
    void SetConvoy(const Engine::Ref<ConvoySquad>& convoy) override;

    void Death() override;

private:
    void OnConvoyChanged();

    Engine::Ref<GameCore::Unit> _unit;
    Engine::Ref<ConvoySquad> _convoy;
};

/// The column. Its members are listed front first; whichever of them leads drives the convoy's own path follower,
/// which keeps its progress from one leader to the next.
class ConvoySquad : public GameCore::SquadBase, public GameCore::ICompletable, public GameCore::IWaiting {
public:
    static void Describe(Engine::Fields<ConvoySquad>& fields);

    const std::vector<Engine::Ref<ConvoySquadMember>>& Members() const { return _squadMembers; }
    /// Those whose unit lives, in list order.
    std::vector<Engine::Ref<ConvoySquadMember>> AliveMembers() const;
    std::vector<Engine::Ref<GameCore::Unit>> Units() const override;

    GameCore::Team GetTeam() const override { return _team; }
    /// Throws: a convoy has no team id of its own.
    int TeamId() const override;
    /// False against team 0; otherwise asks `TeamId`, and so throws.
    bool IsEnemy(const ::Template::FightTargets::IHaveTeam& another) const override;
    /// Throws: a convoy has no priority of its own.
    int Priority() const override;
    Engine::Ref<::Vuroza::UnitComponents::IBeingTargetedDetector> BeingTargetedDetector() const override;

    bool IsAlive() const override;
    bool IsSceneObjectDestroyed() const override { return IsDestroyed(); }

    const Engine::Ref<::Vuroza::UnitComponents::PathwayFollower>& ConvoyPathwayFollower() const {
        return _convoyPathwayFollower;
    }
    const Engine::Ref<IConvoySquadMember>& Leader() const { return _leader; }

    /// The path has been driven to its end.
    bool IsDestinationReached() const;
    bool IsComplete() const override { return IsDestinationReached(); }

    bool Wait() const override { return _wait; }
    /// Every member leaves what it does and decides again.
    void SetWait(bool wait) override;

    /// The living member in front of this one; none for the leader and for a dead member.
    Engine::Ref<IConvoySquadMember> GetMemberToFollow(const Engine::Ref<IConvoySquadMember>& member) const;
    /// The first living member.
    Engine::Ref<IConvoySquadMember> GetLeaderCandidate() const;

    Engine::Event<Engine::Ref<ConvoySquad>> LeaderChangedEvent;
    Engine::Event<Engine::Ref<ConvoySquad>> ConvoyChangedEvent;

protected:
    void OnCreated() override;
    void OnStarted() override;

private:
    Engine::Routine Journey();
    void OnMemberDied(const Engine::Ref<IConvoySquadMember>& member);

    std::vector<Engine::Ref<ConvoySquadMember>> _squadMembers;
    GameCore::Team _team;
    Engine::Ref<GameCore::BeingTargetedDetector_Squad> _beingTargetedDetector;
    Engine::Ref<::Vuroza::UnitComponents::PathwayFollower> _convoyPathwayFollower;
    Engine::Ref<IConvoySquadMember> _leader;
    bool _wait = false;
};

/// Makes a convoy's journey a member's first state.
class FollowConvoy_StateInitializer : public Template::StateMachine::IStateInitializer {
public:
    static void Describe(Engine::Fields<FollowConvoy_StateInitializer>& fields);

    Template::StateMachine::StatePtr CreateInitialState(Engine::Ref<Engine::Component> runner) override;
    void GetComponentsInEditor(Engine::Ref<Engine::Component> parent) override;

private:
    Engine::Ref<ConvoySquadMember> _convoyMember;
    Engine::Ref<::Vuroza::UnitComponents::PathfindingMovementBase> _movementController;
    float _followDistance = 10;  ///< m to the member in front
    /// A member with both shoots while it drives.
    Engine::Ref<::Vuroza::UnitComponents::FightTargetSelectorBase> _targetSelector;
    Engine::Ref<::Vuroza::UnitComponents::FightControllerBase> _fightController;
    std::shared_ptr<Template::StateMachine::IStateInitializer> _nextState;  ///< after the journey; none finishes
};

/// A member's part of the journey: it waits, leads or follows, and decides again at every change of the convoy.
class FollowConvoy_UnitState : public GameCore::InterruptableUnitStateBase {
public:
    FollowConvoy_UnitState(Template::Tools::Runner runner, Engine::Ref<ConvoySquadMember> convoyMember,
                           GameCore::UnitStates::MovementRef movementController, float followDistance,
                           GameCore::UnitStates::SelectorRef targetSelector,
                           GameCore::UnitStates::FightControllerRef fightController,
                           std::shared_ptr<Template::StateMachine::IStateInitializer> nextState);

    void Cancel() override;

protected:
    Engine::Routine RoutineImpl(Template::StateMachine::StateContext taskContext,
                                Template::StateMachine::StatePtr previousState) override;

private:
    Engine::Routine Lead();
    Engine::Routine Follow();
    bool IsPathFinished() const;
    bool ConvoyChangedOrEnd() const { return _convoyHasChanges || CheckInterruptionOrDeath(); }
    void OnConvoyHasChanges() { _convoyHasChanges = true; }

    Engine::Ref<Engine::Component> _runnerComponent;
    Engine::Ref<ConvoySquadMember> _convoyMember;
    GameCore::UnitStates::MovementRef _movementController;
    float _followDistance = 10;  ///< m
    GameCore::UnitStates::SelectorRef _targetSelector;
    GameCore::UnitStates::FightControllerRef _fightController;
    std::shared_ptr<Template::StateMachine::IStateInitializer> _nextState;
    bool _convoyHasChanges = false;
};

}  // namespace Vuroza::Convoy
