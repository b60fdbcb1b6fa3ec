#pragma once

#include "battle/units/movement/PathfindingMovement.h"

namespace GameCore {

class IMovementController {
public:
    virtual ~IMovementController() = default;

    /// m; nearer than this it has arrived.
    virtual float Radius() const = 0;
};

class MovementControllerBase : public ::Vuroza::UnitComponents::PathfindingMovementBase,
                               public IMovementController,
                               public IDeathable,
                               public IReviveable {};

/// A movement that heads straight for its target, at speeds that other components can scale.
class MovementController : public MovementControllerBase {
public:
    static void Describe(Engine::Fields<MovementController>& fields);

    Engine::Ref<Engine::Transform> Target() const override { return _target; }
    void SetTarget(const Engine::Ref<Engine::Transform>& target) override { _target = target; }
    bool IsDestinationReached() const override;
    /// Throws: it knows of no obstacles.
    bool IsDestinationObstructed() const override;
    float Radius() const override { return _radius; }

    void Death() override { SetEnabled(false); }
    void Revive() override { SetEnabled(true); }

    /// The passing factor times the lasting one; the setters set the passing one.
    float SpeedMultiplier() const { return _speedMultiplier * BaseSpeedMultiplier; }
    void SetSpeedMultiplier(float multiplier) { _speedMultiplier = multiplier; }
    float RotationSpeedMultiplier() const { return _rotationSpeedMultiplier * BaseRotationSpeedMultiplier; }
    void SetRotationSpeedMultiplier(float multiplier) { _rotationSpeedMultiplier = multiplier; }

    /// Holds the passing speed factor for that many seconds, then puts it back to 1.
    void AffectSpeedMultiplierByTime(float multiplier, float time);

    /// In its own space; forward unless it may move backwards.
    Engine::Vector3 MovementDirection() const { return AllowBackwardsMoving ? movementDirection : Engine::Forward; }
    void SetMovementDirection(Engine::Vector3 direction) { movementDirection = direction; }
    virtual Engine::Vector3 CurrentForward() const { return GetTransform()->Rotation() * MovementDirection(); }
    virtual bool IsMoving() const = 0;

    void SetCurrentAngleChangingDirectionToDefault() { CurrentAngleChangingDirection = DefaultAngleChangingDirection; }

    float BaseSpeedMultiplier = 1;  ///< the lasting factors
    float BaseRotationSpeedMultiplier = 1;
    bool AllowBackwardsMoving = false;
    float DefaultAngleChangingDirection = 100;  ///< degrees to the target from which it would rather reverse
    float CurrentAngleChangingDirection = 0;
    bool StopEngine = false;

protected:
    void OnCreated() override { SetCurrentAngleChangingDirectionToDefault(); }

private:
    void OnLateFrame() override;
    Engine::Routine HoldSpeedMultiplier(float multiplier, float time);

    Engine::Ref<Engine::Transform> _target;
    float _radius = 1;  ///< m
    float _speedMultiplier = 1;
    float _rotationSpeedMultiplier = 1;
    Engine::Vector3 movementDirection = Engine::Forward;
};

}  // namespace GameCore
