#pragma once

#include "engine/scene/Component.h"

namespace Engine {
class Rigidbody;
}

namespace GameCore {

/// Puts the centre of mass of its object's rigid body at a chosen point.
class CenterOfMass : public Engine::Component {
public:
    static void Describe(Engine::Fields<CenterOfMass>& fields);

    Engine::Vector3 Position() const { return position; }
    void SetPosition(Engine::Vector3 value);

protected:
    void OnCreated() override;

private:
    void OnLateFrame() override;

    Engine::Vector3 position;  ///< m, in the body's space
    bool debug = false;        ///< marks the point while debug lines are shown
    Engine::Ref<Engine::Rigidbody> rb;
};

/// Pushes every rigid body in range, its own object's aside, away from its object.
class ExplosionForce : public Engine::Component {
public:
    static void Describe(Engine::Fields<ExplosionForce>& fields);

    void Explode();

    int range = 0;  ///< m
    int force = 0;  ///< N, for one physics step
    bool playOnEnable = false;

protected:
    void OnEnabled() override;
};

}  // namespace GameCore
