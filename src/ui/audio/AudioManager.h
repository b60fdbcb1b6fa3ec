#pragma once

#include "engine/audio/Audio.h"
#include "engine/tween/Tween.h"
#include "toolkit/pools/ObjectPool.h"
#include "toolkit/singletons/GameSingleton.h"
#include "ui/audio/AudioData.h"

namespace Engine {
class AudioSource;
}

namespace GameCore {

/// Plays the music and the named sounds, and keeps the player's volume settings.
///
/// Fades run on the real clock. Each request for music cancels the fades of those before it.
class AudioManager : public GameSingleton<AudioManager> {
public:
    /// The saved volume of one of the mixer's groups.
    class SoundParameter {
    public:
        SoundParameter(std::string parameterName, Engine::AudioGroup group)
            : _parameterName(std::move(parameterName)), _group(group) {}

        /// Decibels: -80 for silence, 0 for 1.
        static float VolumePercentToMixer(float percent);

        float Volume() const;  ///< 0..1
        void SetVolume(float volume);
        bool IsEnabled() const { return Volume() > 0.0f; }
        void SetIsEnabled(bool enabled) { SetVolume(enabled ? 1.0f : 0.0f); }

        /// Lowers the group for a while, and is not saved.
        float VolumeOverrideMultiplier() const { return _volumeOverrideMultiplier; }
        void SetVolumeOverrideMultiplier(float multiplier);

        void ApplyVolumeToMixer() const;

    private:
        std::string _parameterName;  ///< the preference key
        Engine::AudioGroup _group;
        float _volumeOverrideMultiplier = 1.0f;
    };

    static void Describe(Engine::Fields<AudioManager>& fields);

    SoundParameter& Music() { return _music; }
    SoundParameter& UISfx() { return _uiSfx; }
    SoundParameter& SceneSFX() { return _sceneSfx; }
    /// Applies the saved volumes to the mixer.
    void Set();
    void Mute(bool value);

    /// None, with an error, for an unknown name; a request by such a key changes nothing.
    const AudioData* GetMusic(std::string_view name) const;
    void PlayMusic(std::string_view key);
    /// Fades what is playing out over half the time, and the new music in over the other half.
    void PlayMusicWithFade(std::string_view key, float transitionTime);
    void PlayMusicWithFade(const AudioData& sound, float transitionTime);
    void PlayMusicWithCrossFade(std::string_view key, float transitionTime);
    /// Fades the music out; its source goes on playing silently.
    void StopMusic(float duration);

    /// With a position it is a scene sound, without one an interface sound.
    void PlaySound(std::string_view name, const Engine::Ref<Engine::Transform>& position = nullptr);
    void PlaySound(const AudioData& audioData, const Engine::Ref<Engine::Transform>& position = nullptr);

    bool IsFirstSourceActive() const { return _isFirstSourceActive; }
    const Engine::Ref<Engine::AudioSource>& ActiveSource() const {
        return _isFirstSourceActive ? musicSource1 : musicSource2;
    }
    const Engine::Ref<Engine::AudioSource>& InactiveSource() const {
        return _isFirstSourceActive ? musicSource2 : musicSource1;
    }

protected:
    void OnPaused(bool paused) override { Mute(paused); }
    void OnFocusChanged(bool focused) override { Mute(!focused); }

private:
    void CancelFades();
    Engine::Routine ReturnWhenPlayed(Engine::Ref<Engine::AudioSource> source);

    Engine::AudioGroup mixerSFX = Engine::AudioGroup::Interface;
    Engine::AudioGroup mixerSFX_Scene = Engine::AudioGroup::Scene;
    Engine::Ref<Engine::AudioSource> musicSource1;
    Engine::Ref<Engine::AudioSource> musicSource2;
    std::vector<AudioData> musicCollection;
    Engine::Ref<AudioCollection> sfxCollection;
    Engine::Ref<Engine::AudioSource> audioSourceTemplate;
    DunmarTools::ObjectPool<Engine::AudioSource> audioSourcesPool;

    bool _isFirstSourceActive = false;
    Engine::Tween _fade;
    SoundParameter _music{"MusicVolume", Engine::AudioGroup::Music};
    SoundParameter _uiSfx{"SFXVolume", Engine::AudioGroup::Interface};
    SoundParameter _sceneSfx{"Scene_SFXVolume", Engine::AudioGroup::Scene};
};

}  // namespace GameCore
