#pragma once

#include "engine/content/Bindings.h"
#include "engine/scene/Component.h"

namespace GameCore {

/// Calls something after a delay on the scaled clock.
class DelayedAction : public Engine::Component {
public:
    /// Does not stop an earlier call.
    void Execute(std::function<void()> action, float delay);
    /// Cancels the last call only.
    void Stop() { routine.Stop(); }

private:
    Engine::RoutineHandle routine;
};

/// The same, with an authored delay and authored bindings.
class DelayedEvent : public DelayedAction {
public:
    static void Describe(Engine::Fields<DelayedEvent>& fields);

    void Execute();

private:
    Engine::Bindings delayedEvent;
    float delay = 0.0f;  ///< s
};

}  // namespace GameCore
