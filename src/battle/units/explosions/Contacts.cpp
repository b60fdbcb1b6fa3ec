#include "battle/units/explosions/Contacts.h"

#include "battle/cannon/effects/Effects.h"
#include "battle/units/Unit.h"
#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "engine/physics/Contact.h"
#include "engine/physics/Rigidbody.h"

namespace GameCore {

using namespace Engine;

namespace {

constexpr float MinRammingSpeed = 0.5f;  ///< m/s
constexpr float RammingDelay = 0.2f;     ///< s

}  // namespace

REGISTER_TYPE(ContactDetector, Component);
REGISTER_TYPE(CollisionDamage, Component);

void CollisionDamage::Describe(Fields<CollisionDamage>& fields) {
    fields.Required("damageData", &CollisionDamage::_damageData);
}

void CollisionDamage::OnContact(const Contact& contact) {
    const auto other = contact.rigidbody ? contact.rigidbody->Get<IDamageable>() : nullptr;
    if (!other) return;
    Effects::ShowEffect("ArmorHit", contact.point, LookRotation(contact.normal));

    const auto body = Get<Rigidbody>();
    if (!body || Length(body->Velocity()) >= MinRammingSpeed) StartRoutine(HurtBoth(other));
}

Routine CollisionDamage::HurtBoth(Ref<IDamageable> other) {
    co_await Seconds(RammingDelay);
    for (const auto& victim : {other, Get<IDamageable>()}) {
        if (victim && !victim->IsDead()) victim->TakeDamage(_damageData.Clone());
    }
}

REGISTER_TYPE(EnemyInRange, Component);

void EnemyInRange::Describe(Fields<EnemyInRange>& fields) { fields.Required("range", &EnemyInRange::_range); }

void EnemyInRange::OnCreated() {
    _currentUnit = GetInParents<Unit>();
    if (!_currentUnit) Log::Error("Unit component not found for EnemyInRange module");
}

void EnemyInRange::OnEnabled() {
    BaseUnit::OnUnitDied->Subscribe(this, &EnemyInRange::Forget);
    Unit::OnUnitDisabled->Subscribe(this, &EnemyInRange::Forget);
}

void EnemyInRange::OnDisabled() {
    BaseUnit::OnUnitDied->UnsubscribeAll(this);
    Unit::OnUnitDisabled->UnsubscribeAll(this);
}

void EnemyInRange::OnFrame() {
    if (!_currentUnit) return;
    for (const auto& unit : std::vector(Unit::List->rbegin(), Unit::List->rend())) {
        if (unit->IsActive() && _currentUnit->GetTeam().IsEnemy(unit->GetTeam())) Track(unit);
    }
}

void EnemyInRange::Track(const Ref<Unit>& enemy) {
    const float distance =
        Distance(GetTransform()->Position(), enemy->GetTransform()->Position()) - enemy->RadialSize();
    if (distance > static_cast<float>(_range)) {
        if (std::erase(_unitsInside, enemy) > 0) OnUnitExit.Raise(enemy);
    } else if (std::find(_unitsInside.begin(), _unitsInside.end(), enemy) == _unitsInside.end()) {
        _unitsInside.push_back(enemy);
        OnUnitEnter.Raise(enemy);
    }
}

void EnemyInRange::Forget(const Ref<BaseUnit>& unit) { std::erase(_unitsInside, unit); }

}  // namespace GameCore
