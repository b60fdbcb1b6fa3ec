#pragma once

#include <optional>
#include <vector>

#include "battle/units/UnitInterfaces.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

namespace Engine {
class AudioSource;
class CameraImpulseSource;
class ParticleSystem;
}  // namespace Engine

namespace GameCore {

class AudioItem;
class PlayerUnit;

/// Answers each hit on the player's gun, while it is enabled.
class PlayerUnitReaction : public Engine::Component {
public:
    static void Describe(Engine::Fields<PlayerUnitReaction>& fields);

protected:
    void OnEnabled() override;
    void OnDisabled() override;

    virtual void React(const DamageData& damage) = 0;

private:
    Engine::Ref<PlayerUnit> _playerUnit;  ///< by default the one on or above this object
    Engine::Subscription _subscription;
};

/// Jolts the view.
class PlayerUnitCameraImpulse : public PlayerUnitReaction {
public:
    static void Describe(Engine::Fields<PlayerUnitCameraImpulse>& fields);

private:
    void React(const DamageData& damage) override;

    Engine::Ref<Engine::CameraImpulseSource> _impulseSource;
    float _damageThreshold = 5;  ///< the least damage that shakes strongly
    float _mildShakeForce = 0.2f;
    float _strongShakeForce = 1;
};

/// Plays a sound and a burst of particles, with pauses so that a machine gun does not drown the battle.
class PlayerUnitDamageEffects : public PlayerUnitReaction {
public:
    static void Describe(Engine::Fields<PlayerUnitDamageEffects>& fields);

    float HeavyDamageCooldownSec = 5;
    float HeavyDamageEffectChance01 = 1;  ///< of the heavy sound

private:
    void React(const DamageData& damage) override;
    void PlayHeavy();
    void PlayLight();
    void PlayParticles() const;

    Engine::Ref<Engine::AudioSource> _audioSource;
    Engine::AudioClipRef _heavyDamageClip;
    Engine::Ref<AudioItem> _lightDamage;
    float _lightDamageCooldownSec = 3;
    std::vector<Engine::Ref<Engine::ParticleSystem>> _particles;
    float _heavyDamageThreshold = 5;  ///< a base damage above it is heavy

    std::optional<float> _lastHeavyDamageTime;
    std::optional<float> _lastLightDamageTime;
};

}  // namespace GameCore
