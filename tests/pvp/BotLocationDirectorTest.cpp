/*
 * Checks how the bot location director brings bots to the location the player has taken, and how
 * it answers for a position that belongs to none. The fixture has an order to keep: the locations
 * come first, then the director that names them by path, then the sides, whose guns are put on
 * positions found by name, and last the match context made from those sides. The tests then run
 * the director in the test world and ask it where each side stands.
 */
#include "engine/core/Time.h"
#include "pvp/bots/PvpBotLocationDirector.h"
#include "pvp/match/PvpMatchContext.h"
#include "pvp/match/PvpPlayer.h"
#include "pvp/match/PvpWinController.h"
#include "pvp/world/PvpCannon.h"
#include "pvp/world/PvpCannonPosition.h"
#include "pvp/world/PvpCannonPositionSwitch.h"
#include "support/World.h"
#include "toolkit/timers/ToolsTimer.h"

namespace GameCore {
namespace {

using namespace Engine;

/// Two locations of four bot positions each; the player's gun and three bots, two of them in the first location.
class BotLocationDirector : public testing::Test {
protected:
    BotLocationDirector() {
        world.Place(
            "{name: Near, children: [{name: PlayerNear, PvpCannonPosition: {}}, {name: N1, position: [0, 0, 150], "
            "PvpCannonPosition: {}}, {name: N2, position: [40, 0, 150], PvpCannonPosition: {}}, {name: N3, position: "
            "[80, 0, 150], PvpCannonPosition: {}}, {name: N4, position: [-40, 0, 150], PvpCannonPosition: {}}], "
            "PvpBotLocation: {playerPosition: PlayerNear, botPositions: [N1, N2, N3, N4]}}");
        world.Place(
            "{name: Far, position: [600, 0, 0], children: [{name: PlayerFar, PvpCannonPosition: {}}, {name: F1, "
            "position: "
            "[0, 0, 150], PvpCannonPosition: {}}, {name: F2, position: [40, 0, 150], PvpCannonPosition: {}}, {name: "
            "F3, "
            "position: [80, 0, 150], PvpCannonPosition: {}}, {name: F4, position: [-40, 0, 150], PvpCannonPosition: "
            "{}}], "
            "PvpBotLocation: {playerPosition: PlayerFar, botPositions: [F1, F2, F3, F4]}}");
        director = world
                       .Place(
                           "{name: Director, PvpBotLocationDirector: {locations: [/Near, /Far], "
                           "enableForceBotsTargetPlayer: false}}")
                       ->Get<PvpBotLocationDirector>();
        player = Side("Player", 1, "PlayerNear");
        // BotC alone starts at the far location, so it is the one bot whose move can complete the
        // group of three at the near one.
        bots = {Side("BotA", 2, "N1"), Side("BotB", 3, "N2"), Side("BotC", 4, "F1")};
        std::vector<Ref<PvpPlayer>> players{player};
        players.insert(players.end(), bots.begin(), bots.end());
        context = std::make_unique<PvpMatchContext>(players, player, win, timer);
        world.RunFrames();
    }

    // Builds one side in two objects, the PvpPlayer and a bot gun of the same team id, and joins
    // them through CannonInstance. The player's side gets a bot gun as well. The position must
    // already be in the scene, since it is looked up by name. Doubled braces in the formats come
    // out as single ones.
    Ref<PvpPlayer> Side(const std::string& name, int team, const std::string& position) {
        const auto side =
            world
                .Place(fmt::format("{{name: {}, PvpPlayer: {{team: {{id: {}}}, cannonRoot: ., cannonPositions: []}}}}",
                                   name, team))
                ->Get<PvpPlayer>();
        const auto gun =
            world.Place(fmt::format("{{use: pvp/bot-gun, Unit: {{PlayerUnit: {{team: {{id: {}}}}}}}}}", team))
                ->Get<PvpCannon_Bot>();
        side->CannonInstance = gun;
        gun->CannonPositionSwitch()->SetPosition(Scenes::FindObject(position)->Get<PvpCannonPosition>());
        return side;
    }

    Ref<PvpBotLocation> LocationOf(const Ref<PvpPlayer>& side) const { return director->GetBotLocation(side); }

    Testing::World world;
    PvpWinController win;
    Template::Tools::Timer timer;
    // Declared after win and timer, from which it is built, so that it is destroyed before them.
    std::unique_ptr<PvpMatchContext> context;
    Ref<PvpBotLocationDirector> director;
    Ref<PvpPlayer> player;
    std::vector<Ref<PvpPlayer>> bots;
};

TEST_F(BotLocationDirector, ALocationThePlayerTakesWithTwoBotsGetsAThirdWithinSixSeconds) {
    const Ref<PvpBotLocation> near = Scenes::FindObject("Near")->Get<PvpBotLocation>();
    EXPECT_EQ(LocationOf(bots[2]), Scenes::FindObject("Far")->Get<PvpBotLocation>());
    bool stop = false;
    const float start = Time::Now();
    world.Start(director->Run(context.get(), [&] { return stop; }));
    // The wait is longer than the limit under test, so a move at 7 s ends the wait and then fails
    // the 6.1 check with its time shown.
    ASSERT_TRUE(world.RunUntil([&] { return LocationOf(bots[2]) == near; }, 8));
    EXPECT_GE(Time::Now() - start, 3.0f);
    EXPECT_LE(Time::Now() - start, 6.1f);
    // Three are enough: nobody else is moved.
    world.Run(10);
    for (const auto& bot : bots) EXPECT_EQ(LocationOf(bot), near) << bot->GetObject()->Name();
    // The stop condition holds a reference to this local, so the run gets two frames to see it and
    // end before the test returns.
    stop = true;
    world.RunFrames(2);
}

TEST_F(BotLocationDirector, APositionOutsideEveryLocationIsAnError) {
    const auto stray = world.Place("{name: Stray, PvpCannonPosition: {}}")->Get<PvpCannonPosition>();
    try {
        director->GetPlayerLocation(stray);
        FAIL();
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "Игрок переместился в позицию Stray, которая не относится к известным локациям.");
    }
    // The overload that takes the context still finds a location, as the player's gun stands on
    // PlayerNear and not on the stray position.
    EXPECT_FALSE(director->GetPlayerLocation(*context) == nullptr);
}

}  // namespace
}  // namespace GameCore
