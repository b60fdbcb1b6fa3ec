/*
 * Fetches a small JSON file, compares the version in it with the game's own and keeps the answer
 * in _isActual. TryToShowVersionDialog awaits the check and then the dialog, so its caller goes on
 * only when both are over. A check that gives no answer leaves _isActual empty, and each reader
 * decides what that means.
 */
#include "services/analytics/version/GameVersionController.h"

#include "engine/content/Fields.h"
#include "engine/core/JSONObject.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/net/WebRequest.h"
#include "game/flow/UIStateCollection.h"
#include "platform/Device.h"
#include "services/analytics/version/UIGameVersionDialog.h"
#include "ui/elements/UILayer.h"
#include "ui/elements/UIManager.h"

using namespace Engine;

namespace GameCore::Version {
namespace {

constexpr int TimeoutSeconds = 5;

/// Two to four numbers with dots between. As lists they compare the way versions do: 1.2 is below 1.2.0.
std::optional<std::vector<int>> ParseVersion(const std::string& text) {
    std::vector<int> numbers;
    for (const std::string& piece : Text::Split(text, '.')) {
        const auto number = Text::ParseInt(piece);
        // One bad piece spoils the whole text: 1.2.x gives no version, not 1.2.
        if (!number || *number < 0) return std::nullopt;
        numbers.push_back(*number);
    }
    if (numbers.size() < 2 || numbers.size() > 4) return std::nullopt;
    return numbers;
}

void WarnOfFailure(WebRequest::Result result, std::string_view error) {
    Log::Warning("Failed to load game version from file share: <result>{0}</result> {1}", result, error);
}

}  // namespace

REGISTER_TYPE(GameVersionController, GameSingleton<GameVersionController>);

void GameVersionController::Describe(Fields<GameVersionController>& fields) {
    fields.Add("versionFileURL", &GameVersionController::versionFileURL);
}

Routine GameVersionController::CompareGameVersion() {
    // Cleared before the first wait, so that nobody reads the answer of an earlier check while
    // this one runs or after it fails.
    _isActual.reset();
    // A game that is given no version file has none to fall behind: that is no failure to warn of at each start.
    if (versionFileURL.empty()) {
        Log::Info("No version file is set: the game's version is not checked");
        co_return;
    }

    const auto request = WebRequest::Get(versionFileURL);
    request->SetTimeout(TimeoutSeconds);
    co_await request->Send();
    if (request->IsSuccess()) {
        Compare(request->Text());
    } else {
        WarnOfFailure(request->GetResult(), request->Error());
    }
}

void GameVersionController::Compare(const std::string& versionFile) {
    // Text that does not parse becomes an empty object, and a Version that is not a string becomes
    // empty text. Neither yields the two numbers a version needs, so both end in the warning
    // below.
    const JSONValue member = JSONObject::Parse(versionFile).value_or(JSONObject()).Get("Version");
    const std::string publishedText = member.IsString() ? member.AsString() : "";
    const std::string ownText = Platform::Device::ApplicationVersion();
    const auto published = ParseVersion(publishedText);
    const auto own = ParseVersion(ownText);
    if (!published || !own) return WarnOfFailure(WebRequest::Result::DataProcessingError, "No readable version");

    // Gives 1, 0 or -1. The lists compare number by number, so own 1.10.0 against published 1.9.3
    // gives 1, because 10 is above 9; as text it would be the lower one.
    const int comparison = (*own > *published) - (*own < *published);
    Log::Info("Cloud: {0} Game: {1} Comp: {2}", publishedText, ownText, comparison);
    // A game newer than the published version counts as current too.
    _isActual = comparison >= 0;
}

Routine GameVersionController::TryToShowVersionDialog() {
    using UI::Dialogs::UIGameVersionDialog;

    co_await CompareGameVersion();
    // No answer counts as current here: a player who is offline must not be held at the start.
    if (_isActual.value_or(true)) co_return;

    UIManager::CoverLayer()->AddState(UIStateCollection::GameVersionDialog());
    const auto dialog = UIManager::CoverLayer()->GetElement<UIGameVersionDialog>();
    // Polls until the dialog is inactive. If the layer has no such element, the wait ends at once.
    co_await While([dialog] { return dialog && dialog->IsActive(); });
}

}  // namespace GameCore::Version
