/*
 * Holds the life state shared by the things that can be hit, and raises the events about their
 * hits and deaths. TellPartsOfDeath and BringToLife work through one flag on each unit, which
 * stops parts from hearing twice of the same death.
 */
#include "battle/units/BaseUnit.h"

#include "engine/content/Fields.h"
#include "toolkit/debug/Gizmos.h"

namespace GameCore {

using namespace Engine;

REGISTER_TYPE(BaseUnit, Component);

void BaseUnit::Describe(Fields<BaseUnit>& fields) {
    fields.Add("priority", &BaseUnit::_priority).Add("drawGizmos", &BaseUnit::_drawGizmos);
}

bool BaseUnit::IsActive() const { return !IsDestroyed() && GetObject()->IsActiveSelf() && !IsDead(); }

void BaseUnit::Die() {
    _isDead = true;
    OnUnitDied->Raise(this);
}

void BaseUnit::TellPartsOfDeath(const std::function<bool(const Ref<IDeathable>&)>& skip) {
    auto parts = GetAllInChildren<IDeathable>();
    std::erase_if(parts, [&](const Ref<IDeathable>& part) {
        return part.As<Component>()->GetInParents<BaseUnit>()->_partsKnowOfDeath || (skip && skip(part));
    });
    // Marked before the first call, so a Death that leads back here does not repeat the round.
    for (const auto& unit : GetAllInChildren<BaseUnit>()) unit->_partsKnowOfDeath = true;
    for (const auto& part : parts) {
        if (part) part->Death();
    }
}

void BaseUnit::BringToLife() {
    _isDead = false;
    // Inactive units are included because one switched off since its death would otherwise keep
    // its flag.
    for (const auto& unit : GetAllInChildren<BaseUnit>(Inactive::Include)) unit->_partsKnowOfDeath = false;
}

void BaseUnit::AnnounceHit(const DamagePtr& damage) {
    (damage->IsCritical ? OnCriticalHit : OnDamageHit)->Raise(this, damage);
}

void BaseUnit::OnLateFrame() {
    if (!_drawGizmos) return;
    Gizmos::SetColor(Color::Red.WithAlpha(0.5f));
    Gizmos::DrawSphere(TargetPoint()->Position(), RadialSize());
}

}  // namespace GameCore
