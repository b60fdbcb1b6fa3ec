#pragma once

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace Engine {
class AudioSource;
}

namespace Template::Tools::AudioTools {

/// Fades the source out and stops it. Its volume is left at 0.
Engine::Routine FadeToDisable(Engine::Ref<Engine::AudioSource> audioSource, float fadeTimeSec,
                              bool useUnscaledTime = false);

}  // namespace Template::Tools::AudioTools
