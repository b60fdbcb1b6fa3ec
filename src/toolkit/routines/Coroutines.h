#pragma once

#include "engine/scene/Component.h"

namespace Utils {

/// A host for routines that belong to no scene. It is made on first use and survives scene loads.
class Coroutines : public Engine::Component {
public:
    static Engine::Ref<Coroutines> instance();

    static Engine::RoutineHandle StartRoutine(Engine::Routine routine);
    static void StopRoutine(const Engine::RoutineHandle& handle) { handle.Stop(); }

    static Engine::Delay GetWait(float seconds) { return Engine::Seconds(seconds); }
    static Engine::Delay GetWaitRealtime(float seconds) { return Engine::RealSeconds(seconds); }
};

}  // namespace Utils
