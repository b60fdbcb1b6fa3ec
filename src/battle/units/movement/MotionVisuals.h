#pragma once

#include <vector>

#include "battle/units/movement/driving/Wheel.h"

namespace Engine {
class ParticleSystem;
class Renderer;
class Rigidbody;
}  // namespace Engine

namespace GameCore {

/// Moves one side of a tracked vehicle as it is seen: adds `travel` to `offset`, slides the links of `track` to
/// `offsetPerTravel` times it, and spins the road wheels about their x axes by `wheelDegrees`.
void RunTrack(const Engine::Ref<Engine::Renderer>& track, float& offset, float travel, Engine::Vector2 offsetPerTravel,
              const std::vector<Engine::Ref<Engine::Transform>>& wheels, float wheelDegrees);

/// Runs the tracks by the motion of the body, for a vehicle without wheel colliders. In content:
/// `BodyTrackAnimation`.
class TrackAnimation : public Engine::Component {
public:
    static void Describe(Engine::Fields<TrackAnimation>& fields);

private:
    void OnFrame() override;

    Engine::Ref<Engine::Rigidbody> rigidBody;
    Engine::Ref<Engine::Renderer> trackL;
    Engine::Ref<Engine::Renderer> trackR;
    std::vector<Engine::Ref<Engine::Transform>> wheelsR;
    std::vector<Engine::Ref<Engine::Transform>> wheelsL;
    float speedKoef = 1;  ///< scales the links' speed
    float wheelKoef = 1;  ///< scales the wheels', in degrees
    bool wheelReverseAnimation = false;
    Engine::Vector2 trackTextureOffset{1, 0};

    float trackOffsetR = 0;
    float trackOffsetL = 0;
};

/// Throws spray off both sides of a ship while it sails ahead at its water line.
class ShipSailWaterEffect : public Engine::Component {
public:
    static void Describe(Engine::Fields<ShipSailWaterEffect>& fields);

protected:
    void OnStarted() override;

private:
    void OnFrame() override;

    std::vector<Engine::Ref<Engine::ParticleSystem>> _waterFXObjects;  ///< of one side; the other gets mirror images
    float _levelRange = 0.65f;                                         ///< m above and below the water line

    float _normalLevel = 0;  ///< m
    std::vector<Engine::Ref<Engine::ParticleSystem>> _effectsList;
    Engine::Ref<Engine::Rigidbody> _body;
    bool _particlesActive = false;
};

}  // namespace GameCore

namespace Vuroza::UnitComponents {

class Drivable;

/// Turns parts, such as a handlebar, with the steering.
class SteeringAnimation : public Engine::Component {
public:
    struct TurnSettings {
        static void Describe(Engine::Fields<TurnSettings>& fields);

        const Engine::Ref<Engine::Transform>& Transform() const { return _transformToTurn; }
        Engine::Vector3 RotateFromEuler() const { return _rotateFromEulerLocal; }
        Engine::Vector3 RotateToEuler() const { return _rotateToEulerLocal; }

        Engine::Ref<Engine::Transform> _transformToTurn;
        Engine::Vector3 _rotateFromEulerLocal;  ///< local, at full left
        Engine::Vector3 _rotateToEulerLocal;    ///< at full right
    };

    static void Describe(Engine::Fields<SteeringAnimation>& fields);

private:
    void OnFrame() override;

    Engine::Ref<Drivable> _drivable;
    std::vector<TurnSettings> _transformsToTurn;
};

/// Runs each track at the speed of its wheel colliders.
class TrackAnimation : public Engine::Component {
public:
    static void Describe(Engine::Fields<TrackAnimation>& fields);

protected:
    void OnCreated() override;

private:
    void OnFrame() override;
    /// The metres that the wheels of one side roll this frame.
    float Travel(const std::vector<GameCore::Wheel>& models) const;

    std::vector<GameCore::Wheel> _leftWheelsModels;
    std::vector<Engine::Ref<Engine::Transform>> _leftWheelsViews;
    Engine::Ref<Engine::Renderer> _leftTrack;
    std::vector<GameCore::Wheel> _rightWheelsModels;
    std::vector<Engine::Ref<Engine::Transform>> _rightWheelsViews;
    Engine::Ref<Engine::Renderer> _rightTrack;
    Engine::Vector2 trackTextureOffset{1, 0};  ///< for each metre of travel

    float _leftTrackTextureOffset = 0;     ///< m travelled
    float _rightTrackTextureOffset = 0;    ///< m
    float _averageRadius = 0;              ///< m, of the left wheels
    float _trackMovementToWheelAngle = 0;  ///< degrees a metre
};

}  // namespace Vuroza::UnitComponents
