#pragma once

#include "engine/scene/Object.h"

namespace Engine::Detail {

/// `caster(component)`, remembered for each run-time class and caster. A cast that fails across a deep hierarchy costs
/// hundreds of instructions, and a look-up asks it of every component that it passes; for one class the answer, and
/// where the cast object lies in the component, never change.
void* Cast(Component* component, Caster caster);

/// `dynamic_cast<T*>(component)` by way of `Cast`.
template <class T>
T* As(Component* component) {
    return static_cast<T*>(Cast(component, &CastTo<T>));
}

}  // namespace Engine::Detail
