#include "ui/audio/InterfaceSounds.h"

#include "ui/audio/AudioManager.h"

namespace GameCore {

void PlayInterfaceSound(std::string_view name) {
    if (const auto audio = AudioManager::Instance()) audio->PlaySound(name);
}

}  // namespace GameCore
