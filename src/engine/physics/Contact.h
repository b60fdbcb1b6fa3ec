#pragma once

#include "engine/core/Maths.h"
#include "engine/core/Ref.h"

namespace Engine {

class Collider;
class Rigidbody;
class SceneObject;

/// The moment at which two bodies began to touch, as one of them, the receiver, sees it.
struct Contact {
    Ref<Collider> collider;     ///< the other one
    Ref<Rigidbody> rigidbody;   ///< of the other collider; none if that is static
    Ref<SceneObject> object;    ///< of that rigid body, or else of the other collider
    Ref<Collider> ownCollider;  ///< the part of the receiver that was touched
    Vector3 point;
    Vector3 normal;            ///< points into the receiver
    Vector3 relativeVelocity;  ///< m/s, of the other body as seen from the receiver
};

}  // namespace Engine
