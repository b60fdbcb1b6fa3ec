#pragma once

#include <vector>

#include "engine/render/Environment.h"
#include "engine/scene/Component.h"

namespace Engine {
class ParticleSystem;
class Renderer;
class Rigidbody;
class Terrain;
}  // namespace Engine

// Small components that dress the battlefield. Each works on its own and keeps nothing beyond its object.

namespace GameCore {

/// The two looks of the battlefield: a clear or a rainy sky, with the terrain tinted to match. A scene that has it is
/// rainy from the start.
class WeatherController : public Engine::Component {
public:
    static void Describe(Engine::Fields<WeatherController>& fields);

    /// Every terrain of the scene, and the scene's sky.
    void SetRainy(bool enable);

protected:
    void OnStarted() override { SetRainy(true); }

private:
    Engine::Sky _clearSkybox;
    Engine::Sky _rainySkybox;
    Engine::Color _clearTerrainMaterial;  ///< the terrain's tint
    Engine::Color _rainyTerrainMaterial{0.78f, 0.8f, 0.82f};
};

/// Turns the sky's clouds slowly, and puts them back when it goes.
class RotateSkybox : public Engine::Component {
public:
    static void Describe(Engine::Fields<RotateSkybox>& fields);

protected:
    void OnStarted() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    float _rotateDegPerSec = 0.5f;
    float _defaultRotation = 0;  ///< degrees, as the sky stood at the start
};

/// Draws the terrain's fine detail farther while the gun is zoomed in, so that a far target's ground is not bare.
class TerrainBasemapDistanceWhenAiming : public Engine::Component {
public:
    static void Describe(Engine::Fields<TerrainBasemapDistanceWhenAiming>& fields);

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void OnZoomView();
    void OnNormalView();
    Engine::Ref<Engine::Terrain> GetTerrain() const;

    Engine::Ref<Engine::Terrain> _terrain;      ///< the scene's own when none is given
    float _addBasemapDistanceWhenAiming = 500;  ///< m
    bool _isBasemapAdjusted = false;
};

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

/// Runs a vehicle's dust or exhaust only while it moves.
class VehicleMovementVFX : public Engine::Component {
public:
    static void Describe(Engine::Fields<VehicleMovementVFX>& fields);

protected:
    void OnPhysicsStep() override;

private:
    Engine::Ref<Engine::Rigidbody> _ridigbody;
    Engine::Ref<Engine::ParticleSystem> _particles;
};

/// Lets a piece thrown off a dead unit lie for a while, then sinks it into the ground and takes it away.
class GraveRigidbody : public Engine::Component {
public:
    static void Describe(Engine::Fields<GraveRigidbody>& fields);

protected:
    void OnEnabled() override;

private:
    float delay = 8;         ///< s
    float hideDuration = 3;  ///< s
    float hideHeight = 2;    ///< m
};

}  // namespace GameCore
