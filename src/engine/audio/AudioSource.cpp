/*
 * Keeps a list of voices for each source and moves them on by the time it is given, whether or not
 * a device sounds them. Play and PlayOneShot only add a voice; AdvanceAll later finds it a
 * channel, keeps the mix of that channel up to date and drops the voice at its end. The position
 * in the voice is what counts, so one that loses its channel comes back at the right place. A
 * voice has to give its channel back before it leaves the list.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioOutput.h"
#include "engine/content/Fields.h"
#include "engine/render/Camera.h"
#include "engine/render/Roster.h"

namespace Engine {

namespace {

// 60 dB below full volume.
constexpr float FaintestGain = 0.001f;    // what is fainter takes no channel
constexpr float DullingDistance = 90.0f;  // m in which air takes about two thirds off the high frequencies
constexpr float LeastBrightness = 0.05f;
/// Nearer sounds move to the middle, so that one passing the listener does not jump from ear to ear.
constexpr float CentringDistance = 3.0f;  // m

}  // namespace

REGISTER_TYPE(AudioSource, Component);

void AudioSource::Describe(Fields<AudioSource>& fields) {
    fields.Add("clip", &AudioSource::_clip)
        .Add("volume", &AudioSource::_volume)
        .Add("pitch", &AudioSource::_pitch)
        .Add("loop", &AudioSource::_loop)
        .Add("playOnEnabled", &AudioSource::_playOnEnabled)
        .Add("spatialBlend", &AudioSource::_spatialBlend)
        .Add("fullVolumeDistance", &AudioSource::_fullVolumeDistance)
        .Add("group", &AudioSource::_group)
        .Operation("Play", &AudioSource::Play)
        .Operation("Stop", &AudioSource::Stop);
}

// Only sets a mark. AdvanceAll does the playing, so whatever is set on the source until then still
// counts.
void AudioSource::OnEnabled() {
    Roster<AudioSource>::Join(this);
    _wasJustEnabled = true;
}

void AudioSource::OnDisabled() {
    Stop();
    Roster<AudioSource>::Leave(this);
}

bool AudioSource::CanPlay() const {
    // A neighbour may ask at its creation, before this component has had its own callbacks.
    return IsEnabled() && GetObject()->IsActiveInHierarchy();
}

// Clearing the mark keeps AdvanceAll from starting the clip a second time. One-shots play on.
void AudioSource::Play() {
    StopClip();
    _wasJustEnabled = false;
    if (_clip && CanPlay()) _voices.push_back({.clip = _clip});
}

void AudioSource::PlayOneShot(const AudioClipRef& clip, float volumeScale) {
    if (clip && CanPlay()) _voices.push_back({.clip = clip, .isOneShot = true, .volumeScale = volumeScale});
}

void AudioSource::Stop() {
    for (Voice& voice : _voices) Silence(voice);
    _voices.clear();
    _wasJustEnabled = false;
}

// A play that still waits for AdvanceAll counts as playing.
bool AudioSource::IsPlaying() const { return !_voices.empty() || (_wasJustEnabled && _playOnEnabled && _clip); }

void AudioSource::SetClip(AudioClipRef clip) {
    if (clip != _clip) StopClip();
    _clip = std::move(clip);
}

// Play comes through here before it adds a voice, so there is at most one that is not a one-shot.
void AudioSource::StopClip() {
    const auto voice = std::ranges::find(_voices, false, &Voice::isOneShot);
    if (voice == _voices.end()) return;
    Silence(*voice);
    _voices.erase(voice);
}

// The voice stays in the list and Sound may start it again. Without a channel the output is not
// touched, as there may be none.
void AudioSource::Silence(Voice& voice) {
    if (voice.channel) Audio::Output()->Cut(*voice.channel);
    voice.channel.reset();
}

void AudioSource::AdvanceAll(float seconds) {
    AudioOutput* output = Audio::Output();
    const Ref<Camera> camera = output ? Camera::Main() : nullptr;
    const Ref<Transform> listener = camera ? camera->GetTransform() : nullptr;

    for (AudioSource* source : Roster<AudioSource>::All()) {
        // The mark is cleared even if playOnEnabled is off, so switching that on later starts
        // nothing.
        if (std::exchange(source->_wasJustEnabled, false) && source->_playOnEnabled) source->Play();
        if (source->_voices.empty()) continue;
        // Sounding comes before moving on, so that a new voice starts at 0 and not one frame into
        // its clip.
        if (output) source->Sound(*output, listener);
        source->Advance(seconds);
    }
}

ChannelMix AudioSource::MixFor(const Ref<Transform>& listener) const {
    ChannelMix mix{.gain = _volume * Synth::DecibelsToGain(Audio::GroupVolume(_group)) * Audio::ListenerVolume(),
                   .pitch = _pitch};
    if (!listener || _spatialBlend == 0.0f) return mix;

    const Vector3 offset = listener->InverseTransformDirection(GetTransform()->Position() - listener->Position());
    const float distance = Length(offset);
    // With 40 m of full volume and a blend of 1, a source 80 m away has half the gain; with a
    // blend of 0.5 it has three quarters.
    if (distance > _fullVolumeDistance) mix.gain *= Lerp(1.0f, _fullVolumeDistance / distance, _spatialBlend);
    mix.brightness = Lerp(1.0f, std::max(LeastBrightness, std::exp(-distance / DullingDistance)), _spatialBlend);
    // At 1.5 m and full blend the sound is turned halfway from the front to its true direction.
    mix.direction = Slerp(Forward, Normalized(offset), _spatialBlend * Clamp01(distance / CentringDistance));
    return mix;
}

void AudioSource::Sound(AudioOutput& output, const Ref<Transform>& listener) {
    const ChannelMix common = MixFor(listener);
    for (Voice& voice : _voices) {
        ChannelMix mix = common;
        mix.gain *= voice.volumeScale;
        mix.loop = Loops(voice);
        if (Audio::IsListenerPaused() || mix.gain < FaintestGain || mix.pitch <= 0.0f) {
            Silence(voice);
        } else if (voice.channel) {
            output.Set(*voice.channel, mix);
        } else {
            // Start may give no channel. The voice then moves on unheard and asks again at the
            // next call.
            voice.channel = output.Start(*voice.clip, static_cast<float>(voice.position), mix);
        }
    }
}

void AudioSource::Advance(float seconds) {
    const auto hasEnded = [](const Voice& voice) { return voice.position >= voice.clip->Length(); };
    for (Voice& voice : _voices) {
        voice.position += seconds * std::max(0.0f, _pitch);
        // At 1.9 s of a 2 s clip, a step of 0.2 s leads to 0.1 s. Looping is looked up each time,
        // so switching it off lets the present round play to its end.
        if (Loops(voice)) voice.position = std::fmod(voice.position, voice.clip->Length());
        // The device is a little behind the clock.
        if (hasEnded(voice) && voice.channel) Audio::Output()->Release(*voice.channel);
    }
    // The loop above has already given back the channels of these voices.
    std::erase_if(_voices, hasEnded);
}

}  // namespace Engine
