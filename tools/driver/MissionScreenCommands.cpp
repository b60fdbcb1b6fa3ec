#include "driver/Driver.h"
#include "engine/core/Log.h"
#include "game/campaign/MissionHelper.h"
#include "game/economy/RewardManager.h"
#include "game/flow/UIStateCollection.h"
#include "game/profile/Player.h"
#include "ui/elements/UIManager.h"

// For looking at the screens around a mission in a scene that has no mission: the first main mission of the first
// campaign stands in for the one played.

namespace Driver {
namespace {

using namespace Engine;
using namespace GameCore;

const MissionKey ShownMission{1, MissionMode::Main, 1};

MissionData ShownMissionData() {
    MissionData fallback;
    fallback.Key = ShownMission;
    return MissionsConfig::Instance()->GetData(ShownMission).value_or(fallback);
}

void LeaveScreens() { UIManager::MainLayer()->Clean(); }

/// `screen-result win|lose|auto`: pays what the mission state pays, and shows the result.
void ShowResult(const Arguments& args) {
    const std::string outcome = args.Text(0);
    if (outcome != "win" && outcome != "lose" && outcome != "auto") throw Failure("win, lose or auto");
    const bool isVictory = outcome != "lose";
    const MissionData mission = ShownMissionData();
    const CannonKey cannon = Player::Instance()->GetCurrentCannonKey(CannonType::Artillery);
    ResourcePack missionReward = MissionHelper::GetRewardWithLimitation(mission);
    std::optional<ResourcePack> merged;
    if (outcome == "win") merged = RewardManager::GetMissionCompleteReward(mission, cannon);
    if (outcome == "lose") merged = missionReward = RewardManager::ReduceResourcesInPack(missionReward, 0.1f);
    Player::Resources().Merge(merged ? *merged : missionReward);
    // The mission state moves the campaign on before it shows a win.
    if (outcome == "win") CampaignManager::ProgressToNextMission(ShownMission.campaign, ShownMission.missionMode);

    const auto onCollect = [](MissionResultArgs args) {
        Log::Info("The result was left {0}", args.ShowUpgradeState ? "for the upgrades" : "with the reward");
        LeaveScreens();
    };
    const auto onReplay = [] {
        Log::Info("The mission is played again");
        LeaveScreens();
    };
    UIManager::MainLayer()->SetState(UIStateCollection::MissionEnd(
        mission, cannon, isVictory, missionReward, merged, onCollect, onReplay, [] { return true; },
        CampaignManager::AllowDoubleReward(), nullptr));
    RunFrames();
}

}  // namespace

DRIVER_COMMAND("screen-result", "win|lose|auto", ShowResult);

}  // namespace Driver
