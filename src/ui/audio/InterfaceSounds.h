#pragma once

#include <string_view>

namespace GameCore {

/// Plays a sound of the audio manager with no position; nothing in a scene without one.
void PlayInterfaceSound(std::string_view name);

/// The sound of an ordinary button.
inline void PlayTapSound() { PlayInterfaceSound("TapCommon"); }

}  // namespace GameCore
