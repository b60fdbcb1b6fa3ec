#pragma once

#include "engine/core/Static.h"
#include "engine/scene/Component.h"

namespace GameCore {

/// Marks where a screen wants the hangar's toasts while it is the main layer's top screen, where their usual place
/// would cover its own panels. Its rectangle becomes the toasts' place.
class ToastPlace : public Engine::Component {
public:
    static void Describe(Engine::Fields<ToastPlace>& fields);

    /// That of the screen on top, or none.
    static Engine::Ref<ToastPlace> Current();

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    static inline Engine::Static<std::vector<Engine::Ref<ToastPlace>>> Shown;
};

}  // namespace GameCore
