#include "ui/audio/AudioManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/storage/Preferences.h"

using namespace Engine;

namespace GameCore {

namespace {

Tween FadeTo(const Ref<AudioSource>& source, float volume, float seconds) {
    return TweenProperty(source, &AudioSource::Volume, &AudioSource::SetVolume, volume, seconds);
}

void StartClip(const Ref<AudioSource>& source, const AudioClipRef& clip, bool loop) {
    source->SetClip(clip);
    source->SetLoop(loop);
    source->Play();
}

}  // namespace

REGISTER_TYPE(AudioManager, GameSingleton<AudioManager>);

float AudioManager::SoundParameter::VolumePercentToMixer(float percent) {
    constexpr float Silence = 0.0001f;
    return 20.0f * std::log10(Clamp(percent, Silence, 1.0f));
}

float AudioManager::SoundParameter::Volume() const { return Preferences::GetFloat(_parameterName, 1.0f, 0.0f, 1.0f); }

void AudioManager::SoundParameter::SetVolume(float volume) {
    Preferences::SetFloat(_parameterName, Clamp01(volume));
    Preferences::KeepThisFrame();
    ApplyVolumeToMixer();
}

void AudioManager::SoundParameter::SetVolumeOverrideMultiplier(float multiplier) {
    _volumeOverrideMultiplier = multiplier;
    ApplyVolumeToMixer();
}

void AudioManager::SoundParameter::ApplyVolumeToMixer() const {
    Audio::SetGroupVolume(_group, VolumePercentToMixer(Volume() * _volumeOverrideMultiplier));
}

void AudioManager::Describe(Fields<AudioManager>& fields) {
    fields.Add("mixerSFX", &AudioManager::mixerSFX)
        .Add("mixerSFX_Scene", &AudioManager::mixerSFX_Scene)
        .Required("musicSource1", &AudioManager::musicSource1)
        .Required("musicSource2", &AudioManager::musicSource2)
        .Add("musicCollection", &AudioManager::musicCollection)
        .Add("sfxCollection", &AudioManager::sfxCollection)
        .Required("audioSourceTemplate", &AudioManager::audioSourceTemplate);
}

void AudioManager::Set() {
    _music.ApplyVolumeToMixer();
    _uiSfx.ApplyVolumeToMixer();
    _sceneSfx.ApplyVolumeToMixer();
}

void AudioManager::Mute(bool value) {
    Audio::SetListenerPaused(value);
    Audio::SetListenerVolume(value ? 0.0f : 1.0f);
}

const AudioData* AudioManager::GetMusic(std::string_view name) const {
    const auto found = std::ranges::find(musicCollection, name, &AudioData::name);
    if (found != musicCollection.end()) return &*found;
    Log::Error("AudioManager does't contain sound with name: {}", name);
    return nullptr;
}

void AudioManager::CancelFades() {
    _fade.Kill();
    // The inactive source plays only while a cross-fade takes it out.
    InactiveSource()->Stop();
}

void AudioManager::PlayMusic(std::string_view key) {
    const AudioData* music = GetMusic(key);
    if (!music) return;
    CancelFades();
    ActiveSource()->SetVolume(music->volume);
    StartClip(ActiveSource(), music->GetClip(), music->loop);
}

void AudioManager::PlayMusicWithFade(std::string_view key, float transitionTime) {
    if (const AudioData* music = GetMusic(key)) PlayMusicWithFade(*music, transitionTime);
}

void AudioManager::PlayMusicWithFade(const AudioData& sound, float transitionTime) {
    CancelFades();
    const Ref<AudioSource> source = ActiveSource();
    const float half = 0.5f * transitionTime;

    const TweenSequence sequence(this);
    if (source->IsPlaying()) sequence.Append(FadeTo(source, 0.0f, half));
    sequence.AppendCallback([source, clip = sound.GetClip(), loop = sound.loop] { StartClip(source, clip, loop); });
    _fade = sequence.Append(FadeTo(source, sound.volume, half)).SetUnscaled();
}

void AudioManager::PlayMusicWithCrossFade(std::string_view key, float transitionTime) {
    const AudioData* music = GetMusic(key);
    if (!music) return;
    CancelFades();
    _isFirstSourceActive = !_isFirstSourceActive;

    ActiveSource()->SetVolume(0.0f);
    StartClip(ActiveSource(), music->GetClip(), music->loop);
    _fade = TweenSequence(this)
                .Append(FadeTo(InactiveSource(), 0.0f, transitionTime))
                .Join(FadeTo(ActiveSource(), music->volume, transitionTime))
                .AppendCallback([this] { InactiveSource()->Stop(); })
                .SetUnscaled();
}

void AudioManager::StopMusic(float duration) {
    CancelFades();
    _fade = FadeTo(ActiveSource(), 0.0f, duration).SetUnscaled();
}

void AudioManager::PlaySound(std::string_view name, const Ref<Transform>& position) {
    if (const AudioData* sound = sfxCollection ? sfxCollection->GetAudio(name) : nullptr) PlaySound(*sound, position);
}

void AudioManager::PlaySound(const AudioData& audioData, const Ref<Transform>& position) {
    if (!audioData.clip) return;
    const Ref<AudioSource> source = audioSourcesPool.Get(audioSourceTemplate, GetTransform());
    source->GetObject()->SetActive(true);
    source->GetTransform()->SetPosition(position ? position->Position() : Zero);
    source->SetClip(audioData.GetClip());
    source->SetVolume(audioData.volume);
    source->SetPitch(Random::Range(audioData.pitchMin, audioData.pitchMax));
    source->SetSpatialBlend(audioData.spatial);
    source->SetGroup(position ? mixerSFX_Scene : mixerSFX);
    source->Play();
    StartRoutine(ReturnWhenPlayed(source));
}

Routine AudioManager::ReturnWhenPlayed(Ref<AudioSource> source) {
    constexpr float Margin = 0.1f;  // s
    const float playTime = source->Clip() && source->Pitch() > 0.0f ? source->Clip()->Length() / source->Pitch() : 0.0f;
    co_await RealSeconds(playTime + Margin);
    source->GetObject()->SetActive(false);
    audioSourcesPool.Return(source);
}

}  // namespace GameCore
