#pragma once

#include "engine/scene/Component.h"

namespace Template::Tools {

/// Hides its object unless admin controls were switched on before it was created.
class UIAdminControl : public Engine::Component {
public:
    static inline Engine::Static<bool> Enabled;

protected:
    void OnCreated() override;
};

}  // namespace Template::Tools
