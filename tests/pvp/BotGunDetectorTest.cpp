/*
 * Checks how long a bot's detector leaves the player's gun out of range after Init and after each
 * change of position. Two guns are placed in a world, and frames run until the detector reports
 * the player's one, with the elapsed game time measured.
 */
#include "battle/units/PlayerUnit.h"
#include "engine/core/Time.h"
#include "pvp/bots/PvpCannonTargetDetector.h"
#include "pvp/match/PvpPlayer.h"
#include "pvp/world/PvpCannon.h"
#include "support/World.h"

namespace GameCore {
namespace {

using namespace Engine;
using ::Vuroza::UnitComponents::FightTargetRef;

TEST(BotGunDetector, ThePlayersGunIsHiddenForFourToSixSecondsAfterEachPlacement) {
    Testing::World world;
    const auto player =
        world.Place("{name: Player, PvpPlayer: {team: {id: 1}, cannonRoot: ., cannonPositions: []}}")->Get<PvpPlayer>();
    const auto playerGun =
        world
            .Place(
                "{use: pvp/bot-gun, position: [0, 0, 150], rotation: [0, 180, 0], Unit: {PlayerUnit: {team: {id: 1}}}}")
            ->Get<PvpCannon>();
    player->CannonInstance = playerGun;
    const auto bot = world.Place("{use: pvp/bot-gun}");
    const auto detector = bot->Get<PvpCannonTargetDetector>();
    world.RunFrames();
    const FightTargetRef target = playerGun->GetUnit();

    // Returns the game time until the target is seen, or about the limit if it never is, which
    // then fails the upper bound.
    const auto seenAfter = [&](float limit) {
        const float from = Time::Now();
        while (!detector->IsTargetInRange(target) && Time::Now() - from < limit) world.RunFrames();
        return Time::Now() - from;
    };

    detector->Init(player, {player});
    EXPECT_FALSE(detector->IsTargetInRange(target));
    const float first = seenAfter(10);
    EXPECT_GE(first, 4.0f);
    // The extra 0.1 allows for the frame in which the wait ends.
    EXPECT_LE(first, 6.1f);

    // Repeated because the wait may differ each time; every placement must hide the gun anew.
    for (int placement = 0; placement < 5; ++placement) {
        player->CannonPositionSwitchEvent.Raise(player, playerGun, nullptr);
        EXPECT_FALSE(detector->IsTargetInRange(target)) << "gone at once";
        const float seen = seenAfter(10);
        EXPECT_GE(seen, 4.0f);
        EXPECT_LE(seen, 6.1f);
    }
    // A detector takes Init once; a second call throws.
    EXPECT_THROW(detector->Init(player, {player}), std::logic_error);
}

}  // namespace
}  // namespace GameCore
