#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace GameCore {
class UILanguageSettings;
}

/// Switches the game's language. Chinese, Korean and Japanese need a font pack, which cannot be downloaded.
namespace Utils::LanguageController {

inline constexpr const char* LANGUAGE_CJK = "Language.CJK";

/// Start-up waits while either holds.
bool IsLoadingAsset();
bool IsShowingError();

/// Switches within its first step and refreshes the window. For a language that needs the font pack it throws instead.
Engine::Routine SetFont(Engine::Ref<GameCore::UILanguageSettings> uiLanguageSettings, std::string language);
Engine::Routine SetFontForCurrentLanguage();
/// Shows the loading cover for as long as a download, and then its error, lasts.
Engine::Routine ShowLoadingUIRoutine();

/// Throws: downloadable content is disabled.
void LoadDownloadableFont(std::string_view key, std::string_view language);

/// Goes back to the language before the last switch, and says so.
void SetResultAsFailed();
void ResetLanguageToDefault();
void ShowError();

}  // namespace Utils::LanguageController
