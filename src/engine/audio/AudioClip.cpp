/*
 * Loads sounds by name and keeps one shared clip for each, so that asking again reads no file.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/synth/SoundRecipe.h"
#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/core/Static.h"

namespace Engine {

namespace {

Static<std::map<std::string, AudioClipRef>> loadedClips;

}  // namespace

REGISTER_CONTENT("sounds", ".yaml", [](const std::string& name) { AudioClip::Load(name); });

AudioClip::AudioClip(std::string name, std::shared_ptr<const Synth::SoundRecipe> recipe)
    : _name(std::move(name)), _recipe(std::move(recipe)) {}

AudioClipRef AudioClip::Load(const std::string& name) {
    // The entry is made before the file is read. If reading throws, it stays empty, and the next
    // call tries again.
    AudioClipRef& clip = (*loadedClips)[name];
    if (clip) return clip;

    const ContentNode file = Content::ReadYaml("sounds/" + name + ".yaml");
    clip = std::make_shared<AudioClip>(name, std::make_shared<Synth::SoundRecipe>(Synth::SoundRecipe::Read(file)));
    // Without an output nothing is prepared here; `AudioOutput::Start` does it for a clip it has
    // not met.
    if (AudioOutput* output = Audio::Output()) output->Prepare(*clip);
    return clip;
}

AudioClipRef AudioClip::FromContent(const ContentNode& name) {
    try {
        // Called only for the error it throws when the sound is missing. `Load` is outside the
        // `try`, so errors in reading the recipe itself reach the caller.
        Content::Resolve(name, "sounds", ".yaml");
    } catch (const ContentError& error) {
        // A sound that is not there is told and is silent: it ends no step of loading.
        Log::Error(error.what());
        return nullptr;
    }
    return Load(name.Text());
}

float AudioClip::Length() const { return _recipe->Length(); }

}  // namespace Engine
