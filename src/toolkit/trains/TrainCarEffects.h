#pragma once

#include <vector>

#include "engine/core/Curve.h"
#include "engine/scene/Component.h"

namespace Engine {
class AudioSource;
class ParticleSystem;
}  // namespace Engine

namespace Template::Trains {

class TrainCar;

/// Sparks at the wheels while a car brakes hard.
class TrainCarBrakeEffects : public Engine::Component {
public:
    static void Describe(Engine::Fields<TrainCarBrakeEffects>& fields);

    /// Plays or stops every effect; nothing when they already do so.
    void UpdateEffects(bool enable);
    bool IsEffectsShown() const { return _isEffectsShown; }

private:
    void OnFrame() override;

    Engine::Ref<TrainCar> _trainCar;
    std::vector<Engine::Ref<Engine::ParticleSystem>> _brakeEffects;
    float _prevSpeed = 0;
    float _decelerationThreshold = 2;  ///< m/s², above which the effects play
    bool _isEffectsShown = false;
};

/// A car's rolling sound, whose pitch rises with its speed, its brake sound while it slows, and its horn.
class TrainCarSound : public Engine::Component {
public:
    static void Describe(Engine::Fields<TrainCarSound>& fields);

    void UpdateMovementSound(float speed);
    void UpdateBrakeSound(float deceleration);
    void PlayHonk();

    float MaxPitchSpeedLevel = 4;  ///< m/s at which the rolling sound reaches its highest pitch
    float MinSpeedPitch = 0.4f;
    float MaxSpeedPitch = 1;
    Engine::Curve SpeedPitchCurve = Engine::Curve::EaseInOut(0, 0, 1, 1);
    float MinPitchDeceleration = 0.4f;  ///< m/s²
    float MaxPitchDeceleration = 2;     ///< m/s²
    float MinDecelerationPitch = 0.4f;
    float MaxDecelerationPitch = 1;
    Engine::Curve DecelerationPitchCurve = Engine::Curve::EaseInOut(0, 0, 1, 1);

private:
    void OnFrame() override;

    Engine::Ref<TrainCar> _trainCar;
    float _prevSpeed = 0;
    Engine::Ref<Engine::AudioSource> _movementAudio;
    Engine::Ref<Engine::AudioSource> _brakeAudio;
    Engine::Ref<Engine::AudioSource> _honk;
};

}  // namespace Template::Trains
