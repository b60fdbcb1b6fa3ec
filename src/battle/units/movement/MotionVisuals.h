#pragma once

#include <vector>

#include "battle/units/movement/driving/Wheel.h"

namespace Engine {
class ParticleSystem;
class Renderer;
class Rigidbody;
}  // namespace Engine

namespace GameCore {

/// One side of a tracked vehicle as it is seen: links that slide and road wheels that spin.
struct TrackView {
    /// Slides the links by `travel` times `offsetPerTravel`, and spins the wheels about their x axes.
    void Run(float travel, Engine::Vector2 offsetPerTravel, float wheelDegrees);

    Engine::Ref<Engine::Renderer> track;
    std::vector<Engine::Ref<Engine::Transform>> wheels;
    float travelled = 0;
};

/// Runs the tracks by the motion of the body, for a vehicle without wheel colliders. In content:
/// `BodyTrackAnimation`.
class TrackAnimation : public Engine::Component {
public:
    static void Describe(Engine::Fields<TrackAnimation>& fields);

protected:
    void OnCreated() override;

private:
    void OnFrame() override;
    void Run(TrackView& side, float rate) const;

    Engine::Ref<Engine::Rigidbody> _rigidBody;
    Engine::Ref<Engine::Renderer> _trackL;
    Engine::Ref<Engine::Renderer> _trackR;
    std::vector<Engine::Ref<Engine::Transform>> _wheelsL;
    std::vector<Engine::Ref<Engine::Transform>> _wheelsR;
    float _speedKoef = 1;  ///< scales the links' speed
    float _wheelKoef = 1;  ///< scales the wheels'
    bool _wheelReverseAnimation = false;
    Engine::Vector2 _trackTextureOffset{1, 0};

    TrackView _left;
    TrackView _right;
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

        Engine::Ref<Engine::Transform> Transform;
        Engine::Vector3 RotateFromEuler;  ///< local, at full left
        Engine::Vector3 RotateToEuler;    ///< at full right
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
    void Run(GameCore::TrackView& side, const std::vector<GameCore::Wheel>& models) const;

    std::vector<GameCore::Wheel> _leftWheelsModels;
    std::vector<Engine::Ref<Engine::Transform>> _leftWheelsViews;
    Engine::Ref<Engine::Renderer> _leftTrack;
    std::vector<GameCore::Wheel> _rightWheelsModels;
    std::vector<Engine::Ref<Engine::Transform>> _rightWheelsViews;
    Engine::Ref<Engine::Renderer> _rightTrack;
    Engine::Vector2 _trackTextureOffset{1, 0};  ///< for each metre of travel

    GameCore::TrackView _left;
    GameCore::TrackView _right;
    float _averageRadius = 0;  ///< m
};

}  // namespace Vuroza::UnitComponents
