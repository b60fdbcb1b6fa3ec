/*
 * Turns a path into a sequence of target points and advances when the owner comes within reach.
 * One long-lived routine, started on enabling, waits until following is allowed, builds a walker
 * for the path's movement type and publishes each point in `TargetPathPoint`. Others steer it
 * through shared flags: `EnablePathFollowing` and `SetPath` go in, `IsPathCompleted` and
 * `OnPointReached` come out. The flags are polled, so a change takes effect when the routine next
 * wakes.
 */
#include "battle/ai/behaviours/PathTracker.h"

#include <stdexcept>

#include "engine/content/Fields.h"
#include "toolkit/collections/RandomEnumerator.h"

using namespace Engine;

namespace Velmora::UnitComponents {

PathTracker::OneWayPathMovement::OneWayPathMovement(std::vector<Ref<Transform>> points, bool reverse, bool cycle)
    : IsReversed(reverse), Cycle(cycle), _path(std::move(points)) {
    Reset();
}

// Starts one step outside the list, so that the first `MoveNext` lands on the first point: with 3
// points at -1 going forward, at 3 in reverse.
void PathTracker::OneWayPathMovement::Reset() { _currentIndex = IsReversed ? static_cast<int>(_path.size()) : -1; }

Ref<Transform> PathTracker::OneWayPathMovement::Current() const {
    // Empty before the first `MoveNext`. After a one-way walk has ended, it still returns the last
    // point, so the end shows only in the result of `MoveNext`.
    return _currentIndex >= 0 && _currentIndex < std::ssize(_path) ? _path[_currentIndex] : nullptr;
}

bool PathTracker::OneWayPathMovement::MoveNext() {
    const int count = static_cast<int>(_path.size());
    // Also guards the remainders below against division by zero.
    if (count == 0) return false;
    if (!IsReversed) {
        if (Cycle) {
            _currentIndex = (_currentIndex + 1) % count;
            return true;
        }
        if (_currentIndex + 1 >= count) return false;
        ++_currentIndex;
        return true;
    }
    if (Cycle) {
        // Adding `count - 1` steps back without going negative: with 4 points the index runs 4, 3,
        // 2, 1, 0 and then (0 + 3) % 4 = 3 again.
        _currentIndex = (_currentIndex + count - 1) % count;
        return true;
    }
    if (_currentIndex - 1 < 0) return false;
    --_currentIndex;
    return true;
}

REGISTER_TYPE(PathTracker, Engine::Component);

void PathTracker::Describe(Fields<PathTracker>& fields) {
    fields.Add("ownerTransform", &PathTracker::_ownerTransform)
        .Add("path", &PathTracker::_path)
        .Add("PointReachDistance", &PathTracker::PointReachDistance)
        .Add("showLog", &PathTracker::_showLog)
        .Add("drawGizmos", &PathTracker::_drawGizmos);
}

void PathTracker::SetPath(const Ref<Path>& path) {
    _path = path;
    // Raised even if the path is the one already held, so setting it again restarts the walk.
    _pathUpdated = true;
    IsPathCompleted = false;
}

bool PathTracker::CheckCurrentTargetReached() const {
    return TargetPathPoint && Distance(OwnerTransform()->Position(), TargetPathPoint->Position()) <= PointReachDistance;
}

void PathTracker::OnEnabled() {
    // Enabling again must not leave two routines writing the same target and flags.
    _pathFollowingRoutine.Stop();
    _pathFollowingRoutine = StartRoutine(FollowPath());
}

// A completed path stays idle until `SetPath` clears the mark. A path without points is never
// started and so never marked completed.
bool PathTracker::CanFollow() const { return EnablePathFollowing && _path && _path->Count() > 0 && !IsPathCompleted; }

std::function<Ref<Transform>()> PathTracker::BuildPathMovement() {
    const auto& points = _path->Points();
    const auto oneWay = [&](bool reverse, bool cycle) {
        // The walker copies the points and is shared by the returned function, so its position
        // lasts from call to call.
        auto movement = std::make_shared<OneWayPathMovement>(points, reverse, cycle);
        return [movement]() -> Ref<Transform> { return movement->MoveNext() ? movement->Current() : nullptr; };
    };
    switch (_path->MovementType()) {
        case PathMovementType::Forward: return oneWay(false, false);
        case PathMovementType::Backward: return oneWay(true, false);
        case PathMovementType::Loop: return oneWay(false, true);
        case PathMovementType::Random: {
            // The same tracker walks the same order each time it starts again.
            auto tour = std::make_shared<Template::Tools::RandomEnumerator<Ref<Transform>>>(points, true, InstanceId());
            return [tour]() -> Ref<Transform> { return tour->MoveNext() ? tour->Current() : nullptr; };
        }
        default:
            throw std::logic_error(
                fmt::format("Movement type {} is not implemented.", EnumName(_path->MovementType())));
    }
}

Routine PathTracker::FollowPath() {
    while (true) {
        co_await Until([this] { return CanFollow(); });
        auto next = BuildPathMovement();
        // Cleared only after the walker is built from the current path, with no wait in between,
        // so a later `SetPath` is noticed.
        _pathUpdated = false;
        while (true) {
            const Ref<Transform> point = next();
            // An empty point means the end of the walk, so an empty entry in the path's list would
            // end it as well.
            if (!point) {
                IsPathCompleted = true;
                TargetPathPoint = nullptr;
                break;
            }
            IsPathCompleted = false;
            TargetPathPoint = point;
            co_await Until([this] { return !EnablePathFollowing || CheckCurrentTargetReached() || _pathUpdated; });
            // Checked before the event, so a point reached in the same moment as a switch-off or a
            // new path is not reported.
            if (!EnablePathFollowing || _pathUpdated) {
                TargetPathPoint = nullptr;
                break;
            }
            OnPointReached.Raise(TargetPathPoint);
            // A listener may have set a new path during the event; the old walker must then not
            // deliver another point.
            if (_pathUpdated) {
                TargetPathPoint = nullptr;
                break;
            }
            // A point that is already within reach must not let the whole path pass in one frame.
            co_await NextFrame;
        }
    }
}

}  // namespace Velmora::UnitComponents
