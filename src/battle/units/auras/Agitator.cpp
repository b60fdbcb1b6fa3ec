/*
 * Lets some units strengthen the guns of team mates within a radius. Each source holds an on/off
 * state and raises an event when it changes; clients and the sound component follow the sources
 * through their own caches. A client looks again on a cache change, on a timer and on death, then
 * updates its outlines and one modifier on its gun. The sound depends only on whether some source
 * is at work, not on team or distance.
 */
#include "battle/units/auras/Agitator.h"

#include "battle/units/weapons/GunController.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Fields.h"
#include "engine/render/Mesh.h"

namespace Vuroza::UnitComponents::Agitator {

using namespace Engine;
using namespace GameCore;

namespace {

// The same key adds and removes the modifier, so both calls must keep using it.
constexpr char ModifierKey[] = "agitator";

}  // namespace

REGISTER_TYPE(Agitator_Source, Component);

void Agitator_Source::Describe(Fields<Agitator_Source>& fields) {
    fields.Add("damageMultiplier", &Agitator_Source::_damageMultiplier)
        .Add("effectDistance", &Agitator_Source::_effectDistance)
        .Add("isAgitating", &Agitator_Source::_isAgitating);
}

bool Agitator_Source::CanAgitate() const {
    // Clients ask when its unit is enabled, which comes before this component's turn.
    return !_isDead && IsEnabled() && GetObject()->IsActiveInHierarchy();
}

// A request to switch on while the source is dead or disabled is stored as off and not remembered
// for later. The event is raised only when the stored state changes, so repeated calls are silent.
void Agitator_Source::SetAgitating(bool enable) {
    const bool isAgitating = enable && CanAgitate();
    if (std::exchange(_isAgitating, isAgitating) != isAgitating) AgitatingChangedEvent.Raise(this);
}

void Agitator_Source::Death() {
    // Stays set, so a later request to switch on is refused by CanAgitate.
    _isDead = true;
    SetAgitating(false);
}

REGISTER_TYPE(Agitator_Client, Component);

void Agitator_Client::Describe(Fields<Agitator_Client>& fields) {
    fields.Add("distanceCheckPeriodSec", &Agitator_Client::_distanceCheckPeriodSec)
        .Add("gunController", &Agitator_Client::_gunController)
        .Add("outlines", &Agitator_Client::_outlines)
        .Add("agitatedOutlineWidth", &Agitator_Client::_agitatedOutlineWidth);
}

void Agitator_Client::OnCreated() {
    // Puts the outlines into their hidden state from the start, as later updates come only with a
    // change of state.
    UpdateOutlines();
    _agitatorsAround.ChangedEvent.Subscribe(this, &Agitator_Client::UpdateIsAgitated);
}

void Agitator_Client::OnEnabled() {
    _agitatorsAround.StartCheckingUnitList();
    // Units move without raising an event, so distance has to be polled as well.
    _checkDistanceRoutine =
        StartRoutine(_agitatorsAround.CheckEvery(_distanceCheckPeriodSec, [this] { UpdateIsAgitated(); }));
}

void Agitator_Client::OnDisabled() {
    _agitatorsAround.StopCheckingUnitList();
    _checkDistanceRoutine.Stop();
}

void Agitator_Client::UpdateIsAgitated() {
    const auto unit = Get<Unit>();
    if (!unit || !_gunController) return;

    // An inactive unit counts as out of reach, which takes the bonus away from it.
    const auto agitation = unit->IsActive() ? StrongestAgitation(*unit) : std::nullopt;
    // Only entering or leaving agitation passes this point, so the modifier is added once on entry
    // and removed once on leaving.
    if (agitation.has_value() == _isAgitated) return;
    _isAgitated = agitation.has_value();
    AgitatedChangedEvent.Raise(this);
    UpdateOutlines();

    Modifiers& modifiers = *_gunController->GetDamageData().DamageModifiers;
    if (agitation) {
        modifiers.AddModifier(ModifierKey, *agitation);
    } else {
        modifiers.RemoveModifier(ModifierKey);
    }
}

std::optional<float> Agitator_Client::StrongestAgitation(const Unit& unit) const {
    std::optional<float> strongest;
    for (const auto& [agitator, source] : _agitatorsAround) {
        if (agitator->TeamId() != unit.TeamId() || !source->IsAgitating()) continue;
        const float sqrDistance = SqrDistance(source->GetTransform()->Position(), GetTransform()->Position());
        // Squared values spare a square root. With a distance of 20 the limit is 400, and a source
        // exactly 20 m away does not reach.
        if (sqrDistance >= source->EffectDistance() * source->EffectDistance()) continue;
        // An empty optional compares less than one with a value, so the first source in reach is
        // always taken. Multipliers of 1.5 and 2 then give 2; they do not add up.
        strongest = std::max(strongest, std::optional(source->DamageMultiplier()));
    }
    return strongest;
}

void Agitator_Client::UpdateOutlines() {
    for (const auto& outline : _outlines) {
        outline->mode = _isAgitated ? MeshOutline::Mode::Visible : MeshOutline::Mode::Hidden;
        outline->width = _isAgitated ? _agitatedOutlineWidth : 0;
    }
}

REGISTER_TYPE(Agitator_Audio, Component);

void Agitator_Audio::Describe(Fields<Agitator_Audio>& fields) { fields.Required("audio", &Agitator_Audio::_audio); }

void Agitator_Audio::OnCreated() { _agitatorsAround.ChangedEvent.Subscribe(this, &Agitator_Audio::UpdateSound); }

void Agitator_Audio::UpdateSound() {
    const bool isHeard =
        std::ranges::any_of(_agitatorsAround, [](const auto& entry) { return entry.second->IsAgitating(); });
    // Comparing with the player itself keeps a sound that is already playing from being restarted
    // when a second agitator joins.
    if (isHeard == _audio->IsPlaying()) return;
    if (isHeard) {
        _audio->Play();
    } else {
        _audio->Stop();
    }
}

REGISTER_TYPE(EnableAgitatorAction, GameAction);

void EnableAgitatorAction::Describe(Fields<EnableAgitatorAction>& fields) {
    fields.Add("agitator", &EnableAgitatorAction::agitator)
        .Add("IsAgitatingValue", &EnableAgitatorAction::IsAgitatingValue);
}

Routine EnableAgitatorAction::ActionHandler(EventArgsPtr) {
    // Goes through the same check as other callers, so the action cannot start a dead or disabled
    // agitator.
    if (agitator) agitator->SetAgitating(IsAgitatingValue);
    return {};
}

}  // namespace Vuroza::UnitComponents::Agitator
