#pragma once

#include <memory>

#include "engine/scene/Component.h"

namespace Engine {

class Rigidbody;

namespace Simulation {
class Link;
}

/// Hangs its object's `Rigidbody` on another by a ball joint at the object's origin, as a limb hangs on a ragdoll.
/// It holds while the body is not kinematic. The limits count from the pose in which it was enabled.
class Joint : public Component {
public:
    static void Describe(Fields<Joint>& fields);

    Joint();
    ~Joint() override;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    Ref<Rigidbody> _connectedBody;  ///< by default the nearest one above
    Vector3 _axis = Up;             ///< along the limb, in the object's space
    float _swing = 50.0f;           ///< degrees that the axis may lean
    float _twist = 20.0f;           ///< degrees either way about the axis
    std::unique_ptr<Simulation::Link> _link;
};

}  // namespace Engine
