#pragma once

#include "battle/units/movement/pathways/PathwayHandler.h"

namespace GameCore {

/// What a mission can send along another pathway.
class IChangePathway {
public:
    virtual ~IChangePathway() = default;
    virtual void ChangePathway(const Engine::Ref<ScenePathway>& scenePathway) = 0;
};

/// What tells a mission of the points that it reaches.
class IReachable {
public:
    virtual ~IReachable() = default;

    Engine::Event<Engine::Ref<Engine::Transform>> OnPointReached;
};

}  // namespace GameCore

namespace Vuroza::UnitComponents {

/// Names the next point of a unit's pathway and notices when the unit gets there. It moves nothing: the unit's state
/// hands `CurrentTarget` to the movement.
class PathwayFollower : public Engine::Component, public GameCore::IChangePathway, public GameCore::IReachable {
public:
    static void Describe(Engine::Fields<PathwayFollower>& fields);

    /// None while it is not following.
    const Engine::Ref<Engine::Transform>& CurrentTarget() const { return _currentTarget; }
    /// The path is done, or broken with no other left. This is for good.
    bool IsPathFollowingFinished() const { return _isPathFollowingFinished; }

    /// Whose position counts for reaching a point; its own by default.
    Engine::Ref<Engine::Transform> OwnerTransform() const { return _ownerTransform ? _ownerTransform : GetTransform(); }
    void SetOwnerTransform(Engine::Ref<Engine::Transform> owner) { _ownerTransform = std::move(owner); }

    bool IsBackward() const { return _isBackward; }
    void SetIsBackward(bool isBackward) { _isBackward = isBackward; }

    /// The first pathway must be there before the follower's first frame.
    void AddPathway(const GameCore::MovementBehaviourPathwayPair& pair) { _pathwayHandler.AddPathway(pair); }
    void ChangePathway(const Engine::Ref<GameCore::ScenePathway>& scenePathway) override;
    void ChangePathway(const GameCore::MovementBehaviourPathwayPair& pair) { _pathwayHandler.ChangePathway(pair); }

    bool EnablePathFollowing = false;  ///< it keeps its progress while this is off
    float PointReachDistance = 2;      ///< m

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnStarted() override;
    void OnDestroyed() override { _pathwayHandler.Unsubscribe(); }

private:
    void OnLateFrame() override;

    Engine::Routine FollowPath();
    void OnPathUpdated(bool updated);
    bool IsTargetReached() const;
    /// False at the end of the last run.
    bool Advance();
    int PointCount() const { return static_cast<int>(_pathwayHandler.ActualPath().size()); }

    Engine::Ref<Engine::Transform> _ownerTransform;
    Engine::Ref<GameCore::ScenePathway> _pathway;                   ///< short for a first pathway that is driven once
    std::vector<GameCore::MovementBehaviourPathwayPair> _pathways;  ///< in order of preference
    bool _isBackward = false;
    bool _drawGizmos = false;

    GameCore::PathwayHandler _pathwayHandler;
    int _currentPathPointIndex = 0;
    int _pathwayCyclesLeft = 0;
    Engine::Ref<Engine::Transform> _currentTarget;
    std::optional<bool> _pathUpdatedAndNotFailed;  ///< a change of pathway that the routine has yet to take over
    bool _isPathFollowingFinished = false;
    Engine::RoutineHandle _pathFollowingRoutine;
};

}  // namespace Vuroza::UnitComponents
