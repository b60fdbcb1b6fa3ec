#pragma once

#include "battle/ai/behaviours/MissionBehaviours.h"
#include "battle/ai/behaviours/PathTracker.h"

namespace Vuroza::UnitComponents {
class PathfindingMovementBase;
}

namespace Velmora::Behaviours {

/// Drives a path once to its end, by its unit's path tracker, and shoots on the way at what its selector picks.
class FollowPathBehaviour : public MissionBehaviourBase {
public:
    static void Describe(Engine::Fields<FollowPathBehaviour>& fields);

    /// Without a path the tracker keeps the one it has.
    Template::Tools::Task<PatrolResultPtr> Run(Engine::Ref<UnitComponents::Path> path, StopCondition stopCondition);

    /// Each waypoint that the tracker reports reached while this component is enabled.
    Engine::Event<Engine::Ref<Engine::Transform>> PointReachedEvent;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    Engine::Routine Follow(StopCondition stopCondition);
    Engine::Routine Shoot(StopCondition stopCondition);
    void OnPointReached(Engine::Ref<Engine::Transform> point) { PointReachedEvent.Raise(point); }

    Engine::Ref<UnitComponents::PathTracker> _pathTracker;
    Engine::Ref<::Vuroza::UnitComponents::PathfindingMovementBase> _movementController;
    Engine::Ref<::Vuroza::UnitComponents::FightControllerBase> _fightController;
    Engine::Ref<Template::FightTargets::FightTargetSelectorBase> _targetSelector;
};

/// Follows a path and stops to fight whenever its selector picks a target; after each fight the path starts again
/// from its first point.
class PatrolBehaviour : public MissionBehaviourBase {
public:
    static void Describe(Engine::Fields<PatrolBehaviour>& fields);

    Template::Tools::Task<PatrolResultPtr> Run(Engine::Ref<UnitComponents::Path> path, StopCondition stopCondition);

    Engine::Ref<UnitComponents::PathTracker> PathTracker() const { return _pathTracker; }

private:
    Engine::Ref<UnitComponents::PathTracker> _pathTracker;
    Engine::Ref<Template::FightTargets::FightTargetSelectorBase> _targetSelector;
    Engine::Ref<FollowPathBehaviour> _followPathBehaviour;
    Engine::Ref<FightBehaviourBase> _fightBehaviour;
};

}  // namespace Velmora::Behaviours
