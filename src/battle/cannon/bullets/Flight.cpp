/*
 * Steers physics bodies by their rotation alone; velocity is left to the caller.
 */
#include "battle/cannon/bullets/Flight.h"

#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"

namespace GameCore::Flight {

using namespace Engine;

void FaceVelocity(Rigidbody& body) {
    // A zero vector gives `LookRotation` no direction to face.
    if (!Approximately(body.Velocity(), Zero)) body.MoveRotation(LookRotation(body.Velocity()));
}

Quaternion TurnTowards(Rigidbody& body, Vector3 direction, float degreesPerSecond) {
    if (Approximately(direction, Zero)) return body.Rotation();
    // The rate is per second, the turn per physics step: 90 degrees/s with a 0.02 s step allows
    // 1.8 degrees.
    const Quaternion rotation =
        RotateTowards(body.Rotation(), LookRotation(direction), degreesPerSecond * Time::PhysicsStep);
    body.MoveRotation(rotation);
    return rotation;
}

void ShowAtContact(Rigidbody& body) { body.SetPosition(body.Position()); }

}  // namespace GameCore::Flight
