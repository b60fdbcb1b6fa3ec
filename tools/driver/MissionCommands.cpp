#include <array>

#include "battle/cannon/gun/CannonController.h"
#include "battle/cannon/gun/CannonFire.h"
#include "battle/cannon/gun/CannonRotation.h"
#include "battle/units/Unit.h"
#include "driver/Battle.h"
#include "driver/Driver.h"
#include "driver/Hand.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Visibility.h"
#include "engine/content/Enum.h"
#include "engine/core/Time.h"
#include "game/flow/GameManager.h"
#include "game/flow/mission/State_Mission.h"
#include "game/profile/Player.h"
#include "meta/upgrades/GradeRecommendationHelper.h"
#include "meta/upgrades/UpgradeHelper.h"
#include "missions/Mission.h"
#include "screens/mission/UIMissionResult.h"
#include "screens/widgets/covers/UICover.h"
#include "ui/elements/UILayer.h"
#include "ui/elements/UIManager.h"

// Missions entered directly, and played as a player would.

namespace Driver {
namespace {

using namespace Engine;
using namespace GameCore;

constexpr double StartPatience = 60;  ///< s for the game to start, or a mission to load

/// Raises each part of the current gun that falls short of the mission's recommendation, a level at a time. A hot
/// spot has none: its enemies grow with the gun. The practice range hands out a gun of its own.
void UpgradeToRecommendation(const MissionKey& key) {
    if (key.missionMode == MissionMode::Hot_Spot || key.missionMode == MissionMode::Daily) return;
    constexpr CannonType type = CannonType::Artillery;
    constexpr int MostRounds = 100;
    Player& player = *Player::Instance();
    const int id = player.GetCurrentCannonID(type);
    const auto level = [&](UpgradeType part) { return player.GetUpgradeLevel(type, id, part); };
    for (int round = 0; round < MostRounds; ++round) {
        const UpgradeDataList upgrades = UpgradeHelper::GetAllCannonUpgrades(type, id, level, false);
        bool raised = false;
        for (const auto& [part, pass] :
             GradeRecommendationHelper::GetUpgradeRocommendationPassType(type, id, upgrades, {}, key)) {
            const bool short_ =
                HasFlag(pass, RecommendationPassType::Warning) || HasFlag(pass, RecommendationPassType::Blocked);
            if (!short_ || level(part) >= UpgradeHelper::MaxUpgradeLevel(type, id, part)) continue;
            player.SetUpgradeLevel(type, id, part, level(part) + 1);
            raised = true;
        }
        if (!raised) return;
    }
}

}  // namespace

bool IsBattleOn(const std::shared_ptr<State_Mission>& state) {
    const auto cover = UIManager::CoverLayer()->GetElement<UICoverMain>();
    return GameManager::CurrentState<State_Mission>() == state && state->Cannon() && !cover->IsActive();
}

namespace {

/// What the main layer shows on top, by the object of its front element.
std::string TopWindowName() {
    const UIStatePtr top = UIManager::MainLayer()->GetTopState();
    if (!top || top->Keys.empty()) return "nothing";
    return UIManager::MainLayer()->GetElement(top->TopKey())->GetObject()->Name();
}

void EnterMission(const Arguments& args) {
    const auto mode = ParseEnum<MissionMode>(args.Text(1));
    if (!mode) throw Failure("there is no mission mode " + args.Text(1));
    const MissionKey key(args.WholeNumber(0), *mode, args.WholeNumber(2));

    // The start-up's own first state comes once the services are up; the mission is entered after it.
    const auto started = [] {
        const auto manager = GameManager::Instance();
        return manager && manager->GameState() && manager->GameState()->CurrentState();
    };
    if (!RunUntil(started, StartPatience)) {
        throw Failure("the game has not started");
    }
    // A player reaches the map only once the screen he is on has opened. The lobby opens with the windows that greet
    // him, each waiting for its tap, and takes the next state only then: set now, the mission would wait for ever.
    const auto opened = [] { return !GameManager::Instance()->GameState()->IsEntering(); };
    if (!RunUntil(opened, StartPatience)) {
        throw Failure(
            fmt::format("the screen has not finished opening: {} waits to be closed (close-windows)", TopWindowName()));
    }
    if (args.Count() < 4 || args.Text(3) != "as-is") UpgradeToRecommendation(key);
    const auto state = std::make_shared<State_Mission>(key, /*enableCampaignProgress=*/true, /*isRestart=*/false);
    GameManager::SetGameState(state);
    if (!RunUntil([&] { return IsBattleOn(state); }, StartPatience)) throw Failure("the mission has not begun");
}

DRIVER_COMMAND("mission", "CAMPAIGN MODE ID [as-is]", EnterMission);

}  // namespace
}  // namespace Driver
