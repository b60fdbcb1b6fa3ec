/*
 * Sends one pooled bomb along an arc fixed at launch by the launch point, this object's position,
 * the height and the flight time. LaunchAndWait uses the same launch, then looks at the bomb each
 * frame until it no longer flies.
 */
#include "battle/cannon/bombing/BombingBallistic.h"

#include "engine/content/Fields.h"

namespace GameCore {

using namespace Engine;

REGISTER_TYPE(BombingBallistic, Component);

void BombingBallistic::Describe(Fields<BombingBallistic>& fields) {
    fields.Required("from", &BombingBallistic::_from)
        .Add("arcHeight", &BombingBallistic::_arcHeight)
        .Add("etaSec", &BombingBallistic::_etaSec)
        .Required("bombTemplate", &BombingBallistic::_bombTemplate)
        .Add("defaultDamageData", &BombingBallistic::_defaultDamageData)
        .Add("explosionRange", &BombingBallistic::_explosionRange)
        .Add("defaultExplosionDamageData", &BombingBallistic::_defaultExplosionDamageData);
}

Ref<BallisticBullet> BombingBallistic::Launch(const DamageData& damage) {
    const auto bomb = BallisticBullet::Pool->Get(_bombTemplate).As<BallisticBullet>();
    // Built again for each launch from where both ends are now. The bomb gets it as part of its
    // own launch data, so a later launch does not change the arc of one already in flight.
    _ballisticTrajectory = BallisticTrajectory(_from->Position(), GetTransform()->Position(), _arcHeight, _etaSec);
    bomb->GetTransform()->SetPose(_from->Position(), _from->Rotation());
    // Each bomb has records of its own, which its flight and its targets write into.
    bomb->Shot(damage.Clone(), {.Trajectory = _ballisticTrajectory,
                                .ExplosionDamageData = _defaultExplosionDamageData.Clone(),
                                .ExplosionRange = _explosionRange});
    return bomb;
}

// The record is taken by value, so the coroutine does not depend on the caller's staying alive.
Routine BombingBallistic::LaunchAndWait(DamageData damage) {
    const Ref<BallisticBullet> bomb = Launch(damage);
    while (bomb && bomb->IsFlying()) co_await NextFrame;
}

}  // namespace GameCore
