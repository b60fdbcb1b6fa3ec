#pragma once

#include <functional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/routine/Routine.h"

// What the unit orders of a mission graph ask of a unit. A component on the unit's object implements each, and the
// nodes find it there; the graph never reaches the unit's behaviours itself. Each order is a routine that the node
// runs nested in its flow: it ends when the behaviour has finished, its stop condition holds or the unit has died.

namespace Engine {
class SceneObject;
class Transform;
}  // namespace Engine

namespace Template::FightTargets {
class BlackListFeature;
class IFightTarget;
class WhiteListFeature;
}  // namespace Template::FightTargets

namespace Velmora::UnitComponents {
class Path;
}

namespace Vuroza::UnitComponents {
class IFightTarget_Ihw;
}

namespace GameCore {

/// Ends an order early once it holds; none lets the order run to its own end.
using StopCondition = std::function<bool()>;

class IDestroyEnemyNodeActor {
public:
    virtual ~IDestroyEnemyNodeActor() = default;

    virtual bool IsAlive() const = 0;
    virtual Engine::Routine DestroyEnemy(std::vector<Engine::Ref<Vuroza::UnitComponents::IFightTarget_Ihw>> enemies,
                                         StopCondition stopCondition) = 0;
};

class IFollowPathNodeActor {
public:
    virtual ~IFollowPathNodeActor() = default;

    virtual bool IsAlive() const = 0;
    virtual Engine::Routine FollowPathUntilFinishOrInterruption(Engine::Ref<Velmora::UnitComponents::Path> path,
                                                                StopCondition stopCondition) = 0;
    /// Each waypoint reached while the order runs.
    virtual Engine::Event<Engine::Ref<Engine::Transform>>& PointReachedEvent() = 0;
};

class IPatrolNodeActor {
public:
    virtual ~IPatrolNodeActor() = default;

    virtual bool IsAlive() const = 0;
    virtual Engine::Routine PatrolUntilFinishOrInterruption(Engine::Ref<Velmora::UnitComponents::Path> path,
                                                            StopCondition stopCondition) = 0;
    virtual Engine::Event<Engine::Ref<Engine::Transform>>& PointReachedEvent() = 0;
};

class ISearchAndDestroyNodeActor {
public:
    virtual ~ISearchAndDestroyNodeActor() = default;

    virtual bool IsAlive() const = 0;
    virtual Engine::Routine SearchAndDestroy(StopCondition stopCondition) = 0;
};

class IStayAndShootNodeActor {
public:
    virtual ~IStayAndShootNodeActor() = default;

    virtual bool IsAlive() const = 0;
    virtual Engine::Routine StayAndShoot(StopCondition stopCondition) = 0;
};

class IKamikazeAttackActor {
public:
    virtual ~IKamikazeAttackActor() = default;

    /// Without an enemy it picks its own.
    virtual Engine::Routine Attack(Engine::Ref<Template::FightTargets::IFightTarget> enemy,
                                   StopCondition stopCondition) = 0;
};

/// The target lists of a unit's selector.
class IFightTargetSelectionNodeActor {
public:
    virtual ~IFightTargetSelectionNodeActor() = default;

    virtual Engine::Ref<Template::FightTargets::WhiteListFeature> WhiteList() const = 0;
    virtual Engine::Ref<Template::FightTargets::BlackListFeature> BlackList() const = 0;
};

/// A vehicle that carries a passenger.
class IDropPassengerNodeActor_Transport {
public:
    virtual ~IDropPassengerNodeActor_Transport() = default;

    virtual Engine::Ref<Engine::SceneObject> ActorObject() const = 0;
    virtual bool IsAlive() const = 0;
};

/// What a transport drops: a group of soldiers, or a template of one.
class IDropPassengerNodeActor_Passenger {
public:
    virtual ~IDropPassengerNodeActor_Passenger() = default;

    virtual Engine::Ref<Engine::SceneObject> ActorObject() const = 0;
    virtual Engine::Ref<Engine::Transform> ActorTransform() const = 0;
};

}  // namespace GameCore
