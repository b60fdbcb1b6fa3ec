/*
 * Flies troopers along a route, lets them out at the points their tasks name, and tells the
 * mission when a barricade stands. The drop state drives this: a point event from the path
 * follower breaks off the flight, the state works through the tasks for that point, forgets the
 * point and flies on, while a second coroutine does the shooting. Progress is kept on the
 * dropship, as the task index and the pending point, so a fresh state can go on where an
 * interrupted one stopped. Boarding is recorded on both sides, in the trooper's reference and in
 * the dropship's passenger list, and `SetBoarded` writes both.
 */
#include "battle/units/transports/Dropship.h"

#include <stdexcept>

#include "battle/ai/infantry/CharacterMovement.h"
#include "battle/ai/infantry/Soldier.h"
#include "battle/ai/infantry/TrooperStates.h"
#include "battle/ai/states/HuntingStates.h"
#include "battle/ai/targeting/FightController.h"
#include "battle/cannon/effects/Effects.h"
#include "battle/units/Unit.h"
#include "battle/units/movement/pathways/PathwayFollower.h"
#include "battle/units/transports/Passengers.h"
#include "engine/content/Fields.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "ui/tweener/DunmarTweener.h"

using namespace Engine;
using namespace GameCore;
using namespace GameCore::UnitStates;
using namespace Template::StateMachine;
using namespace Vuroza::UnitComponents;

namespace Vuroza::Dropships {

namespace {

constexpr float DoorEndTolerance = 0.00001f;
constexpr float FortRemovalDelaySec = 0.1f;

}  // namespace

REGISTER_TYPE(TrooperFort, StaticUnit);

void TrooperFort::Describe(Fields<TrooperFort>& fields) {
    fields.Add("colliders", &TrooperFort::colliders).Add("obstacle", &TrooperFort::obstacle);
}

// The effect takes its place and rotation from the fort's transform, so it is shown before the
// object is given up for removal.
void TrooperFort::OnDied() {
    Effects::ShowEffect("BreakBarricade", GetTransform()->Position(), GetTransform()->Rotation());
    Destroy(GetObject(), FortRemovalDelaySec);
}

void TrooperTaskSettings::Describe(Fields<TrooperTaskSettings>& fields) {
    fields.Required("dropPathwayPoint", &TrooperTaskSettings::_dropPathwayPoint)
        .Add("buildingPosition", &TrooperTaskSettings::_buildingPosition)
        .Required("trooper", &TrooperTaskSettings::_trooper)
        .Add("fortificationTemplate", &TrooperTaskSettings::_fortificationTemplate)
        .Add("fortTemplate", &TrooperTaskSettings::_fortTemplate)
        .Add("buildTimeSec", &TrooperTaskSettings::_buildTimeSec);
}

// `_fortTemplate` wins when both are set, and the result is null when neither is. The looked-up
// fort is kept in this object, so a lookup on a copy of the task, such as the one `DropTrooper`
// receives, leaves the dropship's own entry as it was.
Ref<TrooperFort> TrooperTaskSettings::FortificationTemplate() {
    if (!_fortTemplate && _fortificationTemplate) _fortTemplate = _fortificationTemplate->Get<TrooperFort>();
    return _fortTemplate;
}

REGISTER_TYPE(Dropship, BattleVehicleUnitType);

void Dropship::Describe(Fields<Dropship>& fields) {
    fields.Required("passengersRoot", &Dropship::_passengersRoot)
        .Required("dismountPosition", &Dropship::_dismountPosition)
        .Required("dismountPositionInterior", &Dropship::_dismountPositionInterior)
        .Add("dismountDoorTweener", &Dropship::_dismountDoorTweener)
        .Required("pathwayFollower", &Dropship::_pathwayFollower)
        .Add("trooperTasks", &Dropship::_trooperTasks);
}

void Dropship::RegisterPassenger(const Ref<Trooper>& trooper) { _passengers.push_back(trooper); }

void Dropship::RemovePassenger(const Ref<Trooper>& trooper) {
    if (const auto found = std::ranges::find(_passengers, trooper); found != _passengers.end())
        _passengers.erase(found);
}

void Dropship::Death() {
    if (const auto machine = StateMachine(); machine && machine->CurrentState())
        machine->CurrentState()->RequestDeath();
    // The units are gathered in a separate list, so a `RemovePassenger` call during the killing
    // cannot upset the iteration. A null trooper gives a null entry, and a dropship without a unit
    // passes null as the damage.
    std::vector<Ref<GameCore::Unit>> aboard;
    for (const auto& trooper : _passengers) aboard.push_back(trooper ? trooper->Unit() : nullptr);
    Passengers::KillAboard(aboard, Unit() ? Unit()->LastDamage() : nullptr);
    _passengers.clear();
}

REGISTER_TYPE(DropTroopers_StateInitializer, IStateInitializer);

void DropTroopers_StateInitializer::Describe(Fields<DropTroopers_StateInitializer>& fields) {
    fields.Required("dropship", &DropTroopers_StateInitializer::_dropship)
        .Add("nextState", &DropTroopers_StateInitializer::_nextState);
}

StatePtr DropTroopers_StateInitializer::CreateInitialState(Ref<Component>) {
    return std::make_shared<DropTroopers_UnitState>(_dropship, _nextState);
}

// Taking over `PendingPathwayPoint` makes a new state finish the drops at a point before it flies
// on. The dropship is dereferenced here and must not be null.
DropTroopers_UnitState::DropTroopers_UnitState(Ref<Dropship> dropship,
                                               std::shared_ptr<IStateInitializer> nextStateInitializer)
    : InterruptableUnitStateBase(dropship),
      _dropship(dropship),
      _coroutineRunner(dropship),
      _nextStateInitializer(std::move(nextStateInitializer)),
      _lastReachedPathwayPoint(dropship->PendingPathwayPoint) {}

Ref<PathwayFollower> DropTroopers_UnitState::PathwayFollower() const { return _dropship->GetPathwayFollower(); }
MovementRef DropTroopers_UnitState::MovementController() const { return _dropship->MovementController(); }
FightControllerRef DropTroopers_UnitState::FightController() const { return _dropship->FightController(); }
SelectorRef DropTroopers_UnitState::TargetSelector() const { return _dropship->TargetSelector(); }

// A cancelled routine does not get to its own unsubscribe at the end of `RoutineImpl`. Without
// this one the follower would go on reporting to this state, which would overwrite the dropship's
// pending point.
void DropTroopers_UnitState::Cancel() {
    InterruptableUnitStateBase::Cancel();
    Engine::Unsubscribe(PathwayFollower(), &PathwayFollower::OnPointReached, this,
                        &DropTroopers_UnitState::OnPointReached);
}

// The shooting runs as a coroutine of its own, so leaving `RoutineImpl` does not end it; it is
// stopped here.
void DropTroopers_UnitState::FollowInterruptionOrDeath(const StateContext& taskContext) {
    InterruptableUnitStateBase::FollowInterruptionOrDeath(taskContext);
    _shootWhileMoving.Stop();
}

// Runs for route points with and without drops. Setting the point ends the flight's wait in
// `RoutineImpl`, and the copy on the dropship outlives this state.
void DropTroopers_UnitState::OnPointReached(const Ref<Transform>& point) {
    _lastReachedPathwayPoint = point;
    _dropship->PendingPathwayPoint = point;
}

// Both copies have to go: the state's own would keep the main loop from flying on, and the
// dropship's would send the next state back to a point already dealt with.
void DropTroopers_UnitState::ForgetPoint() {
    _lastReachedPathwayPoint = nullptr;
    _dropship->PendingPathwayPoint = nullptr;
}

// Progress is 0 when closed and 1 when open, and the door moves only from the opposite end.
// Opening at 0 plays and waits the full duration; opening at 1 gives |1 - 0| = 1, above the
// tolerance, and returns at once, so a second trooper at the same point has no wait. A door
// halfway, say at 0.4, is left alone in either direction, also without waiting.
Routine DropTroopers_UnitState::MoveDoor(bool open) {
    const auto door = _dropship->DismountDoorTweener();
    if (!door || std::abs(door->Progress - (open ? 0.0f : 1.0f)) > DoorEndTolerance) co_return;
    if (open) {
        door->Play(true, 0);
    } else {
        door->PlayReverse(true, 1);
    }
    co_await Seconds(door->Duration());
}

// A task without a trooper, or whose trooper is no longer aboard, ends quietly here, and the
// caller still counts it as done.
Routine DropTroopers_UnitState::DropTrooper(TrooperTaskSettings trooperTask) {
    const auto trooper = trooperTask.GetTrooper();
    if (!trooper || std::ranges::find(_dropship->Passengers(), trooper) == _dropship->Passengers().end()) co_return;
    co_await trooper->Dismount(trooperTask, InterruptionOrDeath());
}

// The index only moves forward, so the tasks must stand in route order. With tasks at A, A, B,
// reaching A takes it from 0 to 2 and reaching B from 2 to 3. Were they listed B, A on a route
// from A to B, the task at A would not match when A is reached and would stay undone after B. A
// point without tasks is simply forgotten.
Routine DropTroopers_UnitState::DropAtReachedPoint() {
    auto& tasks = _dropship->TrooperTasks();
    while (_dropship->NextDropTaskIndex < std::ssize(tasks) &&
           tasks[_dropship->NextDropTaskIndex].DropPathwayPoint() == _lastReachedPathwayPoint) {
        co_await MoveDoor(true);
        co_await DropTrooper(tasks[_dropship->NextDropTaskIndex]);
        // Leaving before the increment, with the point still pending, lets the next state repeat
        // this task. If the trooper had already got off, `DropTrooper` finds him gone and the
        // index moves on.
        if (CheckInterruptionOrDeath()) co_return;
        ++_dropship->NextDropTaskIndex;
    }
    ForgetPoint();
}

Routine DropTroopers_UnitState::RoutineImpl(StateContext taskContext, StatePtr) {
    // Held so that the state lives as long as this routine and the conditions given to the other
    // coroutines.
    const auto self = SharedFrom(this);
    const auto follower = PathwayFollower();
    Log("Following dropship path.");
    follower->OnPointReached.Subscribe(this, &DropTroopers_UnitState::OnPointReached);
    if (TargetSelector() && FightController()) {
        _shootWhileMoving =
            StartCoroutine(AttackImpl::ShootWhileMoving(TargetSelector(), FightController(), [self, follower] {
                return follower->IsPathFollowingFinished() || self->CheckInterruptionOrDeath();
            }));
    }

    // A point that an earlier drop state reached and left unfinished comes first.
    while (!follower->IsPathFollowingFinished() || _lastReachedPathwayPoint) {
        // With a point pending, the door stays as it is and no flight starts. This also serves a
        // state that takes over at the route's last point, where the path is already finished but
        // drops remain.
        if (!_lastReachedPathwayPoint) {
            co_await MoveDoor(false);
            co_await AttackImpl::FollowPathway(follower, MovementController(), [self] {
                return self->CheckInterruptionOrDeath() || self->_lastReachedPathwayPoint;
            });
            // A point reached just as the interruption came stays pending on the dropship for the
            // next state.
            if (CheckInterruptionOrDeath()) {
                FollowInterruptionOrDeath(taskContext);
                co_return;
            }
        }
        if (_lastReachedPathwayPoint) {
            co_await DropAtReachedPoint();
            if (CheckInterruptionOrDeath()) {
                FollowInterruptionOrDeath(taskContext);
                co_return;
            }
        }
    }

    follower->OnPointReached.Unsubscribe(this, &DropTroopers_UnitState::OnPointReached);
    // The next state starts after the shooting has ended, so the two do not use the fight
    // controller together. The handle is idle if there was no selector or controller. The wait can
    // itself be interrupted, hence the check that follows.
    if (_shootWhileMoving.IsRunning()) co_await _shootWhileMoving;
    if (CheckInterruptionOrDeath()) {
        FollowInterruptionOrDeath(taskContext);
        co_return;
    }
    const StatePtr next = _nextStateInitializer ? _nextStateInitializer->CreateInitialState(_coroutineRunner)
                                                : std::make_shared<SearchAndDestroy_UnitState>(
                                                      CoroutineRunner, *_dropship, std::nullopt, std::nullopt);
    taskContext.SetResult(StateMachineSwitch(next));
    Log("Dropship mission finished.");
}

REGISTER_TYPE(Trooper, UnitTypeBase);

void Trooper::Describe(Fields<Trooper>& fields) {
    fields.Required("soldierSettigns", &Trooper::_soldierSettigns)
        .Add("movementAnimation", &Trooper::_movementAnimation)
        .Add("targetSelector", &Trooper::_targetSelector)
        .Add("boardedDropship", &Trooper::_boardedDropship);
}

Ref<Unit> Trooper::Unit() const { return _soldierSettigns->Unit(); }
const Ref<Animator>& Trooper::Animator() const { return _soldierSettigns->Animator(); }
const Ref<Template::CharacterMovement::CharacterMovementWithNavMesh>& Trooper::Movement() const {
    return _soldierSettigns->Movement();
}
const Ref<SoldierMovementController>& Trooper::MovementController() const {
    return _soldierSettigns->MovementController();
}
const Ref<BeingTargetedDetectorBase>& Trooper::BeingTargetedDetector() const {
    return _soldierSettigns->BeingTargetedDetector();
}
const Ref<FightControllerBase>& Trooper::FightController() const { return _soldierSettigns->FightController(); }
const Ref<Infantry::SoldierDeathBehaviour>& Trooper::DeathHandler() const { return _soldierSettigns->DeathHandler(); }

const std::shared_ptr<Template::StateMachine::StateMachine>& Trooper::StateMachine() {
    if (!_stateMachine) _stateMachine = std::make_shared<Template::StateMachine::StateMachine>(Ref<Component>(this));
    return _stateMachine;
}

// Seating comes first, so the riding state starts with the trooper in place and on the passenger
// list. The argument is the field `SetBoarded` assigns to, already filled in, so this call
// registers him and removes nothing.
void Trooper::OnCreated() {
    SetBoarded(_boardedDropship);
    StateMachine()->Start(std::make_shared<RideDropship_UnitState>(this));
}

// Leaving puts the trooper under the dropship's own parent, so he no longer moves with it. The old
// dropship is needed for that and for the removal, so the field is overwritten afterwards. The
// last argument to `Seat` is true for a trooper who is aboard or dead.
void Trooper::SetBoarded(const Ref<Dropship>& dropship) {
    const bool dead = Unit() && Unit()->IsDead();
    Ref<Transform> parent;
    if (!dropship && _boardedDropship) {
        _boardedDropship->RemovePassenger(this);
        parent = _boardedDropship->GetTransform()->Parent();
    } else if (dropship) {
        parent = dropship->PassengersRoot();
    }
    Passengers::Seat(GetTransform(), Movement(), parent, dropship || dead);
    _boardedDropship = dropship;
    if (dropship) dropship->RegisterPassenger(this);
}

Routine Trooper::Dismount(TrooperTaskSettings taskAfterDismount, std::function<bool()> cancelOperation) {
    // The cast also gives null when there is no current state, so that case throws as well.
    const auto riding = std::dynamic_pointer_cast<RideDropship_UnitState>(StateMachine()->CurrentState());
    if (!riding) throw std::logic_error("Trying to dismount but trooper is not in vehicle.");
    co_await riding->Dismount(std::move(taskAfterDismount), std::move(cancelOperation));
}

void Trooper::NotifyBuildBarricadeFinished() { BarricadeBuildingFinishedEvent.Raise(this); }

// The state hears of the death before the listeners do. Having no state is accepted, but a state
// that is no `IUnitState` throws, and `DeathEvent` is then not raised.
void Trooper::Death() {
    if (const auto& current = StateMachine()->CurrentState()) {
        const auto state = std::dynamic_pointer_cast<IUnitState>(current);
        if (!state) throw std::logic_error(fmt::format("{} is no unit state", current->TypeName()));
        state->RequestDeath();
    }
    DeathEvent.Raise(this);
}

REGISTER_TYPE(BarricadeBuildingFinishedTrigger, GameTrigger);

void BarricadeBuildingFinishedTrigger::Describe(Fields<BarricadeBuildingFinishedTrigger>& fields) {
    fields.Add("trooper", &BarricadeBuildingFinishedTrigger::trooper);
}

void BarricadeBuildingFinishedTrigger::Subscribe() {
    if (trooper)
        trooper->BarricadeBuildingFinishedEvent.Subscribe(this, &BarricadeBuildingFinishedTrigger::OnBuildingFinished);
}

void BarricadeBuildingFinishedTrigger::Unsubscribe() {
    Engine::Unsubscribe(trooper, &Trooper::BarricadeBuildingFinishedEvent, this,
                        &BarricadeBuildingFinishedTrigger::OnBuildingFinished);
}

// A trooper may report more than once; later reports are dropped once the trigger has happened,
// and so is a report without a trooper.
void BarricadeBuildingFinishedTrigger::OnBuildingFinished(const Ref<Trooper>& reporter) {
    if (!AlreadyHappend() && reporter) Send();
}

}  // namespace Vuroza::Dropships
