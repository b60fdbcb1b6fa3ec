#include "driver/Driver.h"
#include "engine/content/Enum.h"
#include "game/campaign/CampaignManager.h"
#include "game/campaign/CampaignProgress.h"
#include "game/profile/Player.h"

// Puts the player at a point of a campaign, for the screens that change with it: the first mission hides the shells,
// the air strike comes at the thousandth. A scene reads it when it starts, so a `restart` usually follows.

namespace Driver {
namespace {

using namespace GameCore;

void SetProgress(const Arguments& args) {
    const auto mode = Engine::ParseEnum<MissionMode>(args.Text(1));
    if (!mode) throw Failure("there is no mission mode " + args.Text(1));
    const int campaign = static_cast<int>(args.Number(0));
    // COUNT counts the missions won plus one. Within the campaign's sequence it is also the mission the player is at.
    MissionsProgress& progress = CampaignManager::GetMissionsProgress(campaign, *mode);
    const int count = static_cast<int>(args.Number(2));
    progress.TotalLevelCount = count;
    if (count >= 1 && count <= static_cast<int>(progress.Sequence.size())) progress.Index = count - 1;
    Player::Instance()->CampaignProgress.Save();
}

}  // namespace

DRIVER_COMMAND("progress", "CAMPAIGN MODE COUNT", SetProgress);

}  // namespace Driver
