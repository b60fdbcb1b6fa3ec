/*
 * Puts triggers and a timer into the scene as components, and marks the units in tight zones. What
 * a component listens to once enabled, it lets go of when disabled. A timer's countdown runs as a
 * routine and ends by raising `OnTimerElapsed`.
 */
#include "missions/events/SceneTriggers.h"

#include "battle/units/Unit.h"
#include "engine/content/Fields.h"
#include "missions/events/ZoneCollider.h"

namespace GameCore {

using namespace Engine;

// The body is visible in this file only, so a new kind has to be registered here as well, where it
// can be instantiated.
template <class Kind>
void SceneTriggerOf<Kind>::Describe(Fields<SceneTriggerOf>& fields) {
    fields.Required("trigger", &SceneTriggerOf::trigger);
}

REGISTER_TYPE(OnColliderEnter, SceneEventTrigger);
REGISTER_TYPE(OnColliderExit, SceneEventTrigger);
REGISTER_TYPE(OnKillCount, SceneEventTrigger);
REGISTER_TYPE(OnPointReached, SceneEventTrigger);
REGISTER_TYPE(OnUnitDestroyed, SceneEventTrigger);
REGISTER_TYPE(OnUnitTakeDamage, SceneEventTrigger);

REGISTER_TYPE(SceneTimer, Component);

void SceneTimer::Describe(Fields<SceneTimer>& fields) {
    fields.Required("timer", &SceneTimer::timer)
        .Add("startTrigger", &SceneTimer::startTrigger)
        .Operation("StartTimer", &SceneTimer::StartTimer);
}

void SceneTimer::OnEnabled() {
    if (startTrigger) {
        startTrigger->OnSend.Subscribe(this, &SceneTimer::StartTimer);
    } else {
        StartTimer();
    }
}

void SceneTimer::OnDisabled() { Unsubscribe(startTrigger, &SceneEventTrigger::OnSend, this, &SceneTimer::StartTimer); }

void SceneTimer::StartTimer() { StartRoutine(CountDown()); }

Routine SceneTimer::CountDown() {
    // Runs a copy, so overlapping countdowns do not share their progress.
    const Timer countdown = Timer(timer).Run();
    // At least one frame passes before the event, even if the timer is complete at once.
    do {
        co_await NextFrame;
    } while (!countdown.IsComplete());
    OnTimerElapsed.Raise(EventArgs::Empty());
}

REGISTER_TYPE(TightSpace, Component);

void TightSpace::OnEnabled() {
    Get<ZoneCollider>()->OnTriggerInteraction.Subscribe(this, [](const auto& args) {
        args->Unit->InTightSpace = args->TriggerType == ColliderInteractionType::OnEnter;
    });
}

void TightSpace::OnDisabled() {
    if (const auto zone = Get<ZoneCollider>()) zone->OnTriggerInteraction.UnsubscribeAll(this);
}

}  // namespace GameCore
