#pragma once

#include "battle/cannon/gun/CannonController.h"
#include "battle/cannon/gun/CannonFire.h"
#include "battle/cannon/gun/CannonRotation.h"
#include "support/Range.h"

namespace Testing {

/// A range with the first gun 11 m above its origin, and the battle's camera.
///
/// The gun's stats are fixed, so that tuning changes no test: range 300 m at 10 degrees, damage 100, a reload of 1 s
/// and a box change of 2 s, no critical hits, instant reloads or automatic kill cameras, and endless ammunition.
class Battery : public Range {
public:
    Battery();

    /// Places the mission's ammunition condition, so that the gun has exactly this much.
    void LimitAmmunition(int boxes, int shellsPerBox);

    void AimAt(Engine::Vector3 point);
    /// Presses fire once the gun is loaded, and gives the shell.
    Engine::Ref<GameCore::PhysicsBullet> Fire();
    /// Runs until the shell has stopped, and gives the place.
    Engine::Vector3 Land(const Engine::Ref<GameCore::PhysicsBullet>& shell);

    /// The name of the virtual camera that has the view.
    static std::string View();

    Engine::Ref<GameCore::CannonController> gun;
    Engine::Ref<GameCore::CannonFire> fire;
    Engine::Ref<GameCore::CannonRotation> rotation;
};

}  // namespace Testing
