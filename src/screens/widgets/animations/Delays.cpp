/*
 * Runs an action after a wait, as a routine whose handle the component keeps, and lets content
 * author the same as an event with its own delay.
 */
#include "screens/widgets/animations/Delays.h"

#include "engine/content/Fields.h"

using namespace Engine;

namespace GameCore {
namespace {

Routine CallAfter(float seconds, std::function<void()> action) {
    co_await Seconds(seconds);
    // Calling an empty std::function would throw.
    if (action) action();
}

}  // namespace

REGISTER_TYPE(DelayedAction, Component);
REGISTER_TYPE(DelayedEvent, DelayedAction);

void DelayedAction::Execute(std::function<void()> action, float delay) {
    routine = StartRoutine(CallAfter(delay, std::move(action)));
}

void DelayedEvent::Describe(Fields<DelayedEvent>& fields) {
    fields.Add("delayedEvent", &DelayedEvent::delayedEvent)
        .Add("delay", &DelayedEvent::delay)
        .Operation("Execute", &DelayedEvent::Execute)
        .Operation("Stop", &DelayedEvent::Stop);
}

void DelayedEvent::Execute() {
    // The delay is read now, the bindings when the wait ends.
    DelayedAction::Execute([this] { delayedEvent.Invoke(); }, delay);
}

}  // namespace GameCore
