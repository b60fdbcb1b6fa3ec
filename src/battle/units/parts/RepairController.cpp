/*
 * Connects the damage events of a unit's tracks to their repair. Enabling collects the tracks and
 * subscribes to each; a hit then starts the mending of that track and is passed on through
 * `OnDamageTrack`. Death disables the component and removes the icon at once, and reviving enables
 * it again over the same track list.
 */
#include "battle/units/parts/RepairController.h"

#include "battle/cannon/hud/conditions/RepairingIco.h"
#include "battle/units/Unit.h"
#include "battle/units/damage/DamageZone.h"
#include "engine/content/Fields.h"

using namespace Engine;

namespace GameCore {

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
    // Inactive children are searched as well, so a track that is switched off at this moment is
    // still subscribed.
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
    // The child search can also reach tracks of another unit nested below this one; their hits
    // stop here.
    if (!track || track->GetInParents<Unit>() != unit) return;
    track->StartRepairing(RepairDuration());
    OnDamageTrack.Raise(track);
}

void RepairController::Death() {
    SetEnabled(false);
    HideIco(false);
}

void RepairController::Revive() { SetEnabled(true); }

}  // namespace GameCore
