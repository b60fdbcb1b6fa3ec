/*
 * Flies a pooled bomb by writing its velocity every frame: the horizontal speed fades over a set
 * time while the downward speed keeps growing. Launch arms the bomb and starts the Fall routine,
 * and the physics step turns the body along the resulting velocity. A contact detonates the bomb
 * and returns it to the pool.
 */
#include "battle/cannon/bullets/Bomb.h"

#include "battle/cannon/bullets/Flight.h"
#include "battle/cannon/effects/Effects.h"
#include "battle/units/explosions/ExplodingBaseBehaviour.h"
#include "engine/content/Fields.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace GameCore {

using namespace Engine;

// Gravity's y is negative, and Fall subtracts this value, so it is stored as a positive amount:
// -9.81 becomes 9.81.
BombSpeedData::BombSpeedData() : verticalAcceleration(std::abs(Physics::Gravity().y)) {}

void BombSpeedData::Describe(Fields<BombSpeedData>& fields) {
    fields.Add("startSpeedHorizontal", &BombSpeedData::startSpeedHorizontal)
        .Add("horizontalStopTimeSec", &BombSpeedData::horizontalStopTimeSec)
        .Add("verticalAcceleration", &BombSpeedData::verticalAcceleration);
}

float BombSpeedData::HorizontalSpeedAt(float seconds) const {
    // With a start of 20 m/s and a stop time of 4 s, 1 s is a quarter of the way and gives 15 m/s;
    // 4 s gives 0.
    return Lerp(startSpeedHorizontal, 0, InverseLerp(0, horizontalStopTimeSec, seconds));
}

REGISTER_TYPE(Bomb, Component);

void Bomb::Describe(Fields<Bomb>& fields) {
    fields.Required("explosionBehaviour", &Bomb::explosionBehaviour)
        .Add("rotateTowardsDirectionSpeed", &Bomb::rotateTowardsDirectionSpeed);
}

Ref<Bomb> Bomb::GetTemplate(std::string_view name) {
    return PoolableTemplateProvider::Instance()->GetTemplate<Bomb>(name);
}

Ref<Rigidbody> Bomb::RigidBody() const { return Get<Rigidbody>(); }

// The caller sets the pose first, because Fall takes its heading from the way the bomb is turned.
void Bomb::Launch(DamagePtr damageData, DamagePtr aoeDamageData, int aoeRange, const BombSpeedData& bombSpeedData) {
    GetObject()->SetActive(true);
    _damage = std::move(damageData);
    explosionBehaviour->SetDamage(std::move(aoeDamageData));
    explosionBehaviour->SetRange(static_cast<float>(aoeRange));
    StartRoutine(Fall(bombSpeedData));
}

// The speeds are taken by value, since the routine outlives the call to Launch and the reference
// passed to it.
Routine Bomb::Fall(BombSpeedData speed) {
    const Ref<Rigidbody> body = RigidBody();
    // The loop adds its own downward acceleration; with gravity left on, the two would add up.
    body->SetUseGravity(false);
    const float start = Time::Now();
    while (true) {
        // OnPhysicsStep tips the bomb along its velocity, so its forward soon points partly down.
        // Projecting and normalizing it keeps the horizontal speed independent of that tilt.
        const Vector3 heading = Normalized(ProjectOnPlane(GetTransform()->Forward(), Up));
        // From -10 m/s, an acceleration of 9.81 and a frame of 0.02 s give about -10.2 m/s.
        const float vertical = body->Velocity().y - speed.verticalAcceleration * Time::Delta();
        body->SetVelocity(heading * speed.HorizontalSpeedAt(Time::Now() - start) + Up * vertical);
        co_await NextFrame;
    }
}

void Bomb::OnPhysicsStep() {
    Rigidbody& body = *RigidBody();
    Flight::TurnTowards(body, body.Velocity(), rotateTowardsDirectionSpeed);
}

void Bomb::OnContact(const Contact& contact) {
    Flight::ShowAtContact(*RigidBody());
    explosionBehaviour->Detonate();
    Effects::CollisionEffect(contact, BulletType::Bomb);
    RigidBody()->SetVelocity(Zero);
    // BombLauncher::Stop tells by the inactive object that this bomb has landed. The return to the
    // pool comes last, once the explosion and the effect no longer need the bomb.
    GetObject()->SetActive(false);
    Pool->Return(this);
}

}  // namespace GameCore
