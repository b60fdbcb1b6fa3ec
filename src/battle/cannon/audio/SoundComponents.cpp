/*
 * Small components that act on an audio source by themselves: one fades it out after being
 * enabled, one plays it on contact, and one varies its pitch. They share no state with each other.
 */
#include "battle/cannon/audio/SoundComponents.h"

#include "engine/audio/AudioSource.h"
#include "engine/content/Fields.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"

namespace GameCore {

using namespace Engine;

REGISTER_TYPE(AudioSourceFader, Component);

void AudioSourceFader::Describe(Fields<AudioSourceFader>& fields) {
    fields.Add("delay", &AudioSourceFader::_delay).Add("duration", &AudioSourceFader::_duration);
}

void AudioSourceFader::OnEnabled() {
    const auto source = Get<AudioSource>();
    // Read before the tween lowers it, so that OnDisabled can put it back and the next enabling
    // fades from the same level.
    _volume = source->Volume();
    TweenSequence(this)
        .AppendInterval(_delay)
        .Append(TweenProperty(source, &AudioSource::Volume, &AudioSource::SetVolume, 0, _duration))
        .AppendCallback([source] { source->Stop(); });
}

void AudioSourceFader::OnDisabled() {
    // The fade must be dead before the volume is restored, or it would go on lowering it.
    KillTweens(this);
    if (const auto source = Get<AudioSource>()) source->SetVolume(_volume);
}

REGISTER_TYPE(CollisionSound, Component);

void CollisionSound::Describe(Fields<CollisionSound>& fields) {
    fields.Add("audioSource", &CollisionSound::audioSource)
        .Add("clips", &CollisionSound::clips)
        .Add("playOneShot", &CollisionSound::playOneShot)
        .Add("delay", &CollisionSound::delay);
}

bool CollisionSound::CanPlay() const { return Time::Now() >= nextPlayTime; }

void CollisionSound::OnContact(const Contact&) {
    if (!audioSource || !CanPlay()) return;
    // The gap runs from the contact that sounds: with a delay of 0.5 s and a sound at 10 s, a
    // contact at 10.3 s is ignored and one at 10.5 s sounds. Ignored contacts do not extend it.
    nextPlayTime = Time::Now() + delay;
    if (clips.empty()) return audioSource->Play();

    const AudioClipRef& clip = clips[Random::Range(0, static_cast<int>(clips.size()))];
    if (playOneShot) return audioSource->PlayOneShot(clip);
    // Unlike the one-shot path, this one replaces the clip set on the source.
    audioSource->SetClip(clip);
    audioSource->Play();
}

REGISTER_TYPE(RandomPith, Component);

void RandomPith::Describe(Fields<RandomPith>& fields) {
    fields.Add("minPith", &RandomPith::_minPith).Add("maxPith", &RandomPith::_maxPith);
}

void RandomPith::OnEnabled() { Get<AudioSource>()->SetPitch(Random::Range(_minPith, _maxPith)); }

}  // namespace GameCore
