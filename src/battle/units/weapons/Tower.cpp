/*
 * Turns mounts towards a target by a limited step on each call, so FocusOn has to be called every
 * frame. TankTower splits the direction into a yaw for its own transform and a pitch for the
 * muzzle, each clamped to its scope, while RocketTower has yaw alone. The CheckFocus methods
 * change nothing and measure the real pose against the target.
 */
#include "battle/units/weapons/Tower.h"

#include "engine/content/Fields.h"
#include "engine/core/Time.h"
#include "toolkit/maths/MathUtils.h"

using namespace Engine;

namespace GameCore {
namespace {

/// The local yaw that points a turret along a direction.
float YawAlong(const Transform& turret, Vector3 direction) {
    // Measured from the parent and not from the turret, so the goal does not shift as the turret
    // turns, and a tilted hull is allowed for.
    const Quaternion hull = turret.Parent() ? turret.Parent()->Rotation() : Identity;
    return MathUtils::SignedAngle(hull * Forward, direction, hull * Up);
}

}  // namespace

REGISTER_TYPE(TankTower, Component);

void TankTower::Describe(Fields<TankTower>& fields) {
    fields.Required("muzzle", &TankTower::_muzzle)
        .Add("muzzleScope", &TankTower::muzzleScope)
        .Add("muzzleSpeed", &TankTower::MuzzleSpeed)
        .Add("towerScopes", &TankTower::TowerScope)
        .Add("towerSpeed", &TankTower::TowerSpeed)
        .Add("fixedTower", &TankTower::fixedTower)
        .Add("focusThreshold", &TankTower::focusThreshold);
}

void TankTower::FocusOn(const Ref<Transform>& target, Vector3 offset) {
    float yaw = 0;
    float pitch = 0;
    if (target) {
        const auto turret = GetTransform();
        const Vector3 toTarget = target->Position() + offset - _muzzle->Position();
        // RotateTowardsAngle clamps again with the signs the other way round. A scope of -30 to 60
        // allows -60 to 30 here and -30 to 60 there, which leaves -30 to 30.
        yaw = Clamp(YawAlong(*turret, toTarget), -TowerScope.max, -TowerScope.min);
        pitch = MathUtils::SignedAngle(turret->Forward(), toTarget, turret->Right());
    }
    RotateTowardsAngle(yaw);
    RotateMuzzleTowardsAngle(pitch);
}

bool TankTower::CheckFocus(const Ref<Transform>& target, Vector3 offset) const {
    // Compares with the unclamped direction, so a target well outside the scopes never counts as
    // focused.
    return target && Angle(_muzzle->Forward(), target->Position() + offset - _muzzle->Position()) <= focusThreshold;
}

bool TankTower::RotateTowardsAngle(float targetLocalAngleDeg, std::optional<float> maxAllowedDeltaDeg) {
    const auto turret = GetTransform();
    const float goal = TowerScope.ClampValue(targetLocalAngleDeg);
    if (!fixedTower) {
        turret->SetLocalRotation(RotateTowards(turret->LocalRotation(), Euler(0, goal, 0), TowerSpeed * Time::Delta()));
    }
    // A fixed tower is not turned, but its actual yaw is still compared with the goal.
    return std::abs(DeltaAngle(turret->LocalEulerAngles().y, goal)) <= maxAllowedDeltaDeg.value_or(focusThreshold);
}

bool TankTower::RotateMuzzleTowardsAngle(float targetLocalAngleDeg, std::optional<float> maxAllowedDeltaDeg) {
    // The scope counts up as positive and the local pitch counts down as positive, so the limits
    // are negated and swapped: -5 to 20 becomes -20 to 5.
    const float goal = Clamp(targetLocalAngleDeg, -muzzleScope.max, -muzzleScope.min);
    // DeltaAngle brings the Euler angle into a signed range. A muzzle raised by 10 degrees may
    // read 350, and MoveTowards would otherwise take it the long way down.
    const float pitch = MoveTowards(DeltaAngle(0, _muzzle->LocalEulerAngles().x), goal, MuzzleSpeed * Time::Delta());
    _muzzle->SetLocalEulerAngles({pitch, 0, 0});
    return std::abs(DeltaAngle(pitch, goal)) <= maxAllowedDeltaDeg.value_or(focusThreshold);
}

REGISTER_TYPE(RocketTower, Component);

void RocketTower::Describe(Fields<RocketTower>& fields) {
    fields.Add("towerSpeed", &RocketTower::towerSpeed).Add("focusThreshold", &RocketTower::focusThreshold);
}

void RocketTower::FocusOn(const Ref<Transform>& target) {
    const auto turret = GetTransform();
    const float goal = target ? YawAlong(*turret, target->Position() - turret->Position()) : 0;
    // MoveTowardsAngle wraps at 360, so going from 350 to 10 is a turn of 20 degrees. Local pitch
    // and roll are set to zero.
    turret->SetLocalEulerAngles(Up * MoveTowardsAngle(turret->LocalEulerAngles().y, goal, towerSpeed * Time::Delta()));
}

bool RocketTower::CheckFocus(const Ref<Transform>& target) const {
    if (!target) return false;
    const auto turret = GetTransform();
    const float error =
        MathUtils::SignedAngle(turret->Forward(), target->Position() - turret->Position(), turret->Up());
    return std::abs(error) <= focusThreshold;
}

}  // namespace GameCore
