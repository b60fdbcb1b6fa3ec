/*
 * Moves a group of units along one shared pathway in single file. The squad makes its first living
 * member the leader, and each unit's state leads, follows the member ahead or waits. Any change,
 * such as a death, a new leader or a wait order, travels from the squad's ConvoyChangedEvent
 * through each member's ConvoyHasChangesEvent to the state, which drops what it is doing and
 * chooses its role again. The state ends when the pathway is finished or the unit is interrupted
 * or dies.
 */
#include "battle/units/transports/Convoy.h"

#include <stdexcept>

#include "battle/ai/infantry/BeingTargetedDetector_Squad.h"
#include "battle/ai/targeting/FightController.h"
#include "battle/units/Unit.h"
#include "battle/units/movement/PathfindingMovement.h"
#include "battle/units/movement/pathways/PathwayFollower.h"
#include "engine/content/Fields.h"

using namespace Engine;
using namespace GameCore;
using namespace GameCore::UnitStates;
using namespace Template::StateMachine;
using namespace Vuroza::UnitComponents;

namespace Vuroza::Convoy {

Ref<Transform> IConvoySquadMember::tranform() const {
    const auto unit = Unit();
    return unit ? unit->GetTransform() : nullptr;
}

// Compares identity with the squad's current leader, so a member without a convoy never leads.
bool IConvoySquadMember::IsLeader() const {
    const auto convoy = Convoy();
    return convoy && convoy->Leader() == this;
}

REGISTER_TYPE(ConvoySquadMember, Component);

void ConvoySquadMember::Describe(Fields<ConvoySquadMember>& fields) {
    fields.Required("unit", &ConvoySquadMember::_unit);
}

void ConvoySquadMember::SetConvoy(const Ref<ConvoySquad>& convoy) {
    // Leaves the old convoy first, or the member would go on passing on its changes. Setting a
    // null convoy just detaches it.
    Engine::Unsubscribe(_convoy, &ConvoySquad::ConvoyChangedEvent, this, &ConvoySquadMember::OnConvoyChanged);
    _convoy = convoy;
    if (_convoy) _convoy->ConvoyChangedEvent.Subscribe(this, &ConvoySquadMember::OnConvoyChanged);
}

// Passed on under the member's own event, so a state needs to subscribe to its member alone and
// not to the squad.
void ConvoySquadMember::OnConvoyChanged() { ConvoyHasChangesEvent.Raise(this); }

void ConvoySquadMember::Death() { DeathEvent.Raise(this); }

REGISTER_TYPE(ConvoySquad, Component);

void ConvoySquad::Describe(Fields<ConvoySquad>& fields) {
    fields.Add("squadMembers", &ConvoySquad::_squadMembers)
        .Add("team", &ConvoySquad::_team)
        .Add("beingTargetedDetector", &ConvoySquad::_beingTargetedDetector)
        .Required("convoyPathwayFollower", &ConvoySquad::_convoyPathwayFollower)
        .Add("wait", &ConvoySquad::_wait);
}

// Keeps the order of _squadMembers, which is the order of the column; leader choice and following
// both rely on it. Empty slots and members without a unit are left out.
std::vector<Ref<ConvoySquadMember>> ConvoySquad::AliveMembers() const {
    std::vector<Ref<ConvoySquadMember>> alive;
    for (const auto& member : _squadMembers) {
        if (member && member->Unit() && member->Unit()->IsAlive()) alive.push_back(member);
    }
    return alive;
}

// Unlike AliveMembers, this keeps one entry per slot, null where there is no member, so indices
// match _squadMembers.
std::vector<Ref<Unit>> ConvoySquad::Units() const {
    std::vector<Ref<Unit>> units;
    for (const auto& member : _squadMembers) units.push_back(member ? member->Unit() : nullptr);
    return units;
}

int ConvoySquad::TeamId() const { throw std::logic_error("ConvoySquad.TeamId is not implemented"); }

bool ConvoySquad::IsEnemy(const ::Template::FightTargets::IHaveTeam& another) const {
    if (another.TeamId() == 0) return false;
    return another.TeamId() != TeamId();
}

int ConvoySquad::Priority() const { throw std::logic_error("ConvoySquad.Priority is not implemented"); }

Ref<IBeingTargetedDetector> ConvoySquad::BeingTargetedDetector() const { return _beingTargetedDetector; }

bool ConvoySquad::IsAlive() const { return !AliveMembers().empty(); }

bool ConvoySquad::IsDestinationReached() const {
    return _convoyPathwayFollower && _convoyPathwayFollower->IsPathFollowingFinished();
}

void ConvoySquad::SetWait(bool wait) {
    // Without this, repeating the same order would make every member break off its drive and start
    // again.
    if (wait == _wait) return;
    _wait = wait;
    ConvoyChangedEvent.Raise(this);
}

Ref<IConvoySquadMember> ConvoySquad::GetMemberToFollow(const Ref<IConvoySquadMember>& member) const {
    const auto alive = AliveMembers();
    const auto found = std::ranges::find_if(alive, [&](const auto& each) { return each == member; });
    // Null for the front member, who has no one ahead, and for one that is dead or not in this
    // squad. With A, B and C alive, C follows B; once B is dead, C follows A.
    if (found == alive.end() || found == alive.begin()) return nullptr;
    return *(found - 1);
}

Ref<IConvoySquadMember> ConvoySquad::GetLeaderCandidate() const {
    const auto alive = AliveMembers();
    return alive.empty() ? nullptr : Ref<IConvoySquadMember>(alive.front());
}

void ConvoySquad::OnCreated() {
    // The leader is set before any event goes out, so that listeners already find it.
    _leader = GetLeaderCandidate();
    for (const auto& member : _squadMembers) {
        if (!member) continue;
        // Members must be attached before ConvoyChangedEvent is raised below, or they would miss
        // it.
        member->SetConvoy(this);
        member->DeathEvent.Subscribe(this, &ConvoySquad::OnMemberDied);
        OnUnitAdded.Raise(member->Unit());
    }
    LeaderChangedEvent.Raise(this);
    ConvoyChangedEvent.Raise(this);
}

void ConvoySquad::OnStarted() { StartRoutine(Journey()); }

Routine ConvoySquad::Journey() {
    if (_squadMembers.empty()) throw std::logic_error("Convoy members must be provided in ConvoySquad");
    co_await Until([this] { return IsDestinationReached(); });
    // Wakes the members, which now find the path finished and leave their states, before outside
    // listeners hear of the completion.
    ConvoyChangedEvent.Raise(this);
    OnComplete.Raise();
}

void ConvoySquad::OnMemberDied(const Ref<IConvoySquadMember>&) {
    // The leader is worked out anew from the living, so the unit must already count as dead when
    // its DeathEvent arrives. With A, B and C, the death of A makes B the leader, while the death
    // of C changes no leader.
    if (const auto candidate = GetLeaderCandidate(); candidate != _leader) {
        _leader = candidate;
        LeaderChangedEvent.Raise(this);
        ConvoyChangedEvent.Raise(this);
    }
    if (!IsAlive()) {
        IsAliveChangedEvent.Raise(this);
        // Switched off last, after the listeners have heard that the whole squad is gone.
        GetObject()->SetActive(false);
    } else {
        ConvoyChangedEvent.Raise(this);
    }
}

REGISTER_TYPE(FollowConvoy_StateInitializer, IStateInitializer);

void FollowConvoy_StateInitializer::Describe(Fields<FollowConvoy_StateInitializer>& fields) {
    using Initializer = FollowConvoy_StateInitializer;
    fields.Required("convoyMember", &Initializer::_convoyMember)
        .Required("movementController", &Initializer::_movementController)
        .Add("followDistance", &Initializer::_followDistance)
        .Add("targetSelector", &Initializer::_targetSelector)
        .Add("fightController", &Initializer::_fightController)
        .Add("nextState", &Initializer::_nextState);
}

// Makes a new state at each call. The next state is handed over as an initializer, so it isn't
// built until it is needed.
StatePtr FollowConvoy_StateInitializer::CreateInitialState(Ref<Component> runner) {
    return std::make_shared<FollowConvoy_UnitState>(runner, _convoyMember, _movementController, _followDistance,
                                                    _targetSelector, _fightController, _nextState);
}

void FollowConvoy_StateInitializer::GetComponentsInEditor(Ref<Component> parent) {
    _convoyMember = parent->Get<ConvoySquadMember>();
    _movementController = parent->Get<PathfindingMovementBase>();
    _targetSelector = parent->Get<FightTargetSelectorBase>();
    _fightController = parent->Get<FightControllerBase>();
    // The next initializer fills itself from the same parent, and so on down the chain.
    if (_nextState) _nextState->GetComponentsInEditor(parent);
}

// The runner's component is kept as well, because creating the next state takes a component.
FollowConvoy_UnitState::FollowConvoy_UnitState(Template::Tools::Runner runner, Ref<ConvoySquadMember> convoyMember,
                                               MovementRef movementController, float followDistance,
                                               SelectorRef targetSelector, FightControllerRef fightController,
                                               std::shared_ptr<IStateInitializer> nextState)
    : InterruptableUnitStateBase(runner),
      _runnerComponent(runner ? runner->GetComponent() : nullptr),
      _convoyMember(std::move(convoyMember)),
      _movementController(std::move(movementController)),
      _followDistance(followDistance),
      _targetSelector(std::move(targetSelector)),
      _fightController(std::move(fightController)),
      _nextState(std::move(nextState)) {}

// Tells whether the convoy's pathway is done, not whether this unit has arrived; a follower may
// stop some way behind.
bool FollowConvoy_UnitState::IsPathFinished() const {
    const auto convoy = _convoyMember->Convoy();
    return convoy && convoy->IsDestinationReached();
}

void FollowConvoy_UnitState::Cancel() {
    InterruptableUnitStateBase::Cancel();
    // A cancelled routine may stop at one of its waits and never reach its own unsubscribe.
    Engine::Unsubscribe(_convoyMember, &ConvoySquadMember::ConvoyHasChangesEvent, this,
                        &FollowConvoy_UnitState::OnConvoyHasChanges);
}

Routine FollowConvoy_UnitState::RoutineImpl(StateContext taskContext, StatePtr) {
    // Captured by the waits below, so the state lives as long as they may still call it.
    const auto self = SharedFrom(this);
    const auto member = _convoyMember;
    // The member gets its convoy when the squad is created, which may be after this state starts.
    co_await Until([member] { return static_cast<bool>(member->Convoy()); });

    RoutineHandle shooting;
    if (_targetSelector && _fightController) {
        // Shooting runs beside the driving and ends by its own condition, so a change of role
        // doesn't break it off. Without a selector or a fight controller the unit just drives.
        shooting = StartCoroutine(AttackImpl::ShootWhileMoving(_targetSelector, _fightController, [self] {
            return self->IsPathFinished() || self->CheckInterruptionOrDeath();
        }));
    }
    member->ConvoyHasChangesEvent.Subscribe(this, &FollowConvoy_UnitState::OnConvoyHasChanges);

    while (!IsPathFinished() && !CheckInterruptionOrDeath()) {
        // Cleared before the role is read. A change that came earlier shows in what is read next,
        // and a later one sets the flag again and ends the role; clearing it after the role would
        // lose that change.
        _convoyHasChanges = false;
        if (member->Convoy()->Wait()) {
            co_await Until([self] { return self->ConvoyChangedOrEnd(); });
        } else if (member->IsLeader()) {
            co_await Lead();
        } else {
            co_await Follow();
        }
    }

    member->ConvoyHasChangesEvent.Unsubscribe(this, &FollowConvoy_UnitState::OnConvoyHasChanges);
    // Lets the shooting wind down, so it can't overlap the state that follows.
    if (shooting.IsRunning()) co_await shooting;

    // Interruption and death are tested first, so they win over the next state even if the path
    // has just finished.
    if (CheckInterruptionOrDeath()) {
        FollowInterruptionOrDeath(taskContext);
    } else if (_nextState) {
        taskContext.SetResult(StateMachineSwitch(_nextState->CreateInitialState(_runnerComponent)));
    } else {
        taskContext.SetResult(StateMachineFinish());
    }
}

Routine FollowConvoy_UnitState::Lead() {
    const auto self = SharedFrom(this);
    // The squad has one follower for its pathway, so just one member may drive it at a time.
    const auto follower = _convoyMember->Convoy()->ConvoyPathwayFollower();
    Log("Leading convoy.");
    // A former leader may still hold the follower until its own drive ends.
    co_await Until([self, follower] { return !follower->EnablePathFollowing || self->ConvoyChangedOrEnd(); });
    // The wait ends for either reason, and after a change this member may no longer be the leader.
    if (ConvoyChangedOrEnd()) co_return;
    co_await AttackImpl::FollowPathway(
        follower, _movementController, [self] { return self->ConvoyChangedOrEnd(); },
        _movementController->GetTransform());
    Log("Finished leading convoy.");
}

Routine FollowConvoy_UnitState::Follow() {
    const auto self = SharedFrom(this);
    const auto ahead = _convoyMember->Convoy()->GetMemberToFollow(_convoyMember);
    if (!ahead) {
        // A dead member has no one to follow; it waits for the end of its state.
        co_await Until([self] { return self->ConvoyChangedOrEnd(); });
        co_return;
    }
    // Copied now, because the member ahead may be gone by the time of the last log line.
    const std::string name = ahead->tranform()->GetObject()->Name();
    Log("Following convoy member " + name + ".");
    // The follow distance works as the tolerance, so the unit stops short of the one ahead. With a
    // tolerance of 1 and a follow distance of 8, it halts within 8 and gets its 1 back afterwards.
    const float tolerance = _movementController->DestinationToleranceRadius();
    _movementController->SetDestinationToleranceRadius(_followDistance);
    _movementController->SetTarget(ahead->tranform());
    co_await Until([self] { return self->ConvoyChangedOrEnd(); });
    // The controller may have been destroyed during the wait. Otherwise both settings are undone,
    // so that the next role or state doesn't inherit the gap or go on chasing the old target.
    if (_movementController) {
        _movementController->SetDestinationToleranceRadius(tolerance);
        _movementController->SetTarget(nullptr);
    }
    Log("Finished following convoy member " + name + ".");
}

}  // namespace Vuroza::Convoy
