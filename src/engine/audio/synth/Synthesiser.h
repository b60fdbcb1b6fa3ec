#pragma once

#include <stop_token>

#include "engine/audio/synth/Samples.h"

namespace Engine::Synth {

struct SoundRecipe;

/// Makes the sound of a recipe, the same every time. It touches nothing else, so any thread may call it.
/// Asked to stop, it may give up and return no samples.
Samples Synthesise(const SoundRecipe& recipe, const std::stop_token& stop = {});

}  // namespace Engine::Synth
