#include "driver/Driver.h"
#include "engine/content/Enum.h"
#include "game/campaign/CampaignManager.h"
#include "game/campaign/CampaignProgress.h"
#include "game/profile/Player.h"
#include "game/profile/SavedRecord.h"

// Puts the player at a point of a campaign, for the screens that change with it: the first mission hides the shells,
// the air strike comes at the thousandth. A scene reads it when it starts, so a `restart` usually follows.

namespace Driver {
namespace {

using namespace GameCore;

void SetProgress(const Arguments& args) {
    const auto mode = Engine::ParseEnum<MissionMode>(args.Text(1));
    if (!mode) throw Failure("there is no mission mode " + args.Text(1));
    const int campaign = args.WholeNumber(0);
    if (campaign < 1 || campaign > CampaignManager::MaxCampaign()) {
        throw Failure(
            fmt::format("there is no campaign {}; the last is {}", args.Text(0), CampaignManager::MaxCampaign()));
    }
    const int count = args.WholeNumber(2);
    // The save holds no more: a count past it would not be read back.
    if (count < 1 || count > SavedRecord::MaxCount) {
        throw Failure(fmt::format("COUNT is the missions won plus one, 1 to {}", SavedRecord::MaxCount));
    }
    // COUNT counts the missions won plus one. Within the campaign's sequence it is also the mission the player is at.
    MissionsProgress& progress = CampaignManager::GetMissionsProgress(campaign, *mode);
    progress.TotalLevelCount = count;
    if (count >= 1 && count <= static_cast<int>(progress.Sequence.size())) progress.Index = count - 1;
    Player::Instance()->CampaignProgress.Save();
}

}  // namespace

DRIVER_COMMAND("progress", "CAMPAIGN MODE COUNT", SetProgress);

}  // namespace Driver
