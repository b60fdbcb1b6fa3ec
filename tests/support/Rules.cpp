/*
 * Brings up the profile and progression managers on a fixed balance and plays wins into the
 * current campaign. The balance has to be written before the managers start, so the fixture lays
 * it first, while a restart only starts the managers again.
 */
#include "support/Rules.h"

#include <fstream>

#include "battle/cannon/records/CannonsManager.h"
#include "engine/core/BuildInfo.h"
#include "engine/storage/Preferences.h"
#include "game/campaign/CampaignManager.h"
#include "game/campaign/ProgressionController.h"

namespace Testing {

using namespace GameCore;

void FixBalance(World& world) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(Engine::BuildInfo::SourceRoot()) / "tests/support/balance";
    for (const fs::path& file : fs::recursive_directory_iterator(folder)) {
        if (!fs::is_regular_file(file)) continue;
        std::ifstream stream(file);
        // The path below the folder is kept: balance/a/b.yaml is written as a/b.yaml.
        world.WriteContent(fs::relative(file, folder), std::string(std::istreambuf_iterator<char>(stream), {}));
    }
}

void StartRules(World& world) {
    for (const char* manager :
         {"configs", "time", "progression", "win-streak", "energy", "delivery", "daily", "crew-ads"}) {
        world.Place(fmt::format("{{use: managers/{}}}", manager));
    }
    // Both managers are reached through their instances, so this comes after the placing.
    CannonsManager::Instance()->Init(CampaignManager::CurrentCampaign());
    ProgressionController::Instance()->Init();
    world.RunFrames();
}

void RestartRules(World& world, double secondsLater) {
    world.Restart(secondsLater);
    StartRules(world);
}

void Win(MissionMode mode, int times) {
    for (int win = 0; win < times; ++win) {
        // The campaign is looked up anew for each win, so a change made by the win before it
        // counts.
        ProgressionController::Instance()->ChangeMissionProgression(mode, CampaignManager::CurrentCampaign(), 1);
        CampaignManager::ProgressToNextMission(CampaignManager::CurrentCampaign(), mode);
    }
}

RulesTest::RulesTest() {
    FixBalance(world);
    StartRules(world);
}

void RulesTest::Subscribe() {
    Engine::Preferences::SetString("finishSubscriptionDate", Engine::DateTime::Now().AddDays(1).ToString());
}

}  // namespace Testing
