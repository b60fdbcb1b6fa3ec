#pragma once

#include <functional>
#include <memory>

#include "battle/ai/paths/Path.h"
#include "engine/scene/Component.h"

namespace Velmora::UnitComponents {

/// Names the waypoint of a `Path` that its unit should head for, notices when the unit is within reach of it, tells
/// of it and moves on, in the order of the path's movement type. It moves nothing itself. A new path, or following
/// switched off and on, starts again from the first point.
class PathTracker : public Engine::Component {
public:
    /// Walks a list of points once, either way, or round and round.
    class OneWayPathMovement {
    public:
        OneWayPathMovement(std::vector<Engine::Ref<Engine::Transform>> points, bool reverse, bool cycle);

        bool MoveNext();
        void Reset();
        Engine::Ref<Engine::Transform> Current() const;

        bool IsReversed;
        bool Cycle;

    private:
        std::vector<Engine::Ref<Engine::Transform>> _path;
        int _currentIndex = -1;
    };

    static void Describe(Engine::Fields<PathTracker>& fields);

    Engine::Ref<Engine::Transform> OwnerTransform() const { return _ownerTransform ? _ownerTransform : GetTransform(); }
    void SetOwnerTransform(const Engine::Ref<Engine::Transform>& owner) { _ownerTransform = owner; }
    Engine::Ref<Path> GetPath() const { return _path; }
    /// Takes the path up at the next check, from its first point.
    void SetPath(const Engine::Ref<Path>& path);
    /// Within reach of the target point, its edge included.
    bool CheckCurrentTargetReached() const;

    Engine::Ref<Engine::Transform> TargetPathPoint;
    bool EnablePathFollowing = false;
    bool IsPathCompleted = false;
    float PointReachDistance = 2;  ///< m

    Engine::Event<Engine::Ref<Engine::Transform>> OnPointReached;

protected:
    void OnEnabled() override;

private:
    bool CanFollow() const;
    /// Throws `std::logic_error` for a movement type it does not know.
    std::function<Engine::Ref<Engine::Transform>()> BuildPathMovement();
    Engine::Routine FollowPath();

    Engine::Ref<Engine::Transform> _ownerTransform;
    Engine::Ref<Path> _path;
    Engine::RoutineHandle _pathFollowingRoutine;
    bool _pathUpdated = false;
    bool _showLog = false;
    bool _drawGizmos = false;
};

}  // namespace Velmora::UnitComponents
