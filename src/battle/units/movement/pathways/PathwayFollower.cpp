/*
 * Runs a routine that waits until the unit is near the current point, reports it and moves an
 * index on. The index points into the handler's actual path, and the handler asks for it when it
 * works out a change of pathway. Changes come back through an event that resets the index and
 * leaves a note, which the routine takes up on its next turn. The routine ends when the last run
 * is over or a change fails.
 */
#include "battle/units/movement/pathways/PathwayFollower.h"

#include "engine/content/Fields.h"
#include "engine/render/DebugDraw.h"
#include "toolkit/maths/MathUtils.h"
#include "toolkit/routines/Runners.h"

using namespace Engine;
using namespace GameCore;

namespace Vuroza::UnitComponents {

REGISTER_TYPE(PathwayFollower, Component);

void PathwayFollower::Describe(Fields<PathwayFollower>& fields) {
    fields.Add("ownerTransform", &PathwayFollower::_ownerTransform)
        .Add("pathway", &PathwayFollower::_pathway)
        .Add("pathways", &PathwayFollower::_pathways)
        .Add("isBackward", &PathwayFollower::_isBackward)
        .Add("PointReachDistance", &PathwayFollower::PointReachDistance)
        .Add("drawGizmos", &PathwayFollower::_drawGizmos);
}

void PathwayFollower::ChangePathway(const Ref<ScenePathway>& scenePathway) {
    _pathwayHandler.ChangePathway(scenePathway);
}

void PathwayFollower::OnCreated() {
    // Added first, so that it is the one driven at the start; the list then serves as ways out.
    if (_pathway) AddPathway({.movementBehaviour = {}, .scenePathway = _pathway});
    for (const auto& pair : _pathways) AddPathway(pair);
}

void PathwayFollower::OnEnabled() {
    if (_isPathFollowingFinished) return;
    // The index outlives the routine, so a restart goes on towards the same point.
    Template::Tools::CoroutineStopAndReplace(_pathFollowingRoutine, StartRoutine(FollowPath()));
}

void PathwayFollower::OnStarted() {
    _pathwayHandler.CurrentTargetPointIndex = [this] { return _currentPathPointIndex; };
    // The handler works out no new path while this event has no subscribers.
    _pathwayHandler.OnUpdatePath.Subscribe(this, &PathwayFollower::OnPathUpdated);
    _pathwayHandler.ResetActualToCurrentPath();
    _pathwayCyclesLeft = _pathwayHandler.CurrentPathwayBehaviour().Cycle();
    if (_isBackward) _currentPathPointIndex = PointCount() - 1;
}

void PathwayFollower::OnLateFrame() {
    if (!_drawGizmos) return;
    _pathwayHandler.DrawDebugLine();
    const Vector3 lift = Up * 0.2f;
    if (_currentTarget)
        DebugDraw::Line(GetTransform()->Position() + lift, _currentTarget->Position() + lift, {0, 1, 0});
}

void PathwayFollower::OnPathUpdated(bool updated) {
    _pathUpdatedAndNotFailed = updated;
    if (!updated) return;
    // Another change may come before the routine looks, and must find an index into the new path.
    _currentPathPointIndex = 0;
    _pathwayCyclesLeft = _pathwayHandler.CurrentPathwayBehaviour().Cycle();
}

Routine PathwayFollower::FollowPath() {
    while (true) {
        co_await Until([this] { return EnablePathFollowing && PointCount() > 0; });
        // No note counts as true and goes on; a note of false ends the routine. The exchange
        // clears it, or the wait below would end at once.
        if (!std::exchange(_pathUpdatedAndNotFailed, std::nullopt).value_or(true)) break;

        _currentTarget = _pathwayHandler.ActualPath()[_currentPathPointIndex];
        // A loop whose points are all within reach would never give up the frame.
        co_await NextFrame;
        co_await Until([this] { return !EnablePathFollowing || _pathUpdatedAndNotFailed || IsTargetReached(); });

        if (!EnablePathFollowing) {
            _currentTarget = nullptr;
        } else if (!_pathUpdatedAndNotFailed) {
            OnPointReached.Raise(_currentTarget);
            // After a change the index already names the first point of the new path, and
            // advancing would skip it.
            const bool listenerChangedPath = _pathUpdatedAndNotFailed.value_or(false);
            if (!listenerChangedPath && !Advance()) break;
        }
    }
    _currentTarget = nullptr;
    _isPathFollowingFinished = true;
}

bool PathwayFollower::IsTargetReached() const {
    return _currentTarget && Distance(OwnerTransform()->Position(), _currentTarget->Position()) <= PointReachDistance;
}

bool PathwayFollower::Advance() {
    const auto endIndex = [this] { return _isBackward ? 0 : PointCount() - 1; };
    if (_currentPathPointIndex == endIndex()) {
        const MovementBehaviour behaviour = _pathwayHandler.CurrentPathwayBehaviour();
        if (behaviour.BehaviourType() == MovementBehaviourType::Forward) return false;

        // The way over from an earlier pathway is driven only once, and may have been of another length.
        _pathwayHandler.ResetActualToCurrentPath();
        // Worked out again, since the path may have shrunk: at index 6 of 7 points, a pathway of 4
        // makes it 3.
        _currentPathPointIndex = endIndex();
        // A cycle is one run, not a round trip: PingPong over three points with 2 cycles visits 0,
        // 1, 2, 1, 0 and stops.
        if (!behaviour.IsInfinite() && --_pathwayCyclesLeft <= 0) return false;
        if (behaviour.BehaviourType() == MovementBehaviourType::PingPong) _isBackward = !_isBackward;
    }
    _currentPathPointIndex = MathUtils::LoopListIndex(_currentPathPointIndex + (_isBackward ? -1 : 1), PointCount());
    return true;
}

}  // namespace Vuroza::UnitComponents
