/*
 * Drives a bot gun's controller in a small world and checks the miss chance it hands on, its move
 * after an idle search and the sweep of its tower. The fixture builds a player, two positions and
 * the gun, which stands on the first. Each test then either calls Init and reads the result or
 * starts a routine and runs frames until its effect shows.
 */
#include "battle/units/weapons/TankTowerController.h"
#include "battle/units/weapons/Tower.h"
#include "engine/core/Time.h"
#include "pvp/bots/PvpBotCannonController.h"
#include "pvp/match/PvpPlayer.h"
#include "pvp/world/PvpCannon.h"
#include "pvp/world/PvpCannonPosition.h"
#include "pvp/world/PvpCannonPositionSwitch.h"
#include "support/World.h"

namespace GameCore {
namespace {

using namespace Engine;
using ::Vuroza::UnitComponents::TankTowerController;

/// A bot gun on the first of two positions, with a side but no enemy in sight.
class BotCannonController : public testing::Test {
protected:
    BotCannonController() {
        bot = world.Place("{name: Bot, PvpPlayer: {team: {id: 2}, cannonRoot: ., cannonPositions: []}}")
                  ->Get<PvpPlayer>();
        first = world.Place("{name: First, PvpCannonPosition: {}}")->Get<PvpCannonPosition>();
        second = world.Place("{name: Second, position: [40, 0, 0], PvpCannonPosition: {}}")->Get<PvpCannonPosition>();
        gun = world.Place("{use: pvp/bot-gun}")->Get<PvpCannon_Bot>();
        controller = gun->GetObject()->Get<PvpBotCannonController>();
        positions = gun->CannonPositionSwitch();
        // The player is placed with an empty list of positions, so the switch gets its two here,
        // before the gun is put on the first.
        positions->CannonPositions() = {first, second};
        positions->SetPosition(first);
        world.RunFrames();
    }

    Testing::World world;
    Ref<PvpPlayer> bot;
    Ref<PvpCannonPosition> first;
    Ref<PvpCannonPosition> second;
    Ref<PvpCannon_Bot> gun;
    Ref<PvpBotCannonController> controller;
    Ref<PvpCannonPositionSwitch> positions;
};

TEST_F(BotCannonController, TheMissChanceIsAWholePercentWithHalvesToEven) {
    // These eighths are exact as floats, so the products are true halves: 12.5 goes to 12, 37.5 to
    // 38 and 62.5 to 62. Rounding halves up would give 13 and 63.
    for (auto [missChance, percent] : {std::pair{0.125f, 12}, {0.375f, 38}, {0.625f, 62}, {0.2f, 20}}) {
        controller->Init(nullptr, bot, BotDifficultySettings(1, missChance, {}));
        EXPECT_EQ(gun->GetObject()->Get<TankTowerController>()->DefaultMissChance, percent) << missChance;
    }
}

TEST_F(BotCannonController, AnIdleBotSearchesForSixSecondsAndThenMoves) {
    controller->Init(nullptr, bot, {});
    const float start = Time::Now();
    world.Start(controller->Run(nullptr));
    // The limit of 10 only keeps a bot that never moves from hanging the test; the bounds below
    // check the time itself.
    ASSERT_TRUE(world.RunUntil([&] { return positions->CurrentPosition == second; }, 10));
    EXPECT_GT(Time::Now() - start, 6.0f);
    EXPECT_LT(Time::Now() - start, 6.5f);
}

TEST_F(BotCannonController, TheSweepTakesAFrameAPickAndHandsTheAimingBack) {
    // A range so narrow that every pick is reached at once.
    gun->GetTower()->TowerScope = {-1, 1};
    const auto aiming = gun->GetObject()->Get<TankTowerController>();
    bool stop = false;
    const RoutineHandle sweep = world.Start(controller->SearchForEnemyAnimation([&] { return stop; }));
    // Each pick is reached at once, so a sweep that did not yield after it would loop within one
    // frame and never return here.
    world.RunFrames(60);
    EXPECT_FALSE(aiming->IsEnabled());
    stop = true;
    world.RunFrames(2);
    EXPECT_TRUE(aiming->IsEnabled());

    stop = false;
    const RoutineHandle stopped = world.Start(controller->SearchForEnemyAnimation([&] { return stop; }));
    world.RunFrames(10);
    // Stopping the handle ends the routine without its condition turning true, and the aiming must
    // come back on that way too.
    stopped.Stop();
    EXPECT_TRUE(aiming->IsEnabled()) << "also when the sweep is stopped from outside";
    EXPECT_FALSE(sweep.IsRunning());
}

}  // namespace
}  // namespace GameCore
