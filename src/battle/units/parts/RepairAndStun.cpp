/*
 * Turns damage events into three reactions: track repair, a timed stun and a change of speed.
 * `RepairController` listens to its tracks and `StunController` to its unit; each updates its own
 * side first and then raises an event for its listeners. `SpeedUpMovementOnHit` raises nothing and
 * writes the multipliers of the movement controller directly. `HaltIcon` is the sign that the
 * first two share in kind, one instance each, and their `Death` takes it away without animation.
 */
#include "battle/units/parts/RepairAndStun.h"

#include "battle/cannon/hud/bars/HealthBar.h"
#include "battle/cannon/hud/conditions/RepairingIco.h"
#include "battle/units/Unit.h"
#include "battle/units/damage/DamageZone.h"
#include "battle/units/movement/flight/MovementController.h"
#include "engine/canvas/RectTransform.h"
#include "engine/content/Fields.h"

using namespace Engine;

namespace GameCore {

void HaltIcon::Describe(Fields<HaltIcon>& fields) {
    fields.Add("icoTemplate", &HaltIcon::icoTemplate).Add("rectOffset", &HaltIcon::rectOffset);
}

void HaltIcon::Show(const Ref<Unit>& unit, bool animate) {
    if (!icoTemplate) return;
    if (!_ico) {
        if (!unit) return;
        const auto bar = unit->GetHPBar();
        // The health bar is the preferred parent; a unit without one carries the icon at its HUD
        // point.
        _ico = Instantiate(icoTemplate, bar ? bar->GetTransform() : unit->HUDPoint());
        _ico->GetTransform()->SetLocalPosition(Zero);
        _ico->GetTransform()->SetLocalRotation(Identity);
    }
    // The offset is applied on each show, so a changed `rectOffset` takes effect at the next one.
    // Its z is not used.
    if (const auto rect = _ico->RepairIcoRect()) rect->SetAnchoredPosition({rectOffset.x, rectOffset.y});
    _ico->GetObject()->SetActive(true);
    _ico->Show(animate);
}

void HaltIcon::Hide(bool animate) {
    if (!_ico || !icoTemplate) return;
    if (!animate) {
        _ico->GetObject()->SetActive(false);
        return;
    }
    _ico->Hide(true, [ico = _ico] {
        if (ico) ico->GetObject()->SetActive(false);
    });
}

REGISTER_TYPE(RepairConfig, DataAsset);

void RepairConfig::Describe(Fields<RepairConfig>& fields) {
    fields.Add("repairDuration", &RepairConfig::repairDuration).Add("isInfinity", &RepairConfig::isInfinity);
}

REGISTER_TYPE(RepairController, Component);

void RepairController::Describe(Fields<RepairController>& fields) {
    fields.Add("config", &RepairController::config)
        .Add("icon", &RepairController::_icon)
        .Add("unit", &RepairController::unit)
        .Add("Tracks", &RepairController::_tracks);
}

bool RepairController::HasDamagedZones() const {
    return std::ranges::any_of(_tracks,
                               [](const auto& track) { return track && track->State() != DamageZoneState::Normal; });
}

void RepairController::OnEnabled() {
    if (!unit) unit = Get<Unit>();
    // The search runs at most once, and not at all if the list is already filled. An empty result
    // is kept too, so tracks added later are not picked up.
    if (!_tracksFound && _tracks.empty()) _tracks = GetAllInChildren<DamageZoneTrack>(Inactive::Include);
    _tracksFound = true;
    for (const auto& track : _tracks) {
        if (track) track->OnDamaged.Subscribe(this, &RepairController::OnTrackDamaged);
    }
}

void RepairController::OnDisabled() {
    for (const auto& track : _tracks) {
        Engine::Unsubscribe(track, &DamageZoneTrack::OnDamaged, this, &RepairController::OnTrackDamaged);
    }
}

void RepairController::OnTrackDamaged(Ref<DamageZoneTrack> track, DamagePtr) {
    if (!track || track->GetInParents<Unit>() != unit) return;
    // Repair starts before the event, so listeners receive a track on which `StartRepairing` has
    // already been called.
    track->StartRepairing(RepairDuration());
    OnDamageTrack.Raise(track);
}

void RepairController::Death() {
    SetEnabled(false);
    HideIco(false);
}

void RepairController::Revive() { SetEnabled(true); }

REGISTER_TYPE(StunConfig, DataAsset);

void StunConfig::Describe(Fields<StunConfig>& fields) {
    fields.Add("units", &StunConfig::units).Add("duration", &StunConfig::duration);
}

REGISTER_TYPE(StunController, Component);

void StunController::Describe(Fields<StunController>& fields) {
    fields.Add("config", &StunController::config)
        .Add("icon", &StunController::_icon)
        .Add("unitSelf", &StunController::unitSelf);
}

void StunController::OnCreated() {
    if (!unitSelf) unitSelf = Get<Unit>();
    if (unitSelf) unitSelf->OnUnitDamaged.Subscribe(this, &StunController::OnUnitDamaged);
}

void StunController::OnDestroyed() {
    Engine::Unsubscribe(unitSelf, &Unit::OnUnitDamaged, this, &StunController::OnUnitDamaged);
}

void StunController::OnUnitDamaged(Ref<Unit>, DamagePtr damage) {
    // Hits by the player never stun, whatever the config lists.
    if (!damage || damage->IsPlayer || !config) return;
    const auto dealer = damage->DamageDealer.As<Unit>();
    if (!dealer || !config->ContainsUnit(dealer->CurrentUnitName())) return;
    // The flag falls before the event, so that listeners already read `CanMoving` as false.
    canMove = false;
    OnAttack.Raise();
    // A timer left running would end the new stun early: with 5 s and hits at 0 s and 3 s, it
    // would free the unit at 5 s instead of 8 s.
    StopAllRoutines();
    StartRoutine(StunTimer());
}

Routine StunController::StunTimer() {
    co_await Seconds(Duration());
    canMove = true;
}

void StunController::Death() {
    SetEnabled(false);
    HideIco(false);
}

void StunController::Revive() { SetEnabled(true); }

REGISTER_TYPE(SpeedUpMovementOnHit, Component);

void SpeedUpMovementOnHit::Describe(Fields<SpeedUpMovementOnHit>& fields) {
    using SpeedUp = SpeedUpMovementOnHit;
    fields.Add("unit", &SpeedUp::unit)
        .Add("movementController", &SpeedUp::movementController)
        .Add("speedMultiplier", &SpeedUp::speedMultiplier)
        .Add("rotationSpeedMultiplier", &SpeedUp::rotationSpeedMultiplier)
        .Add("onlyPlayer", &SpeedUp::onlyPlayer);
}

void SpeedUpMovementOnHit::OnEnabled() {
    if (!unit) unit = Get<Unit>();
    if (!movementController) movementController = Get<MovementController>();
    _subscribedTo = unit;
    if (unit) unit->OnUnitDamaged.Subscribe(this, &SpeedUpMovementOnHit::OnUnitDamaged);
}

void SpeedUpMovementOnHit::OnDisabled() {
    Engine::Unsubscribe(_subscribedTo, &Unit::OnUnitDamaged, this, &SpeedUpMovementOnHit::OnUnitDamaged);
    _subscribedTo = nullptr;
    if (!movementController) return;
    // Both multipliers go to 1, whatever they held before the first hit.
    movementController->BaseSpeedMultiplier = 1;
    movementController->BaseRotationSpeedMultiplier = 1;
}

void SpeedUpMovementOnHit::OnUnitDamaged(Ref<Unit>, DamagePtr damage) {
    // With `onlyPlayer` off, a hit without damage data counts as well; with it on, the data must
    // exist and be marked as the player's.
    if (!movementController || (onlyPlayer && !(damage && damage->IsPlayer))) return;
    movementController->BaseSpeedMultiplier = speedMultiplier;
    movementController->BaseRotationSpeedMultiplier = rotationSpeedMultiplier;
}

}  // namespace GameCore
