#pragma once

#include <optional>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "toolkit/collections/RandomEnumerator.h"

namespace Engine {
class AudioSource;
}

namespace GameCore {

struct AudioArgs {
    static void Describe(Engine::Fields<AudioArgs>& fields);

    bool randomPitch = false;
    float minPith = 1;
    float maxPith = 1;
    bool fadeOnEnabled = false;
    float playFadeDuration = 0;  ///< s
    float stopFadeDuration = 0;  ///< s
    float playDelay = 0;         ///< s
    float stopDelay = 0;         ///< s
    Engine::Ease playFadeEase = Engine::Ease::Linear;
    Engine::Ease stopFadeEase = Engine::Ease::Linear;
};

/// Plays the `AudioSource` beside it with a choice of clips, a random pitch, delays and fades.
class AudioItem : public Engine::Component {
public:
    static void Describe(Engine::Fields<AudioItem>& fields);

    Engine::Ref<Engine::AudioSource> Source() const;
    bool IsPlaying() const;

    /// `Play` calls off a stop that is under way, and `Stop` a start.
    void Play(bool fade = false);
    void Stop(bool fade = false);

    /// The volume and pitch that the source was authored with.
    void SetToDefault();
    void SetPitchAndClip();

    float DefaultVolume() const { return _defaultVolume; }
    float DefaultPitch() const { return _defaultPitch; }
    bool PlayOnEnabled() const { return _playOnEnabled; }

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    Template::Tools::RandomEnumerator<Engine::AudioClipRef>& RandomClips();
    Engine::Tween FadeTo(float volume, float duration, Engine::Ease ease) const;

    AudioArgs _args;
    std::vector<Engine::AudioClipRef> _alternativeClips;

    float _defaultVolume = 1;
    float _defaultPitch = 1;
    bool _playOnEnabled = false;
    std::optional<Template::Tools::RandomEnumerator<Engine::AudioClipRef>> _randomClips;
    Engine::Tween _starting;
    Engine::Tween _stopping;
};

}  // namespace GameCore
