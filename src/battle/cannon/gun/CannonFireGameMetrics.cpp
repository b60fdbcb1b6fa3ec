/*
 * Hooks the tutorial's shot metric onto the class-wide `OnShot` event, so it needs no reference to
 * a gun; the mission is checked once, at the start.
 */
#include "battle/cannon/gun/CannonFireGameMetrics.h"

#include "battle/cannon/gun/CannonFire.h"
#include "engine/content/Fields.h"
#include "game/campaign/CampaignManager.h"
#include "missions/tutorial/GameMetricsTutorial.h"

namespace GameCore {

REGISTER_TYPE(CannonFireGameMetrics, Engine::Component);

void CannonFireGameMetrics::OnStarted() {
    const MissionKey mission = CampaignManager::CurrentMissionKey();
    // Both the mode and the id must match.
    if (mission.missionMode != MissionMode::Main || mission.id != 1) return;
    CannonFire::OnShot->Subscribe(this, &GameMetricsTutorial::SendFirstShotEvent);
}

}  // namespace GameCore
