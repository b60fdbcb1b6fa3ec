/*
 * Runs fights as coroutines: a shooting loop fires at whatever the selector currently names and
 * notes targets as destroyed or escaped, and the task around it turns that record into a
 * FightResult. Standing fights run the loop beside an optional routine that turns the hull to the
 * target. Manoeuvring fights run it beside a routine that alternates driving with fire held and
 * standing with fire open. The combined task swaps between the two as the unit starts or stops
 * being aimed at. Both use the same movement and fight controllers, so one is cancelled before the
 * other starts.
 */
#include "battle/ai/tasks/FightTasks.h"

#include "battle/ai/targeting/TargetingContracts.h"
#include "battle/units/Unit.h"
#include "battle/units/movement/PathfindingMovement.h"
#include "battle/units/movement/driving/VehicleDriving.h"
#include "battle/units/movement/pathways/PathwayFollower.h"
#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavigationAgent.h"
#include "engine/scene/SceneObject.h"
#include "toolkit/physics/NavMeshUtils.h"
#include "toolkit/pools/ObjectPool.h"
#include "toolkit/routines/Waits.h"

using namespace Engine;
using namespace Template::Tools;
using ::Vuroza::UnitComponents::IUnitFightTarget;

namespace GameCore::UnitStates {
namespace {

// Keeps the order of first arrival. The search is linear, which suits the short lists of one
// fight.
void AddOnce(std::vector<FightTargetRef>& list, const FightTargetRef& target) {
    if (std::ranges::count(list, target) == 0) list.push_back(target);
}

/// What the shooting loop has recorded so far.
struct Record {
    std::vector<FightTargetRef> destroyed;
    // May list a target twice: switching A, B, A, B with all alive leaves A, B, A here. The
    // FightResult constructor drops the repeats.
    std::vector<FightTargetRef> escaped;

    FightResult Result() const { return {destroyed, escaped}; }
};

// An empty condition counts as never met, so callers may pass {} to fight until the selector runs
// dry.
bool Holds(const StopCondition& condition) { return condition && condition(); }

/// Shoots at the selector's current target until it is another or none. Each pass takes a frame at least, so a shooter
/// that gives up at once cannot keep it in one frame.
Routine ShootingLoop(SelectorRef selector, FightControllerRef fight, StopCondition stop,
                     std::shared_ptr<Record> record) {
    while (selector && selector->CurrentTarget() && !Holds(stop)) {
        // Held by value across the wait, so that the predicate below can tell when the selector
        // has moved on to another target.
        const FightTargetRef target = selector->CurrentTarget();
        const int startedAt = Time::Frame();
        co_await fight->ShootUntilDestroyed(target, [selector, target, stop] {
            return !selector || selector->CurrentTarget() != target || Holds(stop);
        });
        // A reference that has become null counts as destroyed, just like a target that is no
        // longer alive.
        if (target && target->IsAlive()) {
            record->escaped.push_back(target);
        } else {
            // A target let go earlier may be picked again and die: A is left for B, then shot
            // down, so A moves from escaped to destroyed. Only the first entry is erased;
            // FightResult filters out any other.
            if (const auto found = std::ranges::find(record->escaped, target); found != record->escaped.end()) {
                record->escaped.erase(found);
            }
            record->destroyed.push_back(target);
        }
        if (Time::Frame() == startedAt) co_await NextFrame;
    }
}

// The target must not be null. Units are aimed at through their own target point, anything else at
// its transform's position.
Vector3 AimPointOf(const FightTargetRef& target) {
    if (const auto unit = target.As<IUnitFightTarget>()) return unit->GetUnit()->TargetPoint()->Position();
    return target->GetTransform()->Position();
}

// Parameters are taken by value because the coroutine keeps them in its frame across waits, long
// after the call that created it has returned.
Routine AttackStationaryBody(TaskContext<FightResult> context, FightControllerRef fight, SelectorRef selector,
                             StopCondition stop, Runner runner, std::optional<AttackSettings> settings) {
    RoutineHandle facing;
    if (settings && settings->EnableFaceTarget()) {
        if (runner) {
            facing = runner->StartCoroutine(AttackImpl::FaceTarget(*settings, selector, stop));
        } else {
            // Without a runner the fight still goes on, only the hull does not turn.
            Log::Error("You should setup IRunCoroutines when AttackSettings.EnableFaceTarget is set");
        }
    }
    const auto record = std::make_shared<Record>();
    co_await ShootingLoop(selector, fight, stop, record);
    // FaceTarget watches the same selector and stop condition. Waiting for it lets it clear the
    // driver's face position before the result is published.
    if (facing.IsRunning()) co_await facing;
    context.SetResult(record->Result());
}

/// The points that manoeuvring units drive to, shared by all of them.
struct ManeuverPoints {
    DunmarTools::ObjectPool<Transform> pool;
    Ref<Transform> prototype;

    Ref<Transform> Take() {
        // The prototype is made on first use and stays inactive; CreateManeuverTarget switches on
        // the point it takes.
        if (!prototype) {
            prototype = SceneObject::Create("maneuverTarget", pool.BaseParent())->GetTransform();
            prototype->GetObject()->SetActive(false);
        }
        return pool.Get(prototype);
    }
};

Static<ManeuverPoints> _maneuverPointPool;

}  // namespace

// Destroyed targets go in first because the escaped ones are checked against them. Destroyed {A,
// A} with escaped {A, B} gives destroyed {A} and escaped {B}.
FightResult::FightResult(const std::vector<FightTargetRef>& destroyed, const std::vector<FightTargetRef>& escaped) {
    for (const auto& target : destroyed) AddOnce(_destroyedTargets, target);
    for (const auto& target : escaped) {
        if (std::ranges::count(_destroyedTargets, target) == 0) AddOnce(_escapedTargets, target);
    }
}

void FightResult::Merge(const FightResult& other) {
    for (const auto& target : other._destroyedTargets) AddOnce(_destroyedTargets, target);
    // The escaped list is rebuilt, not just appended to, since a target that escaped earlier may
    // be among the newly destroyed. Escaped {A} merged with destroyed {A}, escaped {B} ends as
    // destroyed {A}, escaped {B}.
    auto escaped = std::move(_escapedTargets);
    escaped.insert(escaped.end(), other._escapedTargets.begin(), other._escapedTargets.end());
    // A moved-from vector has unspecified contents, so it is emptied explicitly before refilling.
    _escapedTargets.clear();
    for (const auto& target : escaped) {
        if (std::ranges::count(_destroyedTargets, target) == 0) AddOnce(_escapedTargets, target);
    }
}

void AttackSettings::Describe(Fields<AttackSettings>& fields) {
    fields.Add("enableFaceTarget", &AttackSettings::_enableFaceTarget)
        .Add("fromDeg", &AttackSettings::_fromDeg)
        .Add("toDeg", &AttackSettings::_toDeg)
        .Add("tankDriving", &AttackSettings::_tankDriving);
}

// Signs are ignored and the tighter side wins: -20 and 20 give 20, while -10 and 30 give 10.
float AttackSettings::FacingToleranceDeg() const { return std::min(std::abs(_fromDeg), std::abs(_toDeg)); }

void ManeuveringData::Describe(Fields<ManeuveringData>& fields) {
    fields.Add("enableManeuvering", &ManeuveringData::enableManeuvering)
        .Add("range", &ManeuveringData::range)
        .Add("nextPointTime", &ManeuveringData::nextPointTime)
        .Add("assaultTime", &ManeuveringData::assaultTime)
        .Add("minDistanceToTarget", &ManeuveringData::minDistanceToTarget)
        .Add("maxDistanceToTarget", &ManeuveringData::maxDistanceToTarget)
        .Add("NavigationAgent", &ManeuveringData::NavigationAgent);
}

// The filter is read from the agent on the first call and kept, so a later change to the agent
// does not show in it.
std::optional<NavigationFilter> ManeuveringData::NavMeshFilter() const {
    if (!NavigationAgent) return std::nullopt;
    if (!_filter) _filter = NavigationAgent->Filter();
    return _filter;
}

namespace AttackImpl {

Task<FightResult> AttackStationary(FightControllerRef fightController, SelectorRef targetSelector,
                                   StopCondition stopCondition, Runner coroutineRunner,
                                   std::optional<AttackSettings> attackSettings) {
    // Captures copies, so the task does not depend on the caller's variables when its body runs.
    return Task<FightResult>([=](TaskContext<FightResult> context) {
        return AttackStationaryBody(context, fightController, targetSelector, stopCondition, coroutineRunner,
                                    attackSettings);
    });
}

// Unlike ShootingLoop, an idle selector does not end this: it waits for the next target, and only
// the stop condition finishes it. With an empty condition it runs until its owner stops it.
Routine ShootWhileMoving(SelectorRef targetSelector, FightControllerRef fightController, StopCondition stopCondition) {
    while (!Holds(stopCondition)) {
        co_await Until([&] { return Holds(stopCondition) || (targetSelector && targetSelector->CurrentTarget()); });
        // The wait ends for a stop as well as for a target. Leaving here keeps the next line from
        // reading a selector that may be null or have nothing chosen.
        if (Holds(stopCondition)) co_return;
        const FightTargetRef target = targetSelector->CurrentTarget();
        const int startedAt = Time::Frame();
        co_await fightController->ShootUntilDestroyed(target, [targetSelector, target, stopCondition] {
            return Holds(stopCondition) || !targetSelector || targetSelector->CurrentTarget() != target;
        });
        // Guards against spinning within one frame when the shooter returns at once.
        if (Time::Frame() == startedAt) co_await NextFrame;
    }
}

Routine FaceTarget(AttackSettings attackSettings, SelectorRef targetSelector, StopCondition stopCondition) {
    if (!attackSettings.EnableFaceTarget()) throw std::logic_error("");
    const auto driver = attackSettings.TankDriving();
    // The tolerance is set once, whereas the position is refreshed each frame to follow a moving
    // target or a new choice.
    if (driver) driver->FaceDirectionToleranceDeg = attackSettings.FacingToleranceDeg();
    while (targetSelector && targetSelector->CurrentTarget() && !Holds(stopCondition)) {
        if (driver) driver->FaceWorldPosition = AimPointOf(targetSelector->CurrentTarget());
        co_await NextFrame;
    }
    // Clearing the position ends the request to face a point; otherwise the driver would keep the
    // last one after the fight.
    if (driver) driver->FaceWorldPosition.reset();
}

Routine FollowPathway(Ref<::Vuroza::UnitComponents::PathwayFollower> pathwayFollower, MovementRef movementController,
                      StopCondition stopCondition, Ref<Transform> overrideOwnerTransform) {
    if (pathwayFollower->EnablePathFollowing) {
        Log::Error("Возможно, кто-то уже пользуется PathwayFollower'ом {}", pathwayFollower->GetObject()->Name());
    }
    /// Hands the follower back also when the routine is stopped, as when the unit's object is switched off.
    struct Lease {
        // The movement is released before the follower is tested, so the unit halts even if the
        // follower has been destroyed meanwhile.
        ~Lease() {
            if (movement) movement->SetTarget(nullptr);
            if (!follower) return;
            follower->EnablePathFollowing = false;
            follower->SetOwnerTransform(owner);
        }
        Ref<::Vuroza::UnitComponents::PathwayFollower> follower;
        MovementRef movement;
        Ref<Transform> owner;  ///< none for the follower's own
    };
    const Ref<Transform> ownTransform = pathwayFollower->OwnerTransform();
    // Built before the follower is changed, so it remembers the owner that was set on entry and
    // restores it on the way out.
    const Lease lease{pathwayFollower, movementController,
                      ownTransform == pathwayFollower->GetTransform() ? nullptr : ownTransform};
    pathwayFollower->SetOwnerTransform(overrideOwnerTransform);
    pathwayFollower->EnablePathFollowing = true;

    while (pathwayFollower && !pathwayFollower->IsPathFollowingFinished() && !Holds(stopCondition)) {
        const auto point = pathwayFollower->CurrentTarget();
        // The target is set only when the point changes, so the movement is not given the same
        // order every frame.
        if (movementController && movementController->Target() != point) movementController->SetTarget(point);
        co_await NextFrame;
    }
}

// Distance is measured in three dimensions, so height counts. If no unit passes the tests, the
// result stays null.
Ref<Unit> GetNearestEnemyOnField(const Ref<Transform>& transform, const Team& team) {
    Ref<Unit> nearest;
    float nearestDistance = Infinity;
    for (const auto& unit : *Unit::List) {
        if (!unit || !unit->IsActive() || !unit->GetTeam().IsEnemy(team)) continue;
        const float distance = Distance(unit->GetTransform()->Position(), transform->Position());
        if (distance < nearestDistance) {
            nearest = unit;
            nearestDistance = distance;
        }
    }
    return nearest;
}

}  // namespace AttackImpl

#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wdeprecated-declarations"

AttackStationary::AttackStationary(Runner runner, MovementRef movementController, FightControllerRef fightController,
                                   SelectorRef targetSelector, std::optional<AttackSettings> attackSettings)
    : TaskYieldInstruction(std::move(runner)),
      _movementController(std::move(movementController)),
      _fightController(std::move(fightController)),
      _targetSelector(std::move(targetSelector)),
      _attackSettings(std::move(attackSettings)) {}

// Halts the unit, then shoots with an empty stop condition: the fight ends when the selector has
// no target left, or when the task is cancelled.
Routine AttackStationary::TaskImpl() {
    if (_movementController) _movementController->SetTarget(nullptr);
    RoutineHandle facing;
    if (_attackSettings && _attackSettings->EnableFaceTarget()) facing = StartCoroutine(Facing());
    const auto record = std::make_shared<Record>();
    co_await ShootingLoop(_targetSelector, _fightController, {}, record);
    if (facing.IsRunning()) co_await facing;
    SetResult(record->Result());
}

// Follows the selector by itself, and ends once it is gone or has no target. It uses the
// transform's position, where FaceTarget uses the aim point.
Routine AttackStationary::Facing() {
    const auto driver = _attackSettings->TankDriving();
    if (driver) driver->FaceDirectionToleranceDeg = _attackSettings->FacingToleranceDeg();
    while (_targetSelector && _targetSelector->CurrentTarget()) {
        if (driver) driver->FaceWorldPosition = _targetSelector->CurrentTarget()->GetTransform()->Position();
        co_await NextFrame;
    }
}

AttackManeuvering::AttackManeuvering(Runner runner, MovementRef movementController, FightControllerRef fightController,
                                     SelectorRef targetSelector, ManeuveringData maneuveringData)
    : TaskYieldInstruction(std::move(runner)),
      _movementController(std::move(movementController)),
      _fightController(std::move(fightController)),
      _targetSelector(std::move(targetSelector)),
      _maneuveringData(std::move(maneuveringData)) {}

Routine AttackManeuvering::TaskImpl() {
    // Must come before ManeuverAndStop starts, which moves this point straight away.
    CreateManeuverTarget();
    const RoutineHandle maneuver = StartCoroutine(ManeuverAndStop());
    // Fire is held from the start because the first drive precedes the first firing window. The
    // shooting loop runs throughout, and this flag alone separates driving from firing.
    _fightController->SetDontShoot(true);
    const auto record = std::make_shared<Record>();
    co_await ShootingLoop(_targetSelector, _fightController, {}, record);
    _fightController->SetDontShoot(false);
    // The routine is stopped before the point is released, since it would otherwise go on using a
    // point that is null or back in the pool.
    maneuver.Stop();
    ReleaseManeuverTarget();
    SetResult(record->Result());
}

// Does the cleanup that TaskImpl would have done after its loop: without it a cancelled fight
// would leave the controller holding fire and the point taken.
void AttackManeuvering::CancelImpl() {
    ReleaseManeuverTarget();
    if (_fightController) _fightController->SetDontShoot(false);
}

void AttackManeuvering::CreateManeuverTarget() {
    _maneuverTarget = _maneuverPointPool->Take();
    _maneuverTarget->GetObject()->SetActive(true);
}

void AttackManeuvering::ReleaseManeuverTarget() {
    // Makes a second call harmless, as when a cancel comes with no point taken.
    if (!_maneuverTarget) return;
    _maneuverTarget->GetObject()->SetActive(false);
    _maneuverPointPool->pool.Return(_maneuverTarget);
    _maneuverTarget = nullptr;
}

// Endless by design; TaskImpl stops it when the shooting is over. With the default values a round
// is at most 5 s of driving with fire held, then 1 s of standing and firing.
Routine AttackManeuvering::ManeuverAndStop() {
    while (true) {
        _maneuverTarget->SetPosition(CalculateManeuverDestination());
        _movementController->SetTarget(_maneuverTarget);
        // The timeout keeps an unreachable point from holding the unit in a drive, and so from
        // firing, for good.
        WaitOrTimeout drive(CoroutineRunner(), Until([this] { return _movementController->IsDestinationReached(); }),
                            _maneuveringData.nextPointTime);
        co_await drive;
        _movementController->SetTarget(nullptr);
        _fightController->SetDontShoot(false);
        co_await Seconds(_maneuveringData.assaultTime);
        _fightController->SetDontShoot(true);
    }
}

Vector3 AttackManeuvering::CalculateManeuverDestination() const {
    const Vector3 own = _movementController->GetTransform()->Position();
    const auto target = _targetSelector ? _targetSelector->CurrentTarget() : nullptr;
    // Both limits are inclusive: with the defaults of 15 and 25, a point 14 m from the target is
    // rejected, and 15 m or 25 m is kept. Without a target no point is rejected.
    const auto reject = [&](Vector3 point) {
        if (!target) return false;
        const float distance = Distance(point, target->GetTransform()->Position());
        return distance < _maneuveringData.minDistanceToTarget || distance > _maneuveringData.maxDistanceToTarget;
    };
    Vector3 point;
    if (NavMeshUtils::RandomPointAround(own, _maneuveringData.range, point, _maneuveringData.NavMeshFilter(),
                                        _maneuveringData.range * 0.5f, reject)) {
        return point;
    }
    // When no point qualifies the unit's own position is used, so it stays where it is for this
    // round.
    return own;
}

AttackStationaryOrManeuver::AttackStationaryOrManeuver(Runner runner, MovementRef movementController,
                                                       FightControllerRef fightController, SelectorRef targetSelector,
                                                       HuntersRef beingTargetedDetector,
                                                       ManeuveringData maneuveringData,
                                                       std::optional<AttackSettings> attackSettings)
    : TaskYieldInstruction(std::move(runner)),
      _movementController(std::move(movementController)),
      _fightController(std::move(fightController)),
      _targetSelector(std::move(targetSelector)),
      _beingTargetedDetector(std::move(beingTargetedDetector)),
      _maneuveringData(std::move(maneuveringData)),
      _attackSettings(std::move(attackSettings)) {}

Routine AttackStationaryOrManeuver::TaskImpl() {
    FightResult result;
    // Without a detector the unit counts as not aimed at, so it stands and shoots to the end.
    const auto isAimedAt = [this] { return _beingTargetedDetector && _beingTargetedDetector->IsBeingTargeted(); };
    while (true) {
        const auto standing = std::make_shared<AttackStationary>(CoroutineRunner(), _movementController,
                                                                 _fightController, _targetSelector, _attackSettings);
        // Kept in the member so that CancelImpl can reach whichever of the two tasks is running.
        _running = standing;
        AndRun(standing);
        co_await Until([&] { return standing->IsCompleted() || isAimedAt(); });
        // Completion is tested before the swap, so a fight that ends in the same frame as somebody
        // takes aim counts as finished.
        if (standing->IsCompleted()) {
            result.Merge(standing->Result());
            break;
        }
        // Cancelled before the other task is created, as both give orders to the same movement and
        // fight controllers.
        standing->Cancel();

        const auto driving = std::make_shared<AttackManeuvering>(CoroutineRunner(), _movementController,
                                                                 _fightController, _targetSelector, _maneuveringData);
        _running = driving;
        AndRun(driving);
        co_await Until([&] { return driving->IsCompleted() || !isAimedAt(); });
        if (driving->IsCompleted()) {
            result.Merge(driving->Result());
            break;
        }
        // Cancelling also reopens fire through AttackManeuvering's CancelImpl, so the standing
        // task that follows can shoot.
        driving->Cancel();
    }
    _running = nullptr;
    SetResult(std::move(result));
}

void AttackStationaryOrManeuver::CancelImpl() {
    // The member is cleared before the cancel, so a nested call would find nothing left to cancel.
    if (const auto running = std::exchange(_running, nullptr)) running->Cancel();
}

#pragma clang diagnostic pop

}  // namespace GameCore::UnitStates
