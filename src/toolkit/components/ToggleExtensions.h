#pragma once

#include "engine/content/Bindings.h"
#include "engine/scene/Component.h"

namespace Engine {
class Toggle;
}  // namespace Engine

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

}  // namespace Template::Tools
