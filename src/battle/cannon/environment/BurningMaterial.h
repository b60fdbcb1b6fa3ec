#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/scene/Component.h"

namespace Engine {

class Renderer;

}  // namespace Engine

namespace GameCore {

/// The glow of a fire on a wreck's meshes, about a point of its own.
class BurningMaterial : public Engine::Component {
public:
    static void Describe(Engine::Fields<BurningMaterial>& fields);

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnLateFrame() override;

private:
    void ApplyFire();

    std::vector<Engine::Ref<Engine::Renderer>> _renderers;
    Engine::Vector3 _firePositionLocalSpace;
    Engine::Color _fireColor{1, 93.0f / 255, 0, 1};
    float _fireRadius = 2;  ///< m
    float _fireTimeScale = 30;
    float _fireFlickerAmplitudeMultiplier = 1.1f;
    bool _drawGizmos = false;
    Engine::Color _gizmosColor{1, 93.0f / 255, 0, 1};
};

}  // namespace GameCore
