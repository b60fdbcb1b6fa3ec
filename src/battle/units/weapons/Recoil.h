#pragma once

#include "engine/core/Curve.h"
#include "engine/scene/Component.h"

namespace Engine {
class Rigidbody;
}

namespace GameCore {

class GunController;

/// Answers each shot of a gun while it is enabled.
class ShotRecoil : public Engine::Component {
public:
    static void Describe(Engine::Fields<ShotRecoil>& fields);

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    virtual void OnShot() = 0;

    Engine::Ref<GunController> _gunController;
};

/// Slides a barrel back and lets it run home again.
class ShotBarrelRecoil : public ShotRecoil {
public:
    static void Describe(Engine::Fields<ShotBarrelRecoil>& fields);

protected:
    void OnStarted() override { _startPosition = _barrel->LocalPosition(); }

private:
    void OnShot() override { _targetPosition01 = 1; }
    void OnFrame() override;

    bool IsMovingIn() const { return _currentPosition01 < _targetPosition01; }
    Engine::Vector3 MaxRecoilPosition() const { return _startPosition + Engine::Back * _barrelRecoilOffset; }
    void SetCurrentPosition01(float position);

    Engine::Ref<Engine::Transform> _barrel;
    float _barrelRecoilOffset = 0.15f;  ///< m
    float _inMovementTimeSec = 0.05f;
    Engine::Curve _inMovementCurve = Engine::Curve::Linear(0, 0, 1, 1);
    float _outMovementTimeSec = 0.8f;
    Engine::Curve _outMovementCurve = Engine::Curve::Linear(0, 0, 1, 1);

    Engine::Vector3 _startPosition;
    float _currentPosition01 = 0;  ///< 0 is home
    float _targetPosition01 = 0;
};

/// Kicks a body.
class ShotPhysicsRecoil : public ShotRecoil {
public:
    static void Describe(Engine::Fields<ShotPhysicsRecoil>& fields);

private:
    void OnShot() override;

    Engine::Ref<Engine::Rigidbody> _applyForceToRigidbody;
    Engine::Ref<Engine::Transform> _recoilDirection;  ///< the kick goes along its forward, at its position
    float _recoilForce = 100;                         ///< N s
};

}  // namespace GameCore
