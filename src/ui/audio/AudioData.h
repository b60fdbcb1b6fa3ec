#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Object.h"
#include "toolkit/collections/RandomEnumerator.h"

namespace GameCore {

/// A sound or a piece of music, and how to play it.
class AudioData {
public:
    static void Describe(Engine::Fields<AudioData>& fields);

    /// The main clip and its variants in turn: each once a cycle, in random order.
    Engine::AudioClipRef GetClip() const;

    std::string name;
    Engine::AudioClipRef clip;
    std::vector<Engine::AudioClipRef> clipVariants;
    float volume = 1.0f;
    float pitchMin = 1.0f;  ///< each play draws its pitch between the two
    float pitchMax = 1.0f;
    float spatial = 0.0f;  ///< 0 is flat, 1 fully positional
    bool loop = false;     ///< for music only

private:
    mutable std::optional<Template::Tools::RandomEnumerator<Engine::AudioClipRef>> _randomClipSequence;
};

/// The sounds that the game plays by name.
class AudioCollection : public Engine::DataAsset {
public:
    static void Describe(Engine::Fields<AudioCollection>& fields);

    /// None for an empty name, and with an error for an unknown one.
    const AudioData* GetAudio(std::string_view name) const;

    std::vector<AudioData> sounds;
};

}  // namespace GameCore
