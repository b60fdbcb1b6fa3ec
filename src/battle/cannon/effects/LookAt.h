#pragma once

#include "engine/scene/Component.h"

namespace GameCore {

/// Keeps its object facing one direction of the world, however its parents turn.
class LookAt : public Engine::Component {
public:
    static void Describe(Engine::Fields<LookAt>& fields);

protected:
    void OnLateFrame() override;

private:
    Engine::Vector3 lookAt = Engine::Forward;
};

}  // namespace GameCore
