#include "support/Rules.h"

#include "battle/cannon/records/CannonsManager.h"
#include "game/campaign/CampaignManager.h"
#include "game/campaign/ProgressionController.h"

namespace Testing {

using namespace GameCore;

void StartRules(World& world) {
    for (const char* manager :
         {"configs", "time", "progression", "win-streak", "energy", "delivery", "daily", "crew-ads"}) {
        world.Place(fmt::format("{{use: managers/{}}}", manager));
    }
    CannonsManager::Instance()->Init(CampaignManager::CurrentCampaign());
    ProgressionController::Instance()->Init();
    world.RunFrames();
}

void RestartRules(World& world, double secondsLater) {
    world.Restart(secondsLater);
    StartRules(world);
}

}  // namespace Testing
