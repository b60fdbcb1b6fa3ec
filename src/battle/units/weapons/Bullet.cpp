/*
 * Carries a projectile from launch back to its pool, measuring its distance from the start each
 * frame. The fake bullet moves itself and reports a hit on arrival, without any collision.
 */
#include "battle/units/weapons/Bullet.h"

#include "engine/content/Fields.h"
#include "engine/content/Resources.h"
#include "engine/core/Time.h"
#include "engine/render/effects/Ribbons.h"

using namespace Engine;

namespace GameCore {

REGISTER_TYPE(Bullet, Component);

void Bullet::Describe(Fields<Bullet>& fields) {
    fields.Add("bulletType", &Bullet::bulletType)
        .Add("maxDistance", &Bullet::MaxDistance)
        .Add("trail", &Bullet::_trail);
}

Ref<Bullet> Bullet::GetTemplate(std::string_view name) {
    return Resources::Load<Bullet>("Bullets/" + std::string(name));
}

void Bullet::Shot() {
    GetObject()->SetActive(true);
    // Range counts from here, so the bullet must be placed before this call.
    _startPosition = GetTransform()->Position();
}

void Bullet::Destroy() {
    GetObject()->SetActive(false);
    // Keeps the old streak from showing on the next flight.
    if (_trail) _trail->Clear();
    Pool->Return(this);
}

void Bullet::OnFrame() {
    if (Distance(_startPosition, GetTransform()->Position()) >= MaxDistance) MaxDistanceReached();
}

REGISTER_TYPE(FakeBullet, Bullet);

void FakeBullet::Describe(Fields<FakeBullet>& fields) { fields.Add("speed", &FakeBullet::_speed); }

void FakeBullet::OnFrame() {
    const auto bullet = GetTransform();
    bullet->SetPosition(bullet->Position() + bullet->Forward() * _speed * Time::Delta());
    Bullet::OnFrame();
}

void FakeBullet::MaxDistanceReached() {
    // Emptied before the call, so a reused bullet cannot repeat an old action.
    if (const auto hit = std::exchange(HitAction, nullptr)) hit();
    Destroy();
}

}  // namespace GameCore
