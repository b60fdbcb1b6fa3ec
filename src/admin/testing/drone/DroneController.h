#pragma once

#include <memory>

#include "engine/scene/Component.h"

namespace Engine {
class Joystick;
}

namespace Velmora::UI {
class Touchpad;
}

namespace Velmora::Admin {

/// Where the drone's controls come from.
class IDroneInput {
public:
    virtual ~IDroneInput() = default;

    virtual Engine::Vector2 LookDelta() const = 0;
    virtual Engine::Vector2 MovementDirection() const = 0;
    /// The drone uses its y.
    virtual Engine::Vector2 AltitudeDirection() const = 0;
};

/// The drone's touch controls, with the keyboard for movement while its stick is let go.
class DroneInput : public IDroneInput {
public:
    DroneInput(Engine::Ref<UI::Touchpad> lookJoystick, Engine::Ref<Engine::Joystick> movementJoystick,
               Engine::Ref<Engine::Joystick> altitudeJoystick);

    Engine::Vector2 LookDelta() const override;
    /// The stick as it comes; keys normalised, so that two at once still give a length of 1.
    Engine::Vector2 MovementDirection() const override;
    Engine::Vector2 AltitudeDirection() const override;

private:
    Engine::Ref<UI::Touchpad> _lookJoystick;
    Engine::Ref<Engine::Joystick> _movementJoystick;
    Engine::Ref<Engine::Joystick> _altitudeJoystick;
};

/// A camera that flies freely over the battle on real time, so that it keeps moving while the game is frozen. The drone
/// turns about the vertical; its child `_camera` tilts.
class DroneController : public Engine::Component {
public:
    static void Describe(Engine::Fields<DroneController>& fields);

    /// The drone does nothing until it has its input.
    void Init(std::shared_ptr<IDroneInput> droneInput) { input = std::move(droneInput); }
    /// Keeps the smoothing under way. A pitch above the horizon is read as the negative angle it is.
    void SetPositionAndRotation(Engine::Vector3 position, Engine::Quaternion rotation);

    static float DeltaTime();

    bool UseAcceleration() const { return useAcceleration; }
    void SetUseAcceleration(bool use) { useAcceleration = use; }
    bool MoveTowardsLook() const { return moveTowardsLook; }
    void SetMoveTowardsLook(bool move) { moveTowardsLook = move; }

    float VerticalRotation() const { return verticalRotation; }
    float HorizontalRotation() const { return horizontalRotation; }
    float CurrentForwardSpeed() const { return currentForwardSpeed; }

private:
    void OnFrame() override;
    void Rotate(float dt);
    void MoveOnPlane(float dt);
    void MoveTowardsLookDirection(float dt);
    void ApplyRotation();
    /// At the acceleration rate while pushed the way it already goes, else at the deceleration rate.
    float Ramp(float current, float target, float inputValue, float dt) const;

    Engine::Ref<Engine::Transform> _camera;
    float lookSensitivity = 1.0f;
    float verticalLookLimit = 85.0f;  ///< degrees, both ways
    bool invertY = false;
    float rotationSmoothTime = 0.1f;  ///< s
    float maxSpeed = 15.0f;           ///< m/s at full input
    float acceleration = 10.0f;       ///< m/s² while speeding up
    float deceleration = 20.0f;       ///< m/s² while slowing down or reversing
    float verticalSpeed = 10.0f;      ///< m/s at full input
    bool useAcceleration = false;
    bool moveTowardsLook = false;

    std::shared_ptr<IDroneInput> input;
    float verticalRotation = 0.0f;    ///< degrees
    float horizontalRotation = 0.0f;  ///< degrees
    float rotationVelocityY = 0.0f;
    float rotationVelocityX = 0.0f;
    float currentForwardSpeed = 0.0f;
    float currentStrafeSpeed = 0.0f;
    float currentVerticalSpeed = 0.0f;
    Engine::Vector3 lastMoveDirection;
    Engine::Vector2 rotationInputSmooth;
    Engine::Vector2 rotationInputVelocity;
};

/// Hands the drone its touch controls, and puts it 2 m above the player's gun.
class DroneSetup : public Engine::Component {
public:
    static void Describe(Engine::Fields<DroneSetup>& fields);

    const Engine::Ref<DroneController>& Drone() const { return _drone; }

protected:
    void OnCreated() override;

private:
    Engine::Ref<DroneController> _drone;
    Engine::Ref<UI::Touchpad> _lookJoystick;
    Engine::Ref<Engine::Joystick> _movementJoystick;
    Engine::Ref<Engine::Joystick> _altitudeJoystick;
};

}  // namespace Velmora::Admin
