#pragma once

#include <optional>

#include "engine/scene/Component.h"
#include "game/GameTagsAndLayers.h"

namespace Vuroza::UnitComponents {

class Car;
class Tank;

/// Drives straight for one point; it knows nothing of routes.
class IMoveTowardsTarget {
public:
    virtual ~IMoveTowardsTarget() = default;

    virtual Engine::Ref<Engine::Transform> GetTransform() const = 0;

    /// Without one the vehicle stops and holds.
    virtual std::optional<Engine::Vector3> TargetPosition() const = 0;
    virtual void SetTargetPosition(std::optional<Engine::Vector3> position) = 0;

    /// True without a target.
    virtual bool IsDestinationReached() const = 0;
};

class MoveTowardsTargetBase : public Engine::Component, public IMoveTowardsTarget {
public:
    Engine::Ref<Engine::Transform> GetTransform() const override { return Component::GetTransform(); }
};

/// When a driver has arrived, when it reverses, and the two boxes with which it feels for obstacles.
class VehicleDrivingSettings {
public:
    static void Describe(Engine::Fields<VehicleDrivingSettings>& fields);

    float DestinationToleranceRadius() const { return _destinationToleranceRadius; }
    float ReverseWhenAngleToTarget() const { return _reverseWhenAngleToTarget; }
    float ReverseUntilAngleToTarget() const { return _reverseUntilAngleToTarget; }
    bool UseBumpers() const { return _useBumpers; }
    Engine::Vector3 FrontBumperCenterOffset() const { return _frontBumperCenterOffset; }
    Engine::Vector3 FrontBumperHalfExtents() const { return _frontBumperHalfExtents; }
    Engine::Vector3 RearBumperCenterOffset() const { return _rearBumperCenterOffset; }
    Engine::Vector3 RearBumperHalfExtents() const { return _rearBumperHalfExtents; }
    Engine::LayerMask BumperLayerMask() const { return _bumperLayerMask; }

private:
    float _destinationToleranceRadius = 1;  ///< m
    float _reverseWhenAngleToTarget = 100;  ///< degrees; cars only
    float _reverseUntilAngleToTarget = 30;  ///< degrees; cars only

    bool _useBumpers = true;
    Engine::Vector3 _frontBumperCenterOffset{0, 0.8f, 2.5f};  ///< m; the boxes must lie clear of hull and ground
    Engine::Vector3 _frontBumperHalfExtents{1, 0.1f, 0.1f};
    Engine::Vector3 _rearBumperCenterOffset{0, 0.8f, -2.5f};
    Engine::Vector3 _rearBumperHalfExtents{1, 0.1f, 0.1f};
    Engine::LayerMask _bumperLayerMask = GameCore::GameTagsAndLayers::ALL_LAYERS_WITHOUT_IGNORE_SENSORS;
};

/// What the drivers of cars and tanks share.
class VehicleDriving : public MoveTowardsTargetBase {
public:
    static void Describe(Engine::Fields<VehicleDriving>& fields);

    std::optional<Engine::Vector3> TargetPosition() const override { return _targetPosition; }
    void SetTargetPosition(std::optional<Engine::Vector3> position) override { _targetPosition = position; }
    bool IsDestinationReached() const override;

    bool TargetMovementDirectionIsForward() const { return !_isDoingReverse; }

protected:
    /// Degrees from the heading, positive to the right; 0 without a point.
    float AngleTo(const std::optional<Engine::Vector3>& point) const;
    bool IsFrontBlocked() const;
    bool IsRearBlocked() const;

    VehicleDrivingSettings _settings;
    bool _isDoingReverse = false;

private:
    void OnLateFrame() override;
    bool IsBlocked(Engine::Vector3 centerOffset, Engine::Vector3 halfExtents) const;
    void DrawBumper(Engine::Vector3 centerOffset, Engine::Vector3 halfExtents) const;

    bool _drawGizmos = false;
    std::optional<Engine::Vector3> _targetPosition;
};

/// Drives a `Car`. It backs away from obstacles, and round towards a target behind it.
class CarDriving : public VehicleDriving {
public:
    static void Describe(Engine::Fields<CarDriving>& fields);

private:
    void OnPhysicsStep() override;

    void ChooseDirection(float absAngle, bool isFrontBlocked, bool isRearBlocked);
    float Throttle(float absAngle) const;

    Engine::Ref<Car> _car;
    bool _isTurningForwards = false;  ///< towards a target behind it, having backed into something
};

/// Drives a `Tank`, and turns it on the spot once it stands.
class TankDriving : public VehicleDriving {
public:
    static void Describe(Engine::Fields<TankDriving>& fields);

    /// True without a point to face.
    bool IsFacingTarget() const;

    std::optional<Engine::Vector3> FaceWorldPosition;  ///< what the standing tank turns its front to
    float FaceDirectionToleranceDeg = 10;

private:
    void OnFrame() override;

    /// None: it brakes.
    std::optional<Engine::Vector2> ChooseInput();
    std::optional<Engine::Vector2> FacingInput() const;

    Engine::Ref<Tank> _tank;
};

}  // namespace Vuroza::UnitComponents
