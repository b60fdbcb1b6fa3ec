/*
 * Passes the sound, music and language choices straight on and keeps no copy of them, so the audio
 * manager must exist before any sound or music call.
 */
#include "game/flow/GameSettings.h"

#include "meta/upgrades/UpgradeHelper.h"
#include "toolkit/text/Loc.h"
#include "ui/audio/AudioManager.h"

namespace GameCore::GameSettings {

// The scene channel answers for both, since SetSound gives them one value.
bool Sound() { return AudioManager::Instance()->SceneSFX().IsEnabled(); }

void SetSound(bool enabled) {
    AudioManager::Instance()->SceneSFX().SetIsEnabled(enabled);
    AudioManager::Instance()->UISfx().SetIsEnabled(enabled);
}

bool Music() { return AudioManager::Instance()->Music().IsEnabled(); }

void SetMusic(bool enabled) { AudioManager::Instance()->Music().SetIsEnabled(enabled); }

void ChangeLanguage(std::string_view language) {
    UpgradeHelper::UpgradesCashClear();
    Loc::SetLanguage(language);
}

}  // namespace GameCore::GameSettings
