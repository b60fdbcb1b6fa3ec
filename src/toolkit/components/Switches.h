#pragma once

#include "engine/content/Bindings.h"
#include "engine/scene/Component.h"

namespace Engine {
class Toggle;
}

namespace Template::Tools {

/// Lets content bind operations to a toggle's being switched on, and to the opposite of its state.
class ToggleExtensions : public Engine::Component {
public:
    static void Describe(Engine::Fields<ToggleExtensions>& fields);

    void OnToggleValueChanged(bool isEnabled);

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    Engine::Ref<Engine::Toggle> _toggle;
    Engine::Bindings OnToggleEnabled;
    Engine::Bindings InvertToggle;  ///< `with: value` gets true when the toggle goes off
};

/// Operations for bindings that switch its own object.
class SceneObjectUtils : public Engine::Component {
public:
    static void Describe(Engine::Fields<SceneObjectUtils>& fields);

    void ToggleActive();
    void SetInactive(bool value);
};

}  // namespace Template::Tools
