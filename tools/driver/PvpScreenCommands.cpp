/*
 * Each command builds its screen from fixed or configured values, puts it up and runs frames
 * before returning. The search and the result also start a routine on the UI manager, which goes
 * on after the command has returned and logs the ending. The respawn and the result work on the
 * player's real resources: one can subtract a price, the other adds a reward.
 */
#include "driver/Driver.h"
#include "engine/core/Log.h"
#include "game/flow/UIStateCollection.h"
#include "game/profile/Player.h"
#include "meta/upgrades/CannonData.h"
#include "pvp/configs/PvpCollection.h"
#include "pvp/configs/PvpPlayerNamesConfig.h"
#include "pvp/configs/PvpRewardConfig.h"
#include "pvp/match/PvpMatchResult.h"
#include "pvp/screens/PvpPlayersSearchImpl.h"
#include "pvp/screens/UIPvpResult.h"
#include "toolkit/text/Loc.h"
#include "ui/elements/UILayer.h"
#include "ui/elements/UIManager.h"

// For looking at the duel's screens without a match: the search, the respawn, the move and the result.

namespace Driver {
namespace {

using namespace Engine;
using namespace GameCore;

// Bounds both the accepted place and the number of rows built. The failure text in ShowResult
// spells out 6 itself, so the two change together.
constexpr int Sides = 6;
constexpr float RespawnSec = 8;
constexpr int RespawnGold = 10;
constexpr float TransitionSec = 2;

Ref<PvpCollection> Collection() {
    const auto collection = PvpCollection::Instance();
    if (!collection) throw Failure("the scene has no PvpCollection");
    return collection;
}

// The task is taken by value, so the coroutine has its own copy once ShowSearch returns. A result
// that is neither success nor cancellation, a null one included, is logged as failed.
Routine ReportSearch(Template::Tools::Task<PvpPlayersSearchImpl::ResultPtr> search) {
    const auto result = co_await search;
    const char* outcome = dynamic_cast<const PlayerSearchResult_Success*>(result.get())     ? "found"
                          : dynamic_cast<const PlayerSearchResult_Cancelled*>(result.get()) ? "cancelled"
                                                                                            : "failed";
    Log::Info("The opponent search {0}", outcome);
}

// Waits until the result element's routine ends, then closes the state. The state must already be
// on the main layer, since the element is looked up as soon as this runs.
Routine ClaimResult(std::shared_ptr<const PvpMatchResult_Finish> result, UIStatePtr state) {
    co_await UIManager::MainLayer()->GetElement<UIPvpResult>()->ShowResult(result);
    UIManager::MainLayer()->CloseState(state);
    Log::Info("The duel's reward was claimed");
}

/// `screen-pvp-search`: the opponent search of the map, which logs how it ended.
void ShowSearch(const Arguments&) {
    const auto collection = Collection();
    const auto search =
        PvpPlayersSearchImpl::SearchPlayers(collection->PlayerSearchTimeMinSec(), collection->PlayerSearchTimeMaxSec());
    UIManager::Instance()->StartRoutine(ReportSearch(search));
    RunFrames();
}

/// `screen-pvp-respawn`: the countdown of a destroyed gun; its purchase takes the gold from the wallet and closes it.
void ShowRespawn(const Arguments&) {
    ResourcePack price;
    price[ResourceType::HardCurrency].SetValue(RespawnGold);
    // The purchase callback has to close a state that does not exist until UIPvpRespawn returns,
    // so it shares this box, which is filled afterwards. The pointer inside is weak so that the
    // callback does not keep its own window alive.
    const auto shown = std::make_shared<std::weak_ptr<UIState>>();
    const UIStatePtr state = UIStateCollection::UIPvpRespawn(RespawnSec, price, [price, shown] {
        // Checked before anything is taken: a wallet short of the price returns false, with
        // nothing subtracted and the window left open.
        if (!Player::Resources().CheckPrice(price)) return false;
        Player::Resources().Subtract(price);
        Log::Info("The respawn was bought");
        if (const UIStatePtr open = shown->lock()) UIManager::MainLayer()->CloseState(open);
        return true;
    });
    *shown = state;
    UIManager::MainLayer()->AddState(state);
    RunFrames();
}

/// `screen-pvp-transition`: the countdown of a gun that moves.
void ShowTransition(const Arguments&) {
    UIManager::MainLayer()->AddState(UIStateCollection::UICannonTransition(TransitionSec));
    RunFrames();
}

/// `screen-pvp-result PLACE`: a finished duel of six with the player at that place, paid as a match pays it.
void ShowResult(const Arguments& args) {
    const int place = args.WholeNumber(0);
    if (place < 1 || place > Sides) throw Failure("a place from 1 to 6");
    const auto collection = Collection();
    const std::vector<std::string> names = collection->PlayerNames()->PlayerNames();
    const CannonKey cannon = Player::Instance()->GetCurrentCannonKey(CannonType::Artillery);
    std::vector<PvpMatchResult_Finish::Player> players;
    int botIndex = 0;
    // Ranks count from 0 and places from 1, so place 3 puts the player at rank 2. The bot index
    // moves only for bots and wraps round: with two names, the five bots get names 0, 1, 0, 1, 0.
    for (int rank = 0; rank < Sides; ++rank) {
        const bool isPlayer = rank == place - 1;
        const std::string name =
            isPlayer ? Loc::Get("PVP/You") : names.at(static_cast<size_t>(botIndex++) % names.size());
        // The fourth value falls by 45 a rank, from 300 for the first to 75 for the sixth.
        players.emplace_back(name, CannonData(), rank, 300 - rank * 45, rank == 0);
    }
    const ResourcePack reward = collection->RewardConfig()->GetRewardForPvpMatch(cannon, 1, place, 9, 2);
    // The reward is in the player's resources before the window opens; ClaimResult only closes the
    // window and logs. Each run of the command pays again.
    Player::Resources().Merge(reward);
    const auto result = std::make_shared<const PvpMatchResult_Finish>(players, place - 1, reward);
    const auto layer = UIManager::MainLayer();
    const UIStatePtr state =
        UIStateCollection::PvpResult(result, [] { return Player::Instance()->LevelData.CanShowLevelPopup(); });
    // Added before the routine starts, because ClaimResult fetches UIPvpResult from this layer.
    layer->AddState(state);
    UIManager::Instance()->StartRoutine(ClaimResult(result, state));
    RunFrames();
}

}  // namespace

DRIVER_COMMAND("screen-pvp-search", "", ShowSearch);
DRIVER_COMMAND("screen-pvp-respawn", "", ShowRespawn);
DRIVER_COMMAND("screen-pvp-transition", "", ShowTransition);
DRIVER_COMMAND("screen-pvp-result", "PLACE", ShowResult);

}  // namespace Driver
