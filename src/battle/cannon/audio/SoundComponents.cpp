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
    _volume = source->Volume();
    TweenSequence(this)
        .AppendInterval(_delay)
        .Append(TweenProperty(source, &AudioSource::Volume, &AudioSource::SetVolume, 0, _duration))
        .AppendCallback([source] { source->Stop(); });
}

void AudioSourceFader::OnDisabled() {
    KillTweens(this);
    if (const auto source = Get<AudioSource>()) source->SetVolume(_volume);
}

REGISTER_TYPE(CollisionSound, Component);

void CollisionSound::Describe(Fields<CollisionSound>& fields) {
    fields.Add("audioSource", &CollisionSound::_audioSource)
        .Add("clips", &CollisionSound::_clips)
        .Add("playOneShot", &CollisionSound::_playOneShot)
        .Add("delay", &CollisionSound::_delay);
}

bool CollisionSound::CanPlay() const { return Time::Now() >= _nextPlayTime; }

void CollisionSound::OnContact(const Contact&) {
    if (!_audioSource || !CanPlay()) return;
    _nextPlayTime = Time::Now() + _delay;
    if (_clips.empty()) return _audioSource->Play();

    const AudioClipRef& clip = _clips[Random::Range(0, static_cast<int>(_clips.size()))];
    if (_playOneShot) return _audioSource->PlayOneShot(clip);
    _audioSource->SetClip(clip);
    _audioSource->Play();
}

REGISTER_TYPE(RandomPith, Component);

void RandomPith::Describe(Fields<RandomPith>& fields) {
    fields.Add("minPith", &RandomPith::_minPith).Add("maxPith", &RandomPith::_maxPith);
}

void RandomPith::OnEnabled() { Get<AudioSource>()->SetPitch(Random::Range(_minPith, _maxPith)); }

}  // namespace GameCore
