#pragma once

namespace Engine {
struct Contact;
}

namespace GameCore::Ricochet {

/// Sends a mirrored copy of the incoming shell on, with the same damage record. `contact` is as the hit unit got it.
/// Only a `PhysicsBullet` has a copy: for anything else nothing happens.
void Play(const Engine::Contact& contact);

}  // namespace GameCore::Ricochet
