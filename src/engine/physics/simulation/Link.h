#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/physics/simulation/Pose.h"

class btConeTwistConstraint;

namespace Engine {
class Rigidbody;
}

namespace Engine::Simulation {

/// The working side of a `Joint`. Bullet's constraint exists only while the limb is simulated.
class Link {
public:
    /// The limits are in degrees.
    Link(Ref<Rigidbody> limb, Ref<Rigidbody> trunk, Vector3 axis, float swing, float twist);
    ~Link();

    /// Makes the constraint if it is due and missing, and lets the joint's friction act.
    void BeginStep();

    /// Bullet's constraint must not outlast the place or the centre of mass of either body.
    void Disconnect();

private:
    void Connect();

    Ref<Rigidbody> _limb;
    Ref<Rigidbody> _trunk;
    Pose _inLimb;  ///< the joint in each object's space, with x along the limb
    Pose _inTrunk;
    float _swing;
    float _twist;
    std::unique_ptr<btConeTwistConstraint> _constraint;
};

}  // namespace Engine::Simulation
