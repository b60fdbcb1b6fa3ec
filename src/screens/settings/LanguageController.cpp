/*
 * Changes the game's language and drives the cover and error windows that belong to loading a font
 * pack. The progress, the two flags and the language to return to sit in one shared state, which
 * the routines poll from frame to frame. A switch first checks the font need, then changes the
 * setting, then refreshes the language window. Going back relies on the language noted at the
 * start of the last switch.
 */
#include "screens/settings/LanguageController.h"

#include <algorithm>

#include "engine/net/Network.h"
#include "game/flow/GameSettings.h"
#include "screens/settings/UILanguageSettings.h"
#include "screens/widgets/covers/UICover.h"
#include "screens/widgets/windows/UIError.h"
#include "toolkit/text/Loc.h"
#include "ui/elements/UIManager.h"

using namespace Engine;
using namespace GameCore;

namespace Utils::LanguageController {

namespace {

constexpr const char* DefaultLanguage = "English";
constexpr std::array<std::string_view, 4> FontPackLanguages{"Chinese (Simplified)", "Chinese (Taiwan)", "Korean",
                                                            "Japanese"};

struct State {
    bool isLoadingAsset = false;
    bool isShowingError = false;
    std::string _previousLanguage;
    float _loadingProgress = 0.0f;  ///< %
};

Static<State> state;

// Compares the exact language name: "French" returns with nothing done, while "Korean" ends in the
// exception of `LoadDownloadableFont`.
void PrepareFont(std::string_view language) {
    if (std::ranges::count(FontPackLanguages, language) > 0) LoadDownloadableFont(LANGUAGE_CJK, language);
}

}  // namespace

bool IsLoadingAsset() { return state->isLoadingAsset; }

bool IsShowingError() { return state->isShowingError; }

// Both arguments are taken by value, so the routine holds its own copies whenever it is resumed.
Routine SetFont(Ref<UILanguageSettings> uiLanguageSettings, std::string language) {
    state->_previousLanguage = Loc::GetCurrentLanguage();
    // Stands before the change, so an exception for a missing font pack leaves the current
    // language in force.
    PrepareFont(language);
    GameSettings::ChangeLanguage(language);
    uiLanguageSettings->UpdateUI();
    co_return;
}

Routine SetFontForCurrentLanguage() {
    PrepareFont(Loc::GetCurrentLanguage());
    co_return;
}

Routine ShowLoadingUIRoutine() {
    if (!IsLoadingAsset() || !Network::IsReachable()) co_return;

    const Ref<UILayer> layer = UIManager::CoverLayer();
    layer->SetState({UIKey<UICoverMain>()});
    const Ref<UICoverMain> cover = layer->GetElement<UICoverMain>();
    cover->StopRoutines();
    while (IsLoadingAsset()) {
        // Held in percent: 45 fills the bar to 0.45 and puts 45 in the text.
        const float percent = state->_loadingProgress;
        cover->SetProgressAndText(percent / 100.0f, Loc::Get("UI/Loading.Assets", {{"NUMBER", percent}}));
        co_await NextFrame;
    }
    cover->SetProgress(1.0f);
    // The cover stays until the error is dismissed, whose callback in `ShowError` clears the flag.
    co_await While(&IsShowingError);
    layer->CloseTopState();
}

void LoadDownloadableFont(std::string_view key, std::string_view language) {
    throw std::logic_error(fmt::format("Downloadable content is disabled: {} needs the font pack {}", language, key));
}

void SetResultAsFailed() {
    ResetLanguageToDefault();
    ShowError();
}

void ResetLanguageToDefault() {
    // With no switch noted yet there is nothing to go back to, and English is used.
    GameSettings::ChangeLanguage(state->_previousLanguage.empty() ? DefaultLanguage : state->_previousLanguage);
}

void ShowError() {
    state->isShowingError = true;
    const Ref<UILayer> layer = UIManager::CoverLayer();
    layer->GetElement<UIError>()->Initialize([] { state->isShowingError = false; }, layer->GetTopSortingOrder() + 1);
}

}  // namespace Utils::LanguageController
