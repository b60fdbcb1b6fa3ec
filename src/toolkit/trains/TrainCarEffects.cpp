/*
 * Turns a car's changing speed into sparks and sound. Each frame both components read the car's
 * speed and compare it with the value they kept from the frame before, which gives them the
 * deceleration. The sparks are only switched on or off, while the rolling and brake sounds also
 * get a pitch from a curve. The horn stands apart and plays on request.
 */
#include "toolkit/trains/TrainCarEffects.h"

#include "engine/audio/AudioSource.h"
#include "engine/content/Fields.h"
#include "engine/core/Time.h"
#include "engine/render/effects/ParticleSystem.h"
#include "toolkit/trains/TrainCar.h"

namespace Template::Trains {

REGISTER_TYPE(TrainCarBrakeEffects, Engine::Component);
REGISTER_TYPE(TrainCarSound, Engine::Component);

namespace {

constexpr float Stillness = 0.01f;  ///< m/s, and m/s², below which nothing rolls or brakes

}  // namespace

void TrainCarBrakeEffects::Describe(Engine::Fields<TrainCarBrakeEffects>& fields) {
    fields.Required("trainCar", &TrainCarBrakeEffects::_trainCar)
        .Add("brakeEffects", &TrainCarBrakeEffects::_brakeEffects)
        .Add("decelerationThreshold", &TrainCarBrakeEffects::_decelerationThreshold);
}

void TrainCarBrakeEffects::UpdateEffects(bool enable) {
    // Acts only on a change, so running effects are not started again every frame.
    if (enable == _isEffectsShown) return;
    for (const Engine::Ref<Engine::ParticleSystem>& effect : _brakeEffects) {
        if (!effect) continue;
        if (enable) {
            effect->Play();
        } else {
            effect->Stop();
        }
    }
    _isEffectsShown = enable;
}

void TrainCarBrakeEffects::OnFrame() {
    if (!_trainCar) return;
    const float speed = _trainCar->Speed(), delta = Engine::Time::Delta();
    // A steady or rising speed ends the sparks. So does a frame without elapsed time, which keeps
    // the division below from a zero divisor. With the threshold at 2, a drop from 3 to 2.9 m/s in
    // 0.02 s is 5 m/s² and sparks; a drop to 2.98 is 1 and does not.
    if (_prevSpeed <= speed || delta <= 0.0f) {
        UpdateEffects(false);
    } else {
        UpdateEffects((_prevSpeed - speed) / delta > _decelerationThreshold);
    }
    _prevSpeed = speed;
}

void TrainCarSound::Describe(Engine::Fields<TrainCarSound>& fields) {
    fields.Required("trainCar", &TrainCarSound::_trainCar)
        .Add("movementAudio", &TrainCarSound::_movementAudio)
        .Add("MaxPitchSpeedLevel", &TrainCarSound::MaxPitchSpeedLevel)
        .Add("MinSpeedPitch", &TrainCarSound::MinSpeedPitch)
        .Add("MaxSpeedPitch", &TrainCarSound::MaxSpeedPitch)
        .Add("SpeedPitchCurve", &TrainCarSound::SpeedPitchCurve)
        .Add("brakeAudio", &TrainCarSound::_brakeAudio)
        .Add("MinPitchDeceleration", &TrainCarSound::MinPitchDeceleration)
        .Add("MaxPitchDeceleration", &TrainCarSound::MaxPitchDeceleration)
        .Add("MinDecelerationPitch", &TrainCarSound::MinDecelerationPitch)
        .Add("MaxDecelerationPitch", &TrainCarSound::MaxDecelerationPitch)
        .Add("DecelerationPitchCurve", &TrainCarSound::DecelerationPitchCurve)
        .Add("honk", &TrainCarSound::_honk);
}

void TrainCarSound::UpdateMovementSound(float speed) {
    if (!_movementAudio) return;
    if (speed > Stillness) {
        if (!_movementAudio->IsPlaying()) _movementAudio->Play();
    } else if (_movementAudio->IsPlaying()) {
        _movementAudio->Stop();
    }
    // At 2 m/s with a level of 4 the share is 0.5; if the curve gives 0.5 there, the default
    // pitches make 0.4 + 0.6 * 0.5 = 0.7. A level of 0 cannot be divided by and counts as share 0.
    const float share = MaxPitchSpeedLevel == 0.0f ? 0.0f : Engine::Clamp01(speed / MaxPitchSpeedLevel);
    const float curve = Engine::Clamp01(SpeedPitchCurve.Evaluate(share));
    _movementAudio->SetPitch(MinSpeedPitch + (MaxSpeedPitch - MinSpeedPitch) * curve);
}

void TrainCarSound::UpdateBrakeSound(float deceleration) {
    if (!_brakeAudio) return;
    if (deceleration > Stillness) {
        if (!_brakeAudio->IsPlaying()) _brakeAudio->Play();
        // The squeal rises as the brakes bite harder.
        const float share = Engine::InverseLerp(MinPitchDeceleration, MaxPitchDeceleration, deceleration);
        // The clamp keeps a curve that overshoots from pushing the pitch past its two ends.
        const float curve = Engine::Clamp01(DecelerationPitchCurve.Evaluate(share));
        _brakeAudio->SetPitch(MinDecelerationPitch + (MaxDecelerationPitch - MinDecelerationPitch) * curve);
    } else if (_brakeAudio->IsPlaying()) {
        _brakeAudio->Stop();
    }
}

void TrainCarSound::PlayHonk() {
    if (_honk) _honk->Play();
}

void TrainCarSound::OnFrame() {
    if (!_trainCar) return;
    const float speed = _trainCar->Speed(), delta = Engine::Time::Delta();
    // Speeding up counts as 0, so it silences the brake sound.
    const float deceleration = delta > 0.0f ? std::max(_prevSpeed - speed, 0.0f) / delta : 0.0f;
    _prevSpeed = speed;
    UpdateMovementSound(speed);
    UpdateBrakeSound(deceleration);
}

}  // namespace Template::Trains
