#pragma once

#include "engine/scene/Component.h"

namespace GameCore {

/// Marks an object that is for testers only: in production it switches itself off.
class AdminElement : public Engine::Component {
protected:
    void OnCreated() override;
};

}  // namespace GameCore
