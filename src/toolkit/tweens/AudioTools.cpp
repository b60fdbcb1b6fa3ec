#include "toolkit/tweens/AudioTools.h"

#include "engine/audio/AudioSource.h"
#include "toolkit/tweens/SimpleTween.h"

using namespace Engine;

namespace Template::Tools::AudioTools {

Routine FadeToDisable(Ref<AudioSource> audioSource, float fadeTimeSec, bool useUnscaledTime) {
    const auto fade = [audioSource, startVolume = audioSource->Volume()](float progress) {
        audioSource->SetVolume(Lerp(startVolume, 0.0f, progress));
    };
    co_await SimpleTween::Tween(fadeTimeSec, fade, useUnscaledTime);
    audioSource->Stop();
}

}  // namespace Template::Tools::AudioTools
