/*
 * Looks up the mission in the scene, inactive objects included, and waits while the factory builds
 * artillery gun 1 at its cannon point with the player's own upgrades and crew abilities.
 */
#include "game/flow/states/State_TestScene.h"

#include "battle/cannon/gun/CannonFactory.h"
#include "engine/scene/Scenes.h"
#include "meta/crew/CrewHelper.h"
#include "meta/upgrades/UpgradeHelper.h"
#include "missions/Mission.h"
#include "services/analytics/adapters/FirebaseController.h"

namespace GameCore {

using namespace Engine;

Routine State_TestScene::Enter() {
    constexpr int TestGunId = 1;

    MetricService::FirebaseController::Log("Entering State_TestScene.");
    const auto mission = Scenes::Find<Mission>(Inactive::Include);
    // Without a mission there is no cannon point, so the state ends here.
    if (!mission) co_return;
    const Ref<Transform> point = mission->cannonPoint;
    co_await Factory::CreateCannon(CannonType::Artillery, TestGunId,
                                   UpgradeHelper::GetActualPlayerUpgrades(CannonType::Artillery, TestGunId),
                                   CrewHelper::GetCurrentCrewAbilitiesValues(), point->Position(), point->Rotation());
}

}  // namespace GameCore
