/*
 * Declares the adapters between mission graph interfaces and one unit's behaviours, together with
 * the boarding point used when passengers get on or off. An order enters through an interface
 * method, which returns a routine that the caller awaits; questions such as `IsAlive` are answered
 * directly from the behaviour or unit behind the adapter. The adapters that follow paths add an
 * event of their own, so listeners subscribe to the adapter and need not know which behaviour or
 * tracker reports the waypoint. Apart from these events the adapters keep no state about a running
 * order.
 */
#pragma once

#include "battle/ai/behaviours/PathBehaviours.h"
#include "battle/ai/behaviours/SeekBehaviours.h"
#include "missions/graphs/NodeActors.h"

namespace GameCore {
// A forward declaration is enough while this header only holds a `Ref` to the unit; code that
// calls into it needs the full `Unit.h`.
class Unit;
}

// The components through which a mission graph's orders reach a unit's behaviours. Each forwards its order to one
// behaviour and waits for it; the node then asks whether the unit still lives.

namespace Velmora::UnitComponents {

// Takes a fixed list of enemies, unlike `SearchAndDestroyNodeActor`, which is given none and finds
// its own.
class DestroyEnemyNodeActor : public Engine::Component, public GameCore::IDestroyEnemyNodeActor {
public:
    static void Describe(Engine::Fields<DestroyEnemyNodeActor>& fields);

    // Asks the behaviour for its owner's state, so the adapter needs no unit reference. The
    // behaviour must be set before this is called, as it is dereferenced unchecked.
    bool IsAlive() const override { return _destroyEnemyBehaviour->IsOwnerAlive(); }
    Engine::Routine DestroyEnemy(std::vector<Engine::Ref<GameCore::IFightTarget_Ihw>> enemies,
                                 GameCore::StopCondition stopCondition) override;

private:
    Engine::Ref<Behaviours::DestroyEnemyBehaviour> _destroyEnemyBehaviour;
};

// Ends with the path or with the stop condition, whichever comes first.
class FollowPathNodeActor : public Engine::Component, public GameCore::IFollowPathNodeActor {
public:
    static void Describe(Engine::Fields<FollowPathNodeActor>& fields);

    bool IsAlive() const override { return _followPathBehaviour->IsOwnerAlive(); }
    /// Passes on each waypoint reached while the order runs.
    Engine::Routine FollowPathUntilFinishOrInterruption(Engine::Ref<Path> path,
                                                        GameCore::StopCondition stopCondition) override;
    Engine::Event<Engine::Ref<Engine::Transform>>& PointReachedEvent() override { return _pointReachedEvent; }

private:
    // Private, as it serves only as the handler for the behaviour's event while an order runs.
    void OnPointReached(Engine::Ref<Engine::Transform> point) { _pointReachedEvent.Raise(point); }

    Engine::Ref<Behaviours::FollowPathBehaviour> _followPathBehaviour;
    // Belongs to the adapter, so a listener's subscription outlasts single orders, while the inner
    // subscription is made anew for each one.
    Engine::Event<Engine::Ref<Engine::Transform>> _pointReachedEvent;
};

// Differs from following a path in that the unit breaks off to fight and then resumes, so one
// order can report the same waypoint several times.
class PatrolNodeActor : public Engine::Component, public GameCore::IPatrolNodeActor {
public:
    static void Describe(Engine::Fields<PatrolNodeActor>& fields);

    bool IsAlive() const override { return _patrolBehaviour->IsOwnerAlive(); }
    Engine::Routine PatrolUntilFinishOrInterruption(Engine::Ref<Path> path,
                                                    GameCore::StopCondition stopCondition) override;
    Engine::Event<Engine::Ref<Engine::Transform>>& PointReachedEvent() override { return _pointReachedEvent; }
    // Raises the adapter's event with the tracker's point unchanged. Calling it directly has the
    // same effect on listeners as a real waypoint.
    void OnPointReached(Engine::Ref<Engine::Transform> point) { _pointReachedEvent.Raise(point); }

private:
    // Also gives access to the path tracker whose waypoints are relayed.
    Engine::Ref<Behaviours::PatrolBehaviour> _patrolBehaviour;
    Engine::Event<Engine::Ref<Engine::Transform>> _pointReachedEvent;
};

// Has no natural end: the behaviour goes on searching after each fight until the condition holds
// or its owner dies.
class SearchAndDestroyNodeActor : public Engine::Component, public GameCore::ISearchAndDestroyNodeActor {
public:
    static void Describe(Engine::Fields<SearchAndDestroyNodeActor>& fields);

    bool IsAlive() const override { return _searchAndDestroyBehaviour->IsOwnerAlive(); }
    Engine::Routine SearchAndDestroy(GameCore::StopCondition stopCondition) override;

private:
    Engine::Ref<Behaviours::SearchAndDestroyBehaviour> _searchAndDestroyBehaviour;
};

class StayAndShootNodeActor : public Engine::Component, public GameCore::IStayAndShootNodeActor {
public:
    static void Describe(Engine::Fields<StayAndShootNodeActor>& fields);

    bool IsAlive() const override { return _stayAndShootBehaviour->IsOwnerAlive(); }
    /// The endless fight, until the condition holds or the unit dies.
    Engine::Routine StayAndShoot(GameCore::StopCondition stopCondition) override;

private:
    Engine::Ref<Behaviours::StayAndShootBehaviour> _stayAndShootBehaviour;
};

// Declares no `IsAlive`, unlike the other adapters that run a behaviour.
class KamikazeAttackActor : public Engine::Component, public GameCore::IKamikazeAttackActor {
public:
    static void Describe(Engine::Fields<KamikazeAttackActor>& fields);

    Engine::Routine Attack(Engine::Ref<Template::FightTargets::IFightTarget> enemy,
                           GameCore::StopCondition stopCondition) override;

private:
    Engine::Ref<Behaviours::KamikazeAttackBehaviour> _kamikazeAttackBehaviour;
};

// Runs nothing; it hands out the two list features so that the caller can change them itself.
class FightTargetSelectionNodeActor : public Engine::Component, public GameCore::IFightTargetSelectionNodeActor {
public:
    static void Describe(Engine::Fields<FightTargetSelectionNodeActor>& fields);

    // Returns the shared feature, not a copy of its contents, so changes made through it act on
    // the same object that this component refers to.
    Engine::Ref<Template::FightTargets::WhiteListFeature> WhiteList() const override { return _whiteList; }
    Engine::Ref<Template::FightTargets::BlackListFeature> BlackList() const override { return _blackList; }

private:
    Engine::Ref<Template::FightTargets::BlackListFeature> _blackList;
    Engine::Ref<Template::FightTargets::WhiteListFeature> _whiteList;
};

/// A vehicle that carries a passenger to drop.
class DropPassengerNodeActor_Transport : public Engine::Component, public GameCore::IDropPassengerNodeActor_Transport {
public:
    static void Describe(Engine::Fields<DropPassengerNodeActor_Transport>& fields);

    Engine::Ref<Engine::SceneObject> ActorObject() const override { return GetObject(); }
    // Defined in the .cpp file, because it calls into `Unit`, which is only forward declared here.
    bool IsAlive() const override;

private:
    // The transport has no behaviour to ask, so it refers to the unit itself.
    Engine::Ref<GameCore::Unit> _unit;
};

/// What a transport drops: its object is placed at the exit and switched on.
class DropPassengerNodeActorPassenger : public Engine::Component, public GameCore::IDropPassengerNodeActor_Passenger {
public:
    // Empty because the component has no fields of its own to load; object and transform come from
    // the component's base.
    static void Describe(Engine::Fields<DropPassengerNodeActorPassenger>&) {}

    Engine::Ref<Engine::SceneObject> ActorObject() const override { return GetObject(); }
    Engine::Ref<Engine::Transform> ActorTransform() const override { return GetTransform(); }
};

}  // namespace Velmora::UnitComponents

namespace Velmora::Behaviours {

/// Where a passenger gets on and off a transport: the drop waits for its door.
class PassengerBoardingPoint : public Engine::Component {
public:
    static void Describe(Engine::Fields<PassengerBoardingPoint>& fields);

    // Both positions are returned as they were loaded, without a check for an empty reference.
    Engine::Ref<Engine::Transform> EntryPosition() const { return _entryPosition; }
    Engine::Ref<Engine::Transform> ExitPosition() const { return _exitPosition; }

    /// Each takes 1 s of game time.
    Engine::Routine PlayOpen();
    Engine::Routine PlayClose();

    // Public and loadable, so a point can start out open. This class never writes it.
    bool IsOpened = false;

private:
    // One constant serves both directions, so opening and closing always take equally long.
    static constexpr float DoorSec = 1;  ///< s

    Engine::Ref<Engine::Transform> _entryPosition;
    Engine::Ref<Engine::Transform> _exitPosition;
};

}  // namespace Velmora::Behaviours
