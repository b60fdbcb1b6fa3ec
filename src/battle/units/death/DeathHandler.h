#pragma once

#include <vector>

#include "battle/units/UnitInterfaces.h"
#include "engine/core/Curve.h"
#include "engine/scene/Component.h"

namespace Engine {
class Renderer;
class Rigidbody;
class Tween;
class TweenSequence;
}  // namespace Engine

namespace GameCore {

/// Swaps a unit's model for its wreck. A revival swaps it back, but undoes nothing that the kinds below add.
class DeathHandler : public Engine::Component, public IDeathable, public IReviveable {
public:
    static void Describe(Engine::Fields<DeathHandler>& fields);

    void Death() override { ShowWreck(true); }
    void Revive() override { ShowWreck(false); }

protected:
    void OnCreated() override;

    Engine::Ref<Engine::SceneObject> wreckage;

private:
    void ShowWreck(bool isDead);

    std::vector<Engine::Ref<Engine::SceneObject>> forDisable;  ///< shown while it lives
    std::vector<Engine::Ref<Engine::SceneObject>> forEnable;   ///< shown once it is dead
    std::vector<Engine::Ref<Engine::Renderer>> disableRenderers;
};

/// A wreck that falls out of the sky.
class AircraftDeathHandler : public DeathHandler {
public:
    void Death() override;
};

/// A wreck that stands still for a while, and then sinks into the ground.
class VehicleDeathHandler : public DeathHandler {
public:
    static void Describe(Engine::Fields<VehicleDeathHandler>& fields);

    void Death() override;

protected:
    void HoldStill();
    Engine::Tween Sink(const Engine::Ref<Engine::SceneMember>& part) const;
    void HideParent();

    float hideDelay = 0;  ///< s

private:
    Engine::Ref<Engine::SceneObject> parent;  ///< switched off at the end
    float hideHeight = 0;                     ///< m
    float hideDuration = 0;                   ///< s
};

/// A wreck whose turret can be blown off.
class TurretDeathHandler : public VehicleDeathHandler {
public:
    static void Describe(Engine::Fields<TurretDeathHandler>& fields);

    void Death() override = 0;

protected:
    void AlignWreckedTower();
    void BlowTowerOff();
    void FreezeTower();
    void DisableColliders();
    /// Sinks the wreck and the turret a moment after the delay.
    void InsertSinking(const Engine::TweenSequence& sequence) const;

    Engine::Ref<Engine::Rigidbody> wreckedTower;  ///< kinematic until it flies

private:
    std::vector<Engine::Ref<Engine::Collider>> colliders;
    Engine::Ref<Engine::Transform> tower;  ///< the living one
    Engine::Curve forceChance;             ///< the share of the force, by a random number from 0 to 1
    float force = 0;                       ///< N for one physics step, both upwards and sideways
    float torqueForce = 0;                 ///< N m
};

/// A tank: its hull sags, its turret flies, and both sink.
class TankDeathHandler : public TurretDeathHandler {
public:
    static void Describe(Engine::Fields<TankDeathHandler>& fields);

    void Death() override;

    bool FlyTower = true;
    bool hideUnderground = true;

private:
    void HideAll();

    Engine::Ref<Engine::Transform> wreckedBody;
};

/// A turret that is a unit of its own: it always flies and always sinks.
class TrainTowerDeathHandler : public TurretDeathHandler {
public:
    void Death() override;

private:
    void HideAll();
};

}  // namespace GameCore
