#pragma once

#include <vector>

#include "engine/core/Maths.h"

namespace Engine {
class WheelCollider;
}

namespace Engine::Simulation {

class Body;
class Fixture;

/// The wheels of one body: rays with springs that carry it and tyres that drive, brake and hold it.
///
/// Bullet's own vehicle creeps on a slope with its brakes on and cannot turn on tracks.
class Vehicle {
public:
    explicit Vehicle(Body& body) : _body(body) {}

    void Add(WheelCollider& collider);
    void Remove(WheelCollider& collider);

    float Mass() const;  ///< kg of wheels
    bool IsDriven() const;

    /// The springs would shake a body with less inertia than this to pieces.
    Vector3 LeastInertia(float mass) const;

    /// Fits the springs to the body's weight and its centre of mass.
    void ShareLoad();

    /// Changes the body's velocities by what the wheels do in one step.
    void Drive();
    void StopWheels() const;

private:
    /// One direction in which a tyre resists sliding.
    struct Grip {
        Vector3 direction;
        Vector3 lever;         ///< the arm about the centre of mass crossed with the direction
        float mass = 0.0f;     ///< kg that an impulse here has to move
        float limit = 0.0f;    ///< N s
        float impulse = 0.0f;  ///< N s, kept as the next step's first guess
    };

    struct Wheel {
        WheelCollider* collider;
        float load = 0.0f;     ///< kg of the body that it carries at rest
        float support = 0.0f;  ///< N s with which it presses on the ground in this step
        Grip along;
        Grip across;
    };

    void FindGround();
    void CastWheel(WheelCollider& collider) const;
    float SpringImpulse(const Wheel& wheel) const;
    bool IsSkidSteering() const;
    void PrepareGrips(Wheel& wheel, bool skidSteering);
    void Aim(Grip& grip, Vector3 direction, Vector3 arm, float limit);
    void Apply(Vector3 direction, Vector3 lever, float impulse);
    void Resist(Grip& grip);
    void DampSkid();
    void Roll(const Wheel& wheel) const;

    Body& _body;
    std::vector<Wheel> _wheels;
    Vector3 _middle;  ///< m, the mean of the hubs in the object's space

    glm::mat3 _inverseInertia;          ///< of this step
    std::vector<const Fixture*> _near;  ///< what the wheels may stand on in this step
};

}  // namespace Engine::Simulation
