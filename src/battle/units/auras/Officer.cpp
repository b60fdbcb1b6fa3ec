/*
 * Gives nearby team mates shields that cancel damage. The cache calls Register for a unit it takes
 * in and Lower for one it lets go; cache changes and a timer rerun the distance test on the rest.
 * A record moves between Active and Disabled as its unit enters and leaves the range, and becomes
 * Broken when worn out. The damage handler is subscribed only while a shield is up.
 */
#include "battle/units/auras/Officer.h"

#include "engine/content/Fields.h"
#include "toolkit/debug/Gizmos.h"

namespace Vuroza::UnitComponents::Officer {

using namespace Engine;
using namespace GameCore;

REGISTER_TYPE(Officer, Component);

void Officer::Describe(Fields<Officer>& fields) {
    fields.Add("unusedUnits", &Officer::_unusedUnits)
        .Add("distanceCheckPeriodSec", &Officer::_distanceCheckPeriodSec)
        .Add("hitsBlocking", &Officer::_hitsBlocking)
        .Add("effectDistance", &Officer::_effectDistance)
        .Add("sphereEffectTemplate", &Officer::_sphereEffectTemplate)
        .Add("isDrawGizmos", &Officer::_isDrawGizmos);
}

void Officer::OnStarted() {
    _unitsAround.ChangedEvent.Subscribe(this, &Officer::UpdateUnits);
    _unitsAround.StartCheckingUnitList();
    _checkDistanceRoutine = StartRoutine(_unitsAround.CheckEvery(_distanceCheckPeriodSec, [this] { UpdateUnits(); }));
}

// Also called on disabling, so it can run twice for one officer.
void Officer::Death() {
    _unitsAround.StopCheckingUnitList();
    _checkDistanceRoutine.Stop();
}

Officer::Shield Officer::Register(const UnitRef& unit) {
    auto shield = std::make_shared<OfficerEffect>();
    // Tests the new unit at once, so one already in range need not wait for the next timed check.
    UpdateShield(unit, *shield);
    return shield;
}

void Officer::UpdateUnits() {
    for (const auto& [unit, shield] : _unitsAround) UpdateShield(unit, *shield);
}

void Officer::UpdateShield(const UnitRef& unit, OfficerEffect& shield) {
    // A broken shield is not raised again by leaving the range and coming back.
    if (shield.State == EffectState::Broken || !IsEligible(*unit)) return;

    const float sqrDistance = SqrDistance(unit->GetTransform()->Position(), GetTransform()->Position());
    // The edge counts as covered: at 20 m, 400 <= 400 holds.
    const bool isCovered = unit->IsActive() && sqrDistance <= _effectDistance * _effectDistance;
    // A record that was never raised and is out of range also stops here, since NotInitialized is
    // not Active.
    if (isCovered == (shield.State == EffectState::Active)) return;

    if (isCovered) {
        Raise(unit, shield);
    } else {
        Lower(unit, shield, EffectState::Disabled);
    }
}

bool Officer::IsEligible(const Unit& unit) const {
    // The officer's own object must carry a Unit, as the result is used unchecked.
    return unit.TeamId() == Get<Unit>()->TeamId() && std::ranges::count(_unusedUnits, unit.CurrentUnitName()) == 0;
}

void Officer::Raise(const UnitRef& unit, OfficerEffect& shield) {
    // The sphere is made once and then only switched on and off. Without a template an empty
    // object takes its place.
    if (!shield.Effect) {
        shield.Effect = _sphereEffectTemplate ? Instantiate(_sphereEffectTemplate, unit->GetTransform())
                                              : SceneObject::Create("Officer Effect Empty", unit->GetTransform());
    }
    shield.Effect->SetActive(true);
    shield.State = EffectState::Active;
    unit->OnUnitDamaged.Subscribe(this, &Officer::OnUnitDamaged);
}

void Officer::Lower(const UnitRef& unit, OfficerEffect& shield, EffectState state) {
    // The cache may let go of a unit whose shield was never raised, and then there is no sphere.
    if (shield.Effect) shield.Effect->SetActive(false);
    shield.State = state;
    Unsubscribe(unit, &Unit::OnUnitDamaged, this, &Officer::OnUnitDamaged);
}

void Officer::OnUnitDamaged(const UnitRef& unit, const DamagePtr& damage) {
    // Hits that are neither the player's nor explosions are cancelled without wearing the shield.
    if (!damage->IsPlayer && !damage->ExplosionOrigin) {
        damage->Multiplier = 0;
        return;
    }
    const Shield shield = _unitsAround.DataOf(unit);
    // With a limit of 1, the first counted hit is cancelled, raises the count to 1 and breaks the
    // shield below; the next one gets through. With a limit of 0, the first counted hit keeps its
    // multiplier and still breaks the shield.
    if (shield->HitTaken < _hitsBlocking) {
        damage->Multiplier = 0;
        ++shield->HitTaken;
    }
    if (shield->HitTaken >= _hitsBlocking) Lower(unit, *shield, EffectState::Broken);
}

void Officer::OnLateFrame() {
    if (!_isDrawGizmos) return;
    Gizmos::SetColor(Color::Green);
    Gizmos::DrawSphere(GetTransform()->Position(), _effectDistance);
}

}  // namespace Vuroza::UnitComponents::Officer
