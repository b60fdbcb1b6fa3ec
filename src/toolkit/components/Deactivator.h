#pragma once

#include "engine/scene/Component.h"

namespace GameCore {

/// Deactivates its object some time after each enabling.
class Deactivator : public Engine::Component {
public:
    static void Describe(Engine::Fields<Deactivator>& fields);

    float delay = 0.0f;  ///< s

protected:
    void OnEnabled() override { StartRoutine(Deactivate()); }

private:
    Engine::Routine Deactivate();
};

/// Disables a component some time after each enabling.
class ComponentDisabler : public Engine::Component {
public:
    static void Describe(Engine::Fields<ComponentDisabler>& fields);

    Engine::Ref<Engine::Component> component;
    float time = 0.0f;  ///< s

protected:
    void OnEnabled() override { StartRoutine(Disable()); }

private:
    Engine::Routine Disable();
};

}  // namespace GameCore
