#pragma once

#include "engine/core/Maths.h"

namespace Engine {
class Rigidbody;
}

/// What shells, rockets and bombs all do with their bodies.
namespace GameCore::Flight {

/// Turns the nose along the velocity during the next step. A body at rest keeps its rotation.
void FaceVelocity(Engine::Rigidbody& body);

/// The same towards a direction, at a limited rate. Gives the new rotation.
Engine::Quaternion TurnTowards(Engine::Rigidbody& body, Engine::Vector3 direction, float degreesPerSecond);

/// Brings the transform, which is drawn a step behind the body, to the place of a hit: explosions start from it.
void ShowAtContact(Engine::Rigidbody& body);

}  // namespace GameCore::Flight
