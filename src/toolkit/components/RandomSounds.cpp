/*
 * Three components that pick a random clip and play it as a one-shot on a required audio source.
 * They differ in the trigger: a contact, an enabling or a bound operation, or the creation of the
 * component. The clip is drawn anew for each sound, so the same one may come twice running.
 */
#include "toolkit/components/RandomSounds.h"

#include "engine/audio/AudioSource.h"
#include "engine/content/Fields.h"
#include "engine/core/Time.h"
#include "toolkit/collections/EnumerableExtensions.h"

using namespace Engine;

namespace Template::Tools {

// Content knows no namespaces, and the battle has a class of the same name.
using ToolsCollisionSound = CollisionSound;

REGISTER_TYPE(ToolsCollisionSound, Component);
REGISTER_TYPE(PlayRandomAudioClip, Component);

void CollisionSound::Describe(Fields<CollisionSound>& fields) {
    fields.Required("audioSouce", &CollisionSound::_audioSouce)
        .Add("clips", &CollisionSound::_clips)
        .Add("startDelaySec", &CollisionSound::_startDelaySec);
}

// The settling time counts from here, not from the creation of the object.
void CollisionSound::OnStarted() { _timeStart = Time::Now(); }

void CollisionSound::OnContact(const Contact&) {
    // With the default delay of 1 s, a contact 0.4 s after the start is silent and one at exactly
    // 1 s is heard. The clock is scaled, so slowed game time lengthens the wait.
    if (Time::Now() - _timeStart >= _startDelaySec) _audioSouce->PlayOneShot(EnumerableExtensions::Random(_clips));
}

void PlayRandomAudioClip::Describe(Fields<PlayRandomAudioClip>& fields) {
    // The operation lets content trigger a sound even when `playWhenEnabled` is off.
    fields.Required("audioSource", &PlayRandomAudioClip::_audioSource)
        .Add("playWhenEnabled", &PlayRandomAudioClip::_playWhenEnabled)
        .Add("volume", &PlayRandomAudioClip::_volume)
        .Add("clips", &PlayRandomAudioClip::_clips)
        .Operation("PlayRandom", &PlayRandomAudioClip::PlayRandom);
}

void PlayRandomAudioClip::PlayRandom() { _audioSource->PlayOneShot(EnumerableExtensions::Random(_clips), _volume); }

void PlayRandomAudioClip::OnEnabled() {
    if (_playWhenEnabled) PlayRandom();
}

}  // namespace Template::Tools

namespace Orbisk {

// Content spells this class's field `audioSouce`, as it does for the collision sound; renaming the
// key would break the link to existing files.
REGISTER_TYPE(RandomSound, Component);

void RandomSound::Describe(Fields<RandomSound>& fields) {
    fields.Required("audioSouce", &RandomSound::_audioSouce).Add("clips", &RandomSound::_clips);
}

void RandomSound::OnCreated() { _audioSouce->PlayOneShot(Template::Tools::EnumerableExtensions::Random(_clips)); }

}  // namespace Orbisk
