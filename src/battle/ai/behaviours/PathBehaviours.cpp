/*
 * Moves a unit along a path by sharing the work out: the tracker names the next waypoint, the
 * movement controller is pointed at it frame by frame, and a parallel routine shoots at what the
 * selector picks. `FollowPathBehaviour` starts both and reports whether the path was finished or
 * interrupted. `PatrolBehaviour` runs it with a selected target as one more reason to stop,
 * fights, and follows again until its own tracker reports the path completed. In both, the owner's
 * death counts as an interruption.
 */
#include "battle/ai/behaviours/PathBehaviours.h"

#include "battle/units/movement/PathfindingMovement.h"
#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "toolkit/extensions/Extensions.h"

using namespace Engine;
using Template::FightTargets::IFightTarget;
using Template::Tools::Task;
using Template::Tools::Extensions::Happened;
using Velmora::UnitComponents::Path;

namespace Velmora::Behaviours {

REGISTER_TYPE(FollowPathBehaviour, MissionBehaviourBase);

void FollowPathBehaviour::Describe(Fields<FollowPathBehaviour>& fields) {
    using Behaviour = FollowPathBehaviour;
    fields.Add("pathTracker", &Behaviour::_pathTracker)
        .Add("movementController", &Behaviour::_movementController)
        .Add("fightController", &Behaviour::_fightController)
        .Add("targetSelector", &Behaviour::_targetSelector);
}

void FollowPathBehaviour::OnEnabled() {
    // The tracker is optional here, though `Run` cannot do without it.
    if (_pathTracker) _pathTracker->OnPointReached.Subscribe(this, &FollowPathBehaviour::OnPointReached);
}

void FollowPathBehaviour::OnDisabled() {
    Engine::Unsubscribe(_pathTracker, &UnitComponents::PathTracker::OnPointReached, this,
                        &FollowPathBehaviour::OnPointReached);
}

Task<PatrolResultPtr> FollowPathBehaviour::Run(Ref<Path> path, StopCondition stopCondition) {
    // A local of the coroutine, so it lasts until the routine ends, whichever `co_return` is
    // taken.
    const RunMark running(*this);
    const auto interrupted = [this, stopCondition] { return !IsOwnerAlive() || Happened(stopCondition); };
    Log("Following path.");
    if (path) _pathTracker->SetPath(path);
    RoutineHandle shooting;
    // Shooting needs both a selector and a fight controller; lacking either, the unit just drives.
    if (_targetSelector && _fightController) {
        // Started before `Follow` is awaited, so that the two run side by side. Path completion is
        // added to its condition, since `interrupted` alone would keep it shooting after the last
        // waypoint.
        shooting = StartRoutine(Shoot([this, interrupted] { return _pathTracker->IsPathCompleted || interrupted(); }));
    }
    co_await Follow(interrupted);
    // Tested before the finish, so a path completed in the same moment as an interruption is
    // reported as interrupted. The shooting is stopped here, which leaves the fight controller
    // free for the caller's next step.
    if (interrupted()) {
        shooting.Stop();
        co_return std::make_shared<PatrolResult_Interrupted>();
    }
    // The path is complete, so the shooting routine's own condition now holds; awaiting it lets it
    // wind up before the result is returned.
    if (shooting) co_await shooting;
    Log("Path finished.");
    co_return std::make_shared<PatrolResult_Finished>();
}

Routine FollowPathBehaviour::Follow(StopCondition stopCondition) {
    // A raised flag means that another routine is driving this tracker. It is only logged, and the
    // run goes on.
    if (_pathTracker->EnablePathFollowing) {
        Engine::Log::Error("Возможно, кто-то уже пользуется _pathTracker'ом {}", _pathTracker->GetObject()->Name());
    }
    _pathTracker->EnablePathFollowing = true;
    while (true) {
        if (_pathTracker->IsPathCompleted || Happened(stopCondition)) {
            // Clearing the target and lowering the flag belong together: the first halts the
            // movement, the second makes the tracker drop its waypoint.
            _movementController->SetTarget(nullptr);
            _pathTracker->EnablePathFollowing = false;
            co_return;
        }
        // Compared first, so the controller gets a new target only when the waypoint changes, not
        // on each frame.
        if (_movementController->Target() != _pathTracker->TargetPathPoint) {
            _movementController->SetTarget(_pathTracker->TargetPathPoint);
        }
        co_await NextFrame;
    }
}

Routine FollowPathBehaviour::Shoot(StopCondition stopCondition) {
    while (!Happened(stopCondition)) {
        if (!_targetSelector->CurrentTarget()) {
            co_await Until(
                [this, stopCondition] { return Happened(stopCondition) || _targetSelector->CurrentTarget(); });
            // The wait ends for either reason, so the stop condition has to be tested again before
            // the target is used.
            if (Happened(stopCondition)) co_return;
        }
        const Ref<IFightTarget> selected = _targetSelector->CurrentTarget();
        const int frame = Time::Frame();
        // Also ends when the selector changes its mind, so the loop turns to the new target
        // instead of finishing off the old one.
        co_await _fightController->ShootUntilDestroyed(AsGameTarget(selected), [this, stopCondition, selected] {
            return Happened(stopCondition) || _targetSelector->CurrentTarget() != selected;
        });
        // A target dead already, that the selector still holds, must not spin the routine in one frame.
        if (Time::Frame() == frame) co_await NextFrame;
    }
}

REGISTER_TYPE(PatrolBehaviour, MissionBehaviourBase);

void PatrolBehaviour::Describe(Fields<PatrolBehaviour>& fields) {
    using Behaviour = PatrolBehaviour;
    fields.Add("pathTracker", &Behaviour::_pathTracker)
        .Add("targetSelector", &Behaviour::_targetSelector)
        .Add("followPathBehaviour", &Behaviour::_followPathBehaviour)
        .Add("fightBehaviour", &Behaviour::_fightBehaviour);
}

Task<PatrolResultPtr> PatrolBehaviour::Run(Ref<Path> path, StopCondition stopCondition) {
    const RunMark running(*this);
    const auto interrupted = [this, stopCondition] { return !IsOwnerAlive() || Happened(stopCondition); };
    Log("Following patrol path.");
    // Clears a completion left by an earlier run; otherwise the first check in the loop would end
    // the patrol at once.
    if (path) _pathTracker->SetPath(path);
    while (true) {
        if (_pathTracker->IsPathCompleted) {
            Log("Patrol finished.");
            co_return std::make_shared<PatrolResult_Finished>();
        }
        // The follower sets the path again on each round, which is why the patrol restarts at the
        // first point. Completion is read from this behaviour's tracker, so the follower must
        // drive that same one.
        co_await _followPathBehaviour
            ->Run(path, [this, interrupted] { return interrupted() || _targetSelector->CurrentTarget(); })
            .Execute();
        // Tested before the target, so a dead owner or a stopped order does not start a fight.
        if (interrupted()) co_return std::make_shared<PatrolResult_Interrupted>();
        if (_targetSelector->CurrentTarget()) {
            Log("Patrol interrupted -- fighting enemy.");
            co_await _fightBehaviour->Run(interrupted).Execute();
            if (interrupted()) co_return std::make_shared<PatrolResult_Interrupted>();
            Log("Fight finished, returning to patrol.");
        }
    }
}

}  // namespace Velmora::Behaviours
