#pragma once

#include "engine/core/Color.h"
#include "engine/scene/Component.h"

namespace Engine {

class ParticleSystem;

}  // namespace Engine

namespace GameCore {

/// Fades a flat particle effect out as the camera comes to see it edge-on, where it would show as a thin streak.
class EffectDisableWhenAngle : public Engine::Component {
public:
    static void Describe(Engine::Fields<EffectDisableWhenAngle>& fields);

    /// 0 fully shown, 1 gone, for a camera in `toCamera` from the effect facing `facing`; only the horizontal angle
    /// counts.
    static float FadeAt(Engine::Vector3 facing, Engine::Vector3 toCamera, float angle, float smoothAngle,
                        bool stretchedAlongZ);

protected:
    void OnCreated() override;
    void OnFrame() override;

private:
    /// The directions from which it is fully shown.
    void DrawVisibleEdges() const;

    Engine::Ref<Engine::ParticleSystem> _target;
    float _angle = 60;                    ///< degrees of the view off the sprite's face at which it is gone
    float _alphaSmoothAngle = 30;         ///< degrees before that over which it fades
    bool _spriteStretchedAlongZ = false;  ///< the sprite lies along its object's z rather than across it
    Engine::Color _defaultColor;
    bool _drawGizmos = false;
    Engine::Color _gizmosColor{1, 1, 1, 1};
};

}  // namespace GameCore
