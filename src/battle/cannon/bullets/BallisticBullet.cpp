/*
 * Moves a shell along a given trajectory by elapsed time rather than by forces. A shot resets the
 * clock and sets up the explosion, and each physics step then reads position and velocity from the
 * trajectory.
 */
#include "battle/cannon/bullets/BallisticBullet.h"

#include "battle/cannon/bullets/Flight.h"
#include "battle/units/explosions/ExplodingBaseBehaviour.h"
#include "engine/content/Fields.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"

namespace GameCore {

using namespace Engine;

REGISTER_TYPE(BallisticBullet, BulletBase);

Ref<BallisticBullet> BallisticBullet::Take(std::string_view name, Vector3 position, Quaternion rotation) {
    return TakeOf<BallisticBullet>(name, position, rotation);
}

void BallisticBullet::Set(const DamagePtr&, const BallisticBulletData& data) {
    _currentFlyTime = 0;
    const auto explosion = ExplodingBehaviour();
    if (!explosion) return;
    if (data.ExplosionDamageData) explosion->SetDamage(data.ExplosionDamageData);
    explosion->SetRange(data.ExplosionRange);
}

void BallisticBullet::OnPhysicsStep() {
    // There is no damage record before the first shot, and a spent shell has to stay where it was
    // hidden.
    if (!Damage() || IsSpent()) return;
    _currentFlyTime += Time::PhysicsStep;
    Rigidbody& body = *RigidBody();
    body.MovePosition(Data.Trajectory.EvaluatePositionByTimeSec(_currentFlyTime));
    // FaceVelocity is given only the body, so the new velocity must be on it first.
    body.SetVelocity(Data.Trajectory.EvaluateVelocityByTimeSec(_currentFlyTime));
    Flight::FaceVelocity(body);
}

}  // namespace GameCore
