#pragma once

#include "missions/events/Triggers.h"
#include "toolkit/timers/Timer.h"

namespace GameCore {

/// A component that holds one trigger of a fixed kind: `OnKillCount: {trigger: {goalCount: 3, team: {id: 2}}}`.
template <class Kind>
class SceneTriggerOf : public SceneEventTrigger {
public:
    static void Describe(Engine::Fields<SceneTriggerOf>& fields);

    GameTrigger* Trigger() override { return &trigger; }

private:
    Kind trigger;
};

using OnColliderEnter = SceneTriggerOf<UnitEnterZoneTrigger>;
using OnColliderExit = SceneTriggerOf<UnitExitZoneTrigger>;
using OnKillCount = SceneTriggerOf<KillCountTrigger>;
using OnPointReached = SceneTriggerOf<PointReachedTrigger>;
using OnUnitDestroyed = SceneTriggerOf<UnitDestroyedTrigger>;
using OnUnitTakeDamage = SceneTriggerOf<UnitTakeDamageTrigger>;

/// Counts down when it is enabled or, if it has a start trigger, each time that this sends. Countdowns overlap.
class SceneTimer : public Engine::Component {
public:
    static void Describe(Engine::Fields<SceneTimer>& fields);

    void StartTimer();

    Engine::Event<EventArgsPtr> OnTimerElapsed;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    Engine::Routine CountDown();

    Timer timer;
    Engine::Ref<SceneEventTrigger> startTrigger;
};

/// Beside a `ZoneCollider`: tells the units that it reports that they have no room to manoeuvre.
class TightSpace : public Engine::Component {
protected:
    void OnEnabled() override;
    void OnDisabled() override;
};

}  // namespace GameCore
