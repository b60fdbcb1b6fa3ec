/*
 * Runs routines on one shared scene object, made when the stored reference is empty.
 */
#include "toolkit/routines/Coroutines.h"

using namespace Engine;

namespace Utils {

Ref<Coroutines> Coroutines::instance() {
    static Static<Ref<Coroutines>> host;
    if (!*host) {
        const auto object = SceneObject::Create("===[Coroutine Handler]===");
        object->SurviveSceneLoads();
        *host = object->Add<Coroutines>();
    }
    return *host;
}

RoutineHandle Coroutines::StartRoutine(Routine routine) {
    // The qualified name selects the base class's method; without it, this static one would call
    // itself endlessly.
    return instance()->Component::StartRoutine(std::move(routine));
}

}  // namespace Utils
