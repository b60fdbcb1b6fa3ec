#pragma once

#include "battle/units/UnitInterfaces.h"
#include "missions/events/GameEvents.h"

// What can start a link of a mission's script. A trigger whose target is not set never sends.

namespace GameCore {

class BaseUnit;
class IReachable;
class Condition;
class SceneTimer;
class Unit;
class ZoneCollider;
enum class ColliderInteractionType;

/// The base of the triggers that can be told to send only once.
class RepeatingTrigger : public GameTrigger {
public:
    static void Describe(Engine::Fields<RepeatingTrigger>& fields);

protected:
    void SendUnlessHandled(const EventArgsPtr& args = EventArgs::Empty());

private:
    bool handleOnce = false;
};

class UnitDestroyedTrigger : public GameTrigger {
public:
    static void Describe(Engine::Fields<UnitDestroyedTrigger>& fields);

    void Subscribe() override;
    void Unsubscribe() override;

private:
    void OnUnitDied(const Engine::Ref<BaseUnit>& died);

    Engine::Ref<BaseUnit> unit;
};

class UnitTakeDamageTrigger : public RepeatingTrigger {
public:
    static void Describe(Engine::Fields<UnitTakeDamageTrigger>& fields);

    void Subscribe() override;
    void Unsubscribe() override;

private:
    void OnUnitDamaged(const Engine::Ref<Unit>& damaged, const DamagePtr& damage);

    Engine::Ref<Unit> unit;
    bool onlyPlayerHit = false;
};

/// Sends when a unit's path walker reaches one point of its path.
class PointReachedTrigger : public RepeatingTrigger {
public:
    static void Describe(Engine::Fields<PointReachedTrigger>& fields);

    void Subscribe() override;
    void Unsubscribe() override;

    /// The walker of `unit`, or else of `unitWithReachable`; looked up once it is found. Logs an error when none is.
    Engine::Ref<IReachable> Component();

private:
    void OnPointReached(const Engine::Ref<Engine::Transform>& point);

    Engine::Ref<Unit> unit;
    Engine::Ref<Engine::SceneObject> unitWithReachable;
    Engine::Ref<IReachable> component;
    Engine::Ref<Engine::Transform> targetPoint;
};

/// The base of the two triggers that pass on a zone's reports of one direction.
class ZoneTrigger : public RepeatingTrigger {
public:
    static void Describe(Engine::Fields<ZoneTrigger>& fields);

    void Subscribe() override;
    void Unsubscribe() override;

private:
    virtual ColliderInteractionType Direction() const = 0;

    Engine::Ref<ZoneCollider> zone;
};

class UnitEnterZoneTrigger : public ZoneTrigger {
    ColliderInteractionType Direction() const override;
};

class UnitExitZoneTrigger : public ZoneTrigger {
    ColliderInteractionType Direction() const override;
};

/// Sends once, at the death that brings its count to the goal. It counts only while it is subscribed.
class KillCountTrigger : public GameTrigger {
public:
    static void Describe(Engine::Fields<KillCountTrigger>& fields);

    void Subscribe() override;
    void Unsubscribe() override;

    int Count = 0;

private:
    void OnUnitDied(const Engine::Ref<BaseUnit>& died);

    int goalCount = 1;
    Team team;
    bool onlyByPlayer = false;
};

class TimeElapsedTrigger : public GameTrigger {
public:
    static void Describe(Engine::Fields<TimeElapsedTrigger>& fields);

    void Subscribe() override;
    void Unsubscribe() override;

private:
    Engine::Ref<SceneTimer> timer;
};

class MissionConditionCompleteTrigger : public GameTrigger {
public:
    static void Describe(Engine::Fields<MissionConditionCompleteTrigger>& fields);

    void Subscribe() override;
    void Unsubscribe() override;

private:
    Engine::Ref<Condition> condition;
};

/// Passes on what a trigger component of the scene sends.
class CustomSceneEventTrigger : public RepeatingTrigger {
public:
    static void Describe(Engine::Fields<CustomSceneEventTrigger>& fields);

    void Subscribe() override;
    void Unsubscribe() override;

private:
    Engine::Ref<SceneEventTrigger> trigger;
};

}  // namespace GameCore
