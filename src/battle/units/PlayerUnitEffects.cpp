/*
 * Turns hits on the player's unit into feedback: camera shake, sounds and particles. The base
 * component subscribes to DamagedEvent while it is enabled and hands the damage record to the
 * virtual React, so a subclass only chooses its effects. Shake and sound judge a hit separately,
 * one by total damage and the other by base damage.
 */
#include "battle/units/PlayerUnitEffects.h"

#include "battle/cannon/audio/AudioItem.h"
#include "battle/units/PlayerUnit.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/CameraImpulse.h"
#include "engine/content/Fields.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/effects/ParticleSystem.h"
#include "toolkit/collections/EnumerableExtensions.h"
#include "toolkit/extensions/Extensions.h"

namespace GameCore {

using namespace Engine;

namespace {

// An unset time means that the effect has not played yet, so the first hit is never held back.
bool IsCoolingDown(std::optional<float> lastTime, float cooldownSec) {
    return lastTime && !::Template::Tools::Extensions::TimeHavePassed(*lastTime, cooldownSec);
}

}  // namespace

REGISTER_TYPE(PlayerUnitReaction, Component);

void PlayerUnitReaction::Describe(Fields<PlayerUnitReaction>& fields) {
    fields.Add("playerUnit", &PlayerUnitReaction::_playerUnit);
}

void PlayerUnitReaction::OnEnabled() {
    if (!_playerUnit) _playerUnit = GetInParents<PlayerUnit>();
    _subscription = _playerUnit->DamagedEvent.Subscribe(
        this, [this](const Ref<PlayerUnit>&, const DamagePtr& damage) { React(*damage); });
}

void PlayerUnitReaction::OnDisabled() { Unsubscribe(_playerUnit, &PlayerUnit::DamagedEvent, _subscription); }

REGISTER_TYPE(PlayerUnitCameraImpulse, PlayerUnitReaction);

void PlayerUnitCameraImpulse::Describe(Fields<PlayerUnitCameraImpulse>& fields) {
    fields.Required("impulseSource", &PlayerUnitCameraImpulse::_impulseSource)
        .Add("damageThreshold", &PlayerUnitCameraImpulse::_damageThreshold)
        .Add("mildShakeForce", &PlayerUnitCameraImpulse::_mildShakeForce)
        .Add("strongShakeForce", &PlayerUnitCameraImpulse::_strongShakeForce);
}

void PlayerUnitCameraImpulse::React(const DamageData& damage) {
    // Total damage decides, and the threshold itself is strong: with 5, a hit of 4 is mild and one
    // of 5 is strong.
    const bool isMild = static_cast<float>(damage.TotalDamage()) < _damageThreshold;
    _impulseSource->GenerateImpulse(isMild ? _mildShakeForce : _strongShakeForce);
}

REGISTER_TYPE(PlayerUnitDamageEffects, PlayerUnitReaction);

void PlayerUnitDamageEffects::Describe(Fields<PlayerUnitDamageEffects>& fields) {
    fields.Required("audioSource", &PlayerUnitDamageEffects::_audioSource)
        .Required("heavyDamageClip", &PlayerUnitDamageEffects::_heavyDamageClip)
        .Add("heavyDamageCooldownSec", &PlayerUnitDamageEffects::HeavyDamageCooldownSec)
        .Add("HeavyDamageEffectChance01", &PlayerUnitDamageEffects::HeavyDamageEffectChance01)
        .Required("lightDamage", &PlayerUnitDamageEffects::_lightDamage)
        .Add("lightDamageCooldownSec", &PlayerUnitDamageEffects::_lightDamageCooldownSec)
        .Add("particles", &PlayerUnitDamageEffects::_particles)
        .Add("heavyDamageThreshold", &PlayerUnitDamageEffects::_heavyDamageThreshold);
}

void PlayerUnitDamageEffects::React(const DamageData& damage) {
    // The threshold itself is light here: with 5, a base damage of 5 plays the light effects and 6
    // the heavy ones.
    if (static_cast<float>(damage.BaseDamage()) > _heavyDamageThreshold) {
        PlayHeavy();
    } else {
        PlayLight();
    }
}

void PlayerUnitDamageEffects::PlayHeavy() {
    // Particles come first because the pause and the chance limit only the sound.
    PlayParticles();
    // A failed roll leaves the last time as it was, so the next heavy hit may roll again without a
    // new pause.
    if (IsCoolingDown(_lastHeavyDamageTime, HeavyDamageCooldownSec) || Random::Value() > HeavyDamageEffectChance01)
        return;
    _audioSource->PlayOneShot(_heavyDamageClip);
    _lastHeavyDamageTime = Time::Now();
}

void PlayerUnitDamageEffects::PlayLight() {
    // The pause holds back the particles too: with 3 seconds, light hits at 0, 2 and 4 play at 0
    // and 4.
    if (IsCoolingDown(_lastLightDamageTime, _lightDamageCooldownSec)) return;
    _lightDamage->Play();
    PlayParticles();
    _lastLightDamageTime = Time::Now();
}

void PlayerUnitDamageEffects::PlayParticles() const {
    if (const auto burst = ::Template::Tools::EnumerableExtensions::Random(_particles)) burst->Play();
}

}  // namespace GameCore
