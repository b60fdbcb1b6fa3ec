#pragma once

#include <string_view>

/// What the settings window changes.
namespace GameCore::GameSettings {

/// The sounds of the battle and of the interface, which are switched together.
bool Sound();
void SetSound(bool enabled);

bool Music();
void SetMusic(bool enabled);

void ChangeLanguage(std::string_view language);

}  // namespace GameCore::GameSettings
