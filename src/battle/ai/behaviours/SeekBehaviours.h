#pragma once

#include "battle/ai/behaviours/MissionBehaviours.h"

namespace Vuroza::UnitComponents {
class MoveTowardsTargetBase;
class PathfindingMovementBase;
}  // namespace Vuroza::UnitComponents

namespace Velmora::Behaviours {

/// Hunts the enemies it is given until all are dead: once a second it heads for the nearest, and it fights whatever
/// its selector picks among them.
class DestroyEnemyBehaviour : public MissionBehaviourBase {
public:
    static void Describe(Engine::Fields<DestroyEnemyBehaviour>& fields);

    Engine::Routine Run(std::vector<Engine::Ref<GameCore::IFightTarget_Ihw>> enemies, StopCondition stopCondition);

private:
    Engine::Ref<::Vuroza::UnitComponents::PathfindingMovementBase> _movementController;
    Engine::Ref<Template::FightTargets::FightTargetSelectorBase> _targetSelector;
    Engine::Ref<Template::FightTargets::WhiteListFeature> _targetSelectorWhiteList;
    Engine::Ref<FightBehaviourBase> _fightBehaviour;
};

/// Hunts any enemy unit on the field without end, and stops to fight whatever its selector picks.
class SearchAndDestroyBehaviour : public MissionBehaviourBase {
public:
    static void Describe(Engine::Fields<SearchAndDestroyBehaviour>& fields);

    Engine::Routine Run(StopCondition stopCondition);

private:
    Engine::Ref<::Vuroza::UnitComponents::PathfindingMovementBase> _movementController;
    Engine::Ref<::Vuroza::UnitComponents::FightControllerBase> _fightController;
    Engine::Ref<Template::FightTargets::FightTargetSelectorBase> _targetSelector;
    Engine::Ref<FightBehaviourBase> _fightBehaviour;
};

/// Drives at one enemy, or at the nearest, and within 8 m steers straight into it. It never sets itself off.
class KamikazeAttackBehaviour : public MissionBehaviourBase {
public:
    static void Describe(Engine::Fields<KamikazeAttackBehaviour>& fields);

    Engine::Routine Run(Engine::Ref<Template::FightTargets::IFightTarget> target, StopCondition stopCondition);

private:
    Engine::Ref<::Vuroza::UnitComponents::PathfindingMovementBase> _pathfindingMovement;
    Engine::Ref<::Vuroza::UnitComponents::MoveTowardsTargetBase> _driving;
};

}  // namespace Velmora::Behaviours
