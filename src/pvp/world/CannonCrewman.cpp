/*
 * Plays a crew figure's reactions to its gun: a randomly chosen duck for a hit, a throw for the
 * gun's death. The figure listens to the gun's unit from its creation to its destruction and acts
 * only in the two handlers. Either reaction can be left out in content, by giving no animator or
 * triggers, or no death behaviour.
 */
#include "pvp/world/CannonCrewman.h"

#include "battle/ai/infantry/SoldierDeathBehaviour.h"
#include "battle/units/PlayerUnit.h"
#include "battle/units/damage/DamageData.h"
#include "engine/animation/Animator.h"
#include "engine/content/Fields.h"
#include "engine/core/Random.h"

namespace GameCore {

using namespace Engine;

REGISTER_TYPE(CannonCrewman, Component);

void CannonCrewman::Describe(Fields<CannonCrewman>& fields) {
    fields.Add("cannonUnit", &CannonCrewman::_cannonUnit)
        .Add("deathBehaviour", &CannonCrewman::_deathBehaviour)
        .Add("animation", &CannonCrewman::_animation)
        .Add("duck_AnimationParameters", &CannonCrewman::_duck_AnimationParameters)
        .Add("duckSpeedMultiplier_AnimationParameter", &CannonCrewman::_duckSpeedMultiplier_AnimationParameter)
        .Add("duckSpeedMultiplierMin", &CannonCrewman::_duckSpeedMultiplierMin)
        .Add("duckSpeedMultiplierMax", &CannonCrewman::_duckSpeedMultiplierMax)
        .Add("explosionForce", &CannonCrewman::_explosionForce)
        .Add("explosionRange", &CannonCrewman::_explosionRange);
}

// Content has to name the gun's unit, since it is used here directly.
void CannonCrewman::OnCreated() {
    _cannonUnit->DamagedEvent.Subscribe(this, &CannonCrewman::OnCannonDamaged);
    _cannonUnit->DeathEvent.Subscribe(this, &CannonCrewman::OnCannonDeath);
}

// Takes back both subscriptions, so that a gun that outlives the figure does not call into it.
void CannonCrewman::OnDestroyed() {
    Unsubscribe(_cannonUnit, &PlayerUnit::DamagedEvent, this, &CannonCrewman::OnCannonDamaged);
    Unsubscribe(_cannonUnit, &PlayerUnit::DeathEvent, this, &CannonCrewman::OnCannonDeath);
}

void CannonCrewman::OnCannonDamaged(const Ref<PlayerUnit>&, const DamagePtr&) {
    if (!_animation || _duck_AnimationParameters.empty()) return;
    const int pick = Random::Range(0, static_cast<int>(_duck_AnimationParameters.size()));
    _animation->SetTrigger(_duck_AnimationParameters[pick]);
    // By default the speed is drawn between 1 and 1.6, so figures at the same gun can duck at
    // different speeds.
    if (!_duckSpeedMultiplier_AnimationParameter.empty())
        _animation->SetFloat(_duckSpeedMultiplier_AnimationParameter,
                             Random::Range(_duckSpeedMultiplierMin, _duckSpeedMultiplierMax));
}

void CannonCrewman::OnCannonDeath(const Ref<PlayerUnit>& unit, const DamagePtr& damage) {
    if (!_deathBehaviour) return;
    // A copy, because the gun's other listeners share the original and must not see the force,
    // range and origin written below. A death without damage gets a default one.
    auto thrown = damage ? std::make_shared<DamageData>(*damage) : std::make_shared<DamageData>();
    thrown->ExplosionForce = _explosionForce;
    thrown->ExplosionRange = _explosionRange;
    // The throw starts from the gun's own position, not from the point where the last shell hit.
    thrown->ExplosionOrigin = unit->GetTransform()->Position();
    StartRoutine(_deathBehaviour->Death(0, thrown));
}

}  // namespace GameCore
