/*
 * Renders a named clip's recipe to a WAV file, and records the game's sound for saving later.
 * save-recording refuses while there is no audio output, so record has to come first.
 */
#include "driver/Driver.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/synth/Synthesiser.h"

using namespace Engine;

namespace Driver {

DRIVER_COMMAND("sound", "NAME FILE.wav", [](const Arguments& args) {
    Synth::Synthesise(*AudioClip::Load(args.Text(0))->Recipe()).Save(args.Text(1));
});

DRIVER_COMMAND("record", "", [](const Arguments&) { Audio::StartRecording(); });

DRIVER_COMMAND("save-recording", "FILE.wav", [](const Arguments& args) {
    if (!Audio::Output()) throw Failure("nothing is being recorded");
    Audio::Output()->Recording().Save(args.Text(0));
});

}  // namespace Driver
