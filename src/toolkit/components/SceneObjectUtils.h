#pragma once

#include "engine/scene/Component.h"

namespace Template::Tools {

/// Operations for bindings that switch its own object.
class SceneObjectUtils : public Engine::Component {
public:
    static void Describe(Engine::Fields<SceneObjectUtils>& fields);

    void ToggleActive();
    void SetInactive(bool value);
};

}  // namespace Template::Tools
