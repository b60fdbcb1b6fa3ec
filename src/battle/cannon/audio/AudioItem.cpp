/*
 * Wraps an audio source so that starting and stopping go through tween sequences with delays and
 * optional fades. One sequence handle is kept for the start and one for the stop, and each
 * operation kills the other's, so the two never pull at the volume together. The source's authored
 * volume and pitch are recorded on creation; they are the target of fades and the state restored
 * on disabling.
 */
#include "battle/cannon/audio/AudioItem.h"

#include "engine/audio/AudioSource.h"
#include "engine/content/Fields.h"

namespace GameCore {

using namespace Engine;
using Template::Tools::RandomEnumerator;

void AudioArgs::Describe(Fields<AudioArgs>& fields) {
    fields.Add("randomPitch", &AudioArgs::randomPitch)
        .Add("minPith", &AudioArgs::minPith)
        .Add("maxPith", &AudioArgs::maxPith)
        .Add("fadeOnEnabled", &AudioArgs::fadeOnEnabled)
        .Add("playFadeDuration", &AudioArgs::playFadeDuration)
        .Add("stopFadeDuration", &AudioArgs::stopFadeDuration)
        .Add("playDelay", &AudioArgs::playDelay)
        .Add("stopDelay", &AudioArgs::stopDelay)
        .Add("playFadeEase", &AudioArgs::playFadeEase)
        .Add("stopFadeEase", &AudioArgs::stopFadeEase);
}

REGISTER_TYPE(AudioItem, Component);

void AudioItem::Describe(Fields<AudioItem>& fields) {
    fields.Add("args", &AudioItem::_args)
        .Add("alternativeClips", &AudioItem::_alternativeClips)
        .Operation("Play", &AudioItem::Play)
        .Operation("Stop", &AudioItem::Stop);
}

Ref<AudioSource> AudioItem::Source() const { return Get<AudioSource>(); }

bool AudioItem::IsPlaying() const { return Source()->IsPlaying(); }

void AudioItem::OnCreated() {
    const Ref<AudioSource> source = Source();
    _playOnEnabled = source->PlayOnEnabled();
    // The source's own autoplay is switched off and remembered, so that OnEnabled can start it
    // through Play, with the delay and fade.
    source->SetPlayOnEnabled(false);
    _defaultVolume = source->Volume();
    _defaultPitch = source->Pitch();
}

void AudioItem::OnEnabled() {
    if (_playOnEnabled) Play(_args.fadeOnEnabled);
}

void AudioItem::OnDisabled() {
    // The tweens go first, since a fade still running would overwrite the restored volume.
    KillTweens(this);
    SetToDefault();
}

void AudioItem::Play(bool fade) {
    _stopping.Kill();
    const auto start = [this, fade] {
        // Pitch, clip and volume are set when the delay is over, not when Play is called. With a
        // delay of 1 s and a fade of 2 s, the sound starts silent at 1 s and is at full volume at
        // 3 s.
        SetPitchAndClip();
        Source()->SetVolume(fade ? 0 : _defaultVolume);
        Source()->Play();
    };
    const auto sequence = TweenSequence(this).AppendInterval(_args.playDelay).AppendCallback(start);
    if (fade) sequence.Append(FadeTo(_defaultVolume, _args.playFadeDuration, _args.playFadeEase));
    _starting = sequence;
}

void AudioItem::Stop(bool fade) {
    _starting.Kill();
    // A second fading stop lets the first finish instead of restarting its delay; a stop without a
    // fade replaces it.
    if (_stopping.IsPlaying() && fade) return;

    _stopping.Kill();
    const auto sequence = TweenSequence(this).AppendInterval(_args.stopDelay);
    if (fade) sequence.Append(FadeTo(0, _args.stopFadeDuration, _args.stopFadeEase));
    _stopping = sequence.AppendCallback([this] { Source()->Stop(); });
}

Tween AudioItem::FadeTo(float volume, float duration, Ease ease) const {
    return TweenProperty(Source(), &AudioSource::Volume, &AudioSource::SetVolume, volume, duration).SetEase(ease);
}

void AudioItem::SetToDefault() {
    if (const auto source = Source()) {
        source->SetVolume(_defaultVolume);
        source->SetPitch(_defaultPitch);
    }
}

void AudioItem::SetPitchAndClip() {
    Source()->SetPitch(_args.randomPitch ? Random::Range(_args.minPith, _args.maxPith) : _defaultPitch);
    // The enumerator is first built here, before SetClip replaces the source's clip, so the
    // authored clip is among the choices.
    RandomClips().MoveNext();
    Source()->SetClip(RandomClips().Current());
}

RandomEnumerator<AudioClipRef>& AudioItem::RandomClips() {
    // Built once and then reused: two alternatives and a clip on the source give three choices.
    // Later changes to the source's clip do not alter the list.
    if (!_randomClips) {
        std::vector<AudioClipRef> clips = _alternativeClips;
        if (Source()->Clip()) clips.push_back(Source()->Clip());
        _randomClips.emplace(std::move(clips), /*allowOvercount=*/true);
    }
    return *_randomClips;
}

}  // namespace GameCore
