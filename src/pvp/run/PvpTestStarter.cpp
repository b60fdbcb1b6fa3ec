/*
 * Plays a whole match from the scene's own settings when no GameManager exists at creation: one
 * routine loads the resources, runs the match, shows the result and then releases what was loaded.
 * With a GameManager present the object switches itself off and starts nothing, so just its
 * settings are of use. OnCreated makes that choice and OnStarted acts on it through a shared flag.
 */
#include "pvp/run/PvpTestStarter.h"

#include "engine/content/Fields.h"
#include "game/flow/GameManager.h"
#include "pvp/configs/PvpRewardConfig.h"
#include "pvp/match/PvpMatchResult.h"
#include "pvp/settings/PvpMatchSettings.h"
#include "toolkit/configs/ConfigsProvider.h"

namespace GameCore {

using namespace Engine;

REGISTER_TYPE(PvpTestStarter, Component);

namespace {
// What a match that was left shows in its place.
constexpr int SubstituteHitCount = 3;
constexpr int SubstituteKillCount = 5;
constexpr int SubstituteTopScore = 6;
}  // namespace

void PvpTestStarter::Describe(Fields<PvpTestStarter>& fields) {
    fields.Add("cannonComponentsTemplates", &PvpTestStarter::_cannonComponentsTemplates)
        .Add("botCannonTemplateReferences", &PvpTestStarter::_botCannonTemplateReferences)
        .Add("matchSettings", &PvpTestStarter::_matchSettings)
        .Add("pvpRewardConfig", &PvpTestStarter::_pvpRewardConfig);
}

// The settings exist from construction on, because MatchSettings() dereferences them without a
// check.
PvpTestStarter::PvpTestStarter() : _matchSettings(std::make_shared<PvpMatchSettings>()) {}
PvpTestStarter::~PvpTestStarter() = default;

void PvpTestStarter::OnCreated() {
    if (!GameManager::Instance()) return;
    // Loaded by the game, which only borrows the settings.
    _isStartedByGame = true;
    GetObject()->SetActive(false);
}

void PvpTestStarter::OnStarted() {
    if (!_isStartedByGame) StartRoutine(RunMatch());
}

Routine PvpTestStarter::RunMatch() {
    // The provider is optional, but when there is one its Init has to end before the loading
    // starts.
    if (const auto configs = ConfigsProvider::Instance()) co_await configs->Init();
    const auto resources = co_await PvpRunImpl::LoadPvpResourcesAndPrepareInitData(
        _matchSettings, _cannonComponentsTemplates, _botCannonTemplateReferences);
    const auto result = co_await PvpRunImpl::RunPvpMatch(resources->GetPvpInitData());
    // The cast gives null for any result that is not a finish, and for a null result as well; both
    // get the substitute.
    auto finish = std::dynamic_pointer_cast<const PvpMatchResult_Finish>(result);
    if (!finish) finish = SubstituteResult();
    co_await PvpRunImpl::ShowResultScreen(finish);
    resources->Release();
}

// Player 1 comes first and the bots follow in settings order. With two bots the ranks are 0, 1 and
// 2 and the scores 6, 5 and 4, so the player wins.
std::shared_ptr<const PvpMatchResult_Finish> PvpTestStarter::SubstituteResult() const {
    std::vector<const PvpMatchSettings::PlayerSettings*> sides{&_matchSettings->Player1Settings};
    for (const auto& bot : _matchSettings->BotsSettings) sides.push_back(&bot);
    std::vector<PvpMatchResult_Finish::Player> rows;
    for (size_t i = 0; i < sides.size(); ++i) {
        const int rank = static_cast<int>(i);
        rows.emplace_back(sides[i]->PlayerName, sides[i]->Vuroza.GetCannonData(), rank, SubstituteTopScore - rank,
                          rank == 0);
    }
    const CannonKey key{CannonType::Artillery, _matchSettings->Player1Settings.Vuroza.GetCannonData().ID()};
    const ResourcePack reward =
        _pvpRewardConfig->GetRewardForPvpMatch(key, 1, 1, SubstituteHitCount, SubstituteKillCount);
    return std::make_shared<PvpMatchResult_Win>(std::move(rows), 0, reward);
}

}  // namespace GameCore
