#pragma once

#include <optional>

#include "engine/scene/Component.h"
#include "toolkit/maths/Scope.h"

namespace GameCore {

/// A mount that turns a muzzle towards a target, plus an offset in world space.
class Tower : public Engine::Component {
public:
    virtual Engine::Ref<Engine::Transform> Muzzle() const = 0;

    /// One frame's turn; without a target, back to the front.
    virtual void FocusOn(const Engine::Ref<Engine::Transform>& target, Engine::Vector3 offset) = 0;
    /// False without a target.
    virtual bool CheckFocus(const Engine::Ref<Engine::Transform>& target, Engine::Vector3 offset) const = 0;
};

/// A turret: its object turns on its parent, and the muzzle pitches in it.
class TankTower : public Tower {
public:
    static void Describe(Engine::Fields<TankTower>& fields);

    Engine::Ref<Engine::Transform> Muzzle() const override { return _muzzle; }
    void FocusOn(const Engine::Ref<Engine::Transform>& target, Engine::Vector3 offset) override;
    bool CheckFocus(const Engine::Ref<Engine::Transform>& target, Engine::Vector3 offset) const override;

    /// One frame's turn towards a local angle, kept within the limits; a positive pitch is downwards. True once it is
    /// within the tolerance, which by default is the focus threshold.
    bool RotateTowardsAngle(float targetLocalAngleDeg, std::optional<float> maxAllowedDeltaDeg = {});
    bool RotateMuzzleTowardsAngle(float targetLocalAngleDeg, std::optional<float> maxAllowedDeltaDeg = {});

    void ResetRotation() { GetTransform()->SetLocalRotation(Engine::Identity); }

    Scope MuzzleScope() const { return muzzleScope; }

    Scope TowerScope{-180, 180};  ///< degrees of yaw; keep it symmetric, or it is cut down to what is
    float TowerSpeed = 0;         ///< degrees a second
    float MuzzleSpeed = 0;        ///< degrees a second

private:
    Engine::Ref<Engine::Transform> _muzzle;
    Scope muzzleScope;         ///< degrees of elevation, up positive
    bool fixedTower = false;   ///< only the muzzle moves
    float focusThreshold = 5;  ///< degrees off the target at which it counts as aimed
};

/// A mount that only turns.
class RocketTower : public Engine::Component {
public:
    static void Describe(Engine::Fields<RocketTower>& fields);

    /// One frame's turn; without a target, back to the front.
    void FocusOn(const Engine::Ref<Engine::Transform>& target);
    bool CheckFocus(const Engine::Ref<Engine::Transform>& target) const;

private:
    float towerSpeed = 0;      ///< degrees a second
    float focusThreshold = 1;  ///< degrees
};

}  // namespace GameCore
