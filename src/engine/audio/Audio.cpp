/*
 * Holds the volumes, the listener's pause and the sound output, and moves sound on with the
 * frames. The sources advance first, so that what they change on their channels is there when the
 * output advances and, if it records, renders.
 */
#include "engine/audio/Audio.h"

#include "engine/Application.h"
#include "engine/System.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"

namespace Engine::Audio {

namespace {

struct Mixer {
    Mixer() {
        if (Application::IsRunning() && !Application::Current().IsHeadless()) output = AudioOutput::OpenDevice();
    }

    std::unique_ptr<AudioOutput> output;
    std::map<AudioGroup, float> groupVolumes;
    float listenerVolume = 1.0f;
    bool isListenerPaused = false;
};

Static<Mixer> mixer;

void AdvanceAudio() {
    AudioSource::AdvanceAll(IsListenerPaused() ? 0.0f : Time::UnscaledDelta());
    // The output gets the real time even while the listener is paused: cut channels still come to
    // their stop, and a recording goes on.
    if (AudioOutput* output = Output()) output->Advance(Time::UnscaledDelta());
}

}  // namespace

REGISTER_SYSTEM(Phase::Effects, AdvanceAudio);

// A group that was never set is added here at 0 dB.
float GroupVolume(AudioGroup group) { return mixer->groupVolumes[group]; }
void SetGroupVolume(AudioGroup group, float decibels) { mixer->groupVolumes[group] = decibels; }

float ListenerVolume() { return mixer->listenerVolume; }
void SetListenerVolume(float volume) { mixer->listenerVolume = Clamp01(volume); }

bool IsListenerPaused() { return mixer->isListenerPaused; }

void SetListenerPaused(bool paused) {
    mixer->isListenerPaused = paused;
    // A paused application runs no more frames.
    if (paused) AudioSource::AdvanceAll(0.0f);
}

AudioOutput* Output() { return mixer->output.get(); }

void StartRecording() {
    // An output that is already open stays, be it a device or a recorder.
    if (!mixer->output) mixer->output = AudioOutput::OpenRecorder();
}

}  // namespace Engine::Audio
