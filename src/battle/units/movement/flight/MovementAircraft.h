#pragma once

#include "battle/units/movement/flight/MovementController.h"

namespace GameCore {

class UnitMovementConfig;

/// Flies to its target and banks into the turns. It glides down to a target that lies on the terrain, touches down when
/// the next one does too, and takes off again for one in the air. Without a target it does not move at all.
class MovementAircraft : public MovementController {
public:
    static void Describe(Engine::Fields<MovementAircraft>& fields);

    float Radius() const override { return 3; }
    /// Both throw: an aircraft has only its `Radius`.
    float DestinationToleranceRadius() const override;
    void SetDestinationToleranceRadius(float radius) override;

    Engine::Vector3 CurrentForward() const override;
    bool IsMoving() const override { return true; }

    /// On the ground its body is under physics; in the air it is kinematic.
    bool IsOnGround() const { return _isOnGround; }
    void SetIsOnGround(bool isOnGround);

    Engine::Ref<Engine::Rigidbody> CurrentRigidbody();

    /// These two are raised just before the change.
    Engine::Event<> OnTakeoff;
    Engine::Event<> OnLanded;
    /// It has begun its approach.
    Engine::Event<> OnStartLanding;

protected:
    void OnCreated() override;
    void OnStarted() override;

private:
    void OnFrame() override;

    void TakeStartingState();
    void CheckTarget();
    void SkyMovement();
    void SkyRotation();
    void LandMovement();
    void LandRotation();
    /// Degrees, positive to the right.
    float HeadingError() const;

    Engine::Ref<UnitMovementConfig> flyMovementConfig;
    Engine::Ref<UnitMovementConfig> landMovementConfig;
    Engine::Ref<Engine::Transform> landForward;  ///< its forward is the aircraft's on the ground
    float movingAngle = 90;                      ///< degrees; for a target further round it turns on the spot

    float currentScrewAngle = 0;  ///< degrees of bank
    float currentSpeed = 0;       ///< m/s
    Engine::Ref<Engine::Transform> _currentTarget;
    bool _previousTargetWasInAir = false;
    bool _isOnGround = false;
    Engine::Ref<Engine::Rigidbody> _rigidbody;
};

}  // namespace GameCore
