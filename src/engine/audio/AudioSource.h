#pragma once

#include <optional>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

namespace Engine {

class AudioOutput;
struct ChannelMix;

/// Plays a clip, and any number of one-shots over it, from its object's position.
///
/// It plays by the engine's unscaled clock, so it behaves the same with and without a sound device. It plays only while
/// active and enabled: otherwise it stops, and requests to play are ignored.
class AudioSource : public Component {
public:
    static void Describe(Fields<AudioSource>& fields);

    /// Plays the clip from its beginning.
    void Play();
    void PlayOneShot(const AudioClipRef& clip, float volumeScale = 1.0f);
    /// Stops the clip and the one-shots.
    void Stop();
    /// The clip or a one-shot.
    bool IsPlaying() const;

    const AudioClipRef& Clip() const { return _clip; }
    /// Another clip than the one that plays stops that one.
    void SetClip(AudioClipRef clip);

    float Volume() const { return _volume; }
    void SetVolume(float volume) { _volume = Clamp01(volume); }
    float Pitch() const { return _pitch; }
    void SetPitch(float pitch) { _pitch = pitch; }
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    float SpatialBlend() const { return _spatialBlend; }
    void SetSpatialBlend(float blend) { _spatialBlend = Clamp01(blend); }
    AudioGroup Group() const { return _group; }
    void SetGroup(AudioGroup group) { _group = group; }

    /// Switching it off in the frame of enabling still prevents that play.
    bool PlayOnEnabled() const { return _playOnEnabled; }
    void SetPlayOnEnabled(bool play) { _playOnEnabled = play; }

    /// The mixer's side: passes every source on to the output and moves it on.
    static void AdvanceAll(float seconds);

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    struct Voice {
        AudioClipRef clip;
        bool isOneShot = false;
        float volumeScale = 1.0f;
        double position = 0.0;          ///< s into the clip
        std::optional<size_t> channel;  ///< of the output, while it is heard
    };

    static void Silence(Voice& voice);

    bool CanPlay() const;
    void StopClip();
    bool Loops(const Voice& voice) const { return _loop && !voice.isOneShot; }
    ChannelMix MixFor(const Ref<Transform>& listener) const;
    void Sound(AudioOutput& output, const Ref<Transform>& listener);
    void Advance(float seconds);

    AudioClipRef _clip;
    float _volume = 1.0f;  ///< 0..1
    float _pitch = 1.0f;   ///< speed of playing
    bool _loop = false;
    bool _playOnEnabled = false;
    float _spatialBlend = 1.0f;         ///< 0 is heard alike everywhere, 1 from the object's position
    float _fullVolumeDistance = 40.0f;  ///< m; twice as far is half as loud
    AudioGroup _group = AudioGroup::Scene;

    std::vector<Voice> _voices;
    bool _wasJustEnabled = false;
};

}  // namespace Engine
