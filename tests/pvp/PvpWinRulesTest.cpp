/*
 * Tests scoring, places, defeat and victory without any battle, by raising the damage and death
 * events that guns would raise. Match builds the sides, the context and the win controller. Its
 * Hit and Kill raise an event on the victim's player with the dealer's unit in the damage, and the
 * controller turns that into points for the dealer. The tests then read scores, places, counts and
 * the leader back from the controller.
 */
#include <gtest/gtest.h>

#include "battle/units/PlayerUnit.h"
#include "battle/units/damage/DamageData.h"
#include "pvp/match/PvpInitData.h"
#include "pvp/match/PvpMatchContext.h"
#include "pvp/match/PvpPlayer.h"
#include "pvp/match/PvpWinController.h"
#include "pvp/world/PvpCannon.h"
#include "support/World.h"
#include "toolkit/timers/ToolsTimer.h"

namespace GameCore {
namespace {

using namespace Engine;
using WinSettings = PvpWinController::PvpWinSettings;

constexpr int HitScore = 10;
constexpr int DestructionScore = 50;

/// Sides of a match, each with a gun whose unit sits on a child of the gun's root, as in the guns' templates.
struct Match {
    // Builds the sides first, then the context from them, and calls Set last because it needs the
    // finished context. The default settings serve tests that do not depend on a win score.
    explicit Match(int sides, WinSettings settings = {}) {
        for (int i = 0; i < sides; ++i) {
            const auto player = SceneObject::Create("Player" + std::to_string(i))->Add<PvpPlayer>();
            player->Set(std::make_shared<PvpPlayerInitData_Bot>(
                fmt::format("Side {}", i), nullptr, CannonData(), UpgradesLevels(),
                std::vector<PvpPlayerLineSettings>(), DestructionScore, HitScore, 8.0f, 3.0f, BotDifficultySettings()));
            const auto cannon = SceneObject::Create("Gun", player->GetTransform())->Add<PvpCannon_Bot>();
            // Damage names this unit as its dealer, and the side is found upwards from it, so the
            // chain of unit, gun and player has to be complete.
            units.push_back(SceneObject::Create("Unit", cannon->GetTransform())->Add<PlayerUnit>());
            player->CannonInstance = cannon;
            players.push_back(player);
        }
        // Side 0 is handed over as the player's own side: ties go to it, and time away brings it
        // no points.
        context = std::make_shared<PvpMatchContext>(players, players[0], win, timer);
        // The controller gets a bare pointer, so the context member has to keep the object alive
        // while events are raised.
        win.Set(settings, context.get());
    }

    /// The blow of side `dealer`'s gun on side `victim`'s.
    void Hit(int dealer, int victim, bool splash = false) {
        players[victim]->CannonDamagedEvent.Raise(players[victim], players[victim]->CannonInstance,
                                                  Damage(dealer, splash));
    }
    void Kill(int dealer, int victim) {
        players[victim]->CannonDeathEvent.Raise(players[victim], players[victim]->CannonInstance, Damage(dealer));
    }
    DamagePtr Damage(int dealer, bool splash = false) const {
        auto damage = std::make_shared<DamageData>();
        // A negative dealer leaves the source unset, which makes a blow that belongs to no side.
        if (dealer >= 0) damage->DamageDealer = units[dealer];
        // A blow counts as splash in these tests by having an explosion origin.
        if (splash) damage->ExplosionOrigin = Vector3(0, 0, 0);
        return damage;
    }

    const PvpWinController::IPlayerWinContext& Side(int i) const { return *win.GetPlayerWinContext(players[i]); }
    std::vector<int> Scores() const {
        std::vector<int> scores;
        // The loop variable hides the member of the same name. The scores come in the controller's
        // order of players, which the tests read as the order of the sides.
        for (const auto& context : win.Players()) scores.push_back(context->Score());
        return scores;
    }
    std::vector<int> Ranks() const {
        std::vector<int> ranks;
        for (const auto& context : win.Players()) ranks.push_back(context->Rank());
        return ranks;
    }

    std::vector<Ref<PvpPlayer>> players;
    std::vector<Ref<PlayerUnit>> units;
    Template::Tools::Timer timer;
    PvpWinController win;
    std::shared_ptr<PvpMatchContext> context;
};

TEST(PvpWinRules, DirectHitsAndKillsScoreForTheDealerOnly) {
    Testing::World world;
    Match match(3);
    match.Hit(1, 2);
    match.Hit(1, 2, true);  // splash counts for nothing
    match.Hit(2, 2);        // nor does one's own fire
    match.Kill(2, 1);
    EXPECT_EQ(match.Scores(), (std::vector{0, HitScore, DestructionScore}));
    EXPECT_EQ(match.Side(1).HitCount(), 1);
    EXPECT_EQ(match.Side(2).KillCount(), 1);
    // Places count from zero for the best: 50 points give place 0, 10 give place 1 and none give
    // place 2.
    EXPECT_EQ(match.Ranks(), (std::vector{2, 1, 0}));

    // Has to be announced before the blow without a dealer, which logs this error once and changes
    // no score.
    world.AllowError("Failed to get killer player for damage with source unit");
    match.Hit(-1, 0);
    EXPECT_EQ(match.Scores(), (std::vector{0, HitScore, DestructionScore}));
    EXPECT_EQ(world.Logged("Failed to get killer player for damage with source unit"), 1);
}

TEST(PvpWinRules, TheLeaderWinsAtTheWinScoreUnlessDefeated) {
    Testing::World world;
    struct Case {
        // In order: whether the score leads, the win score, a flag that is false in all these
        // cases, and whether a gun lost to an enemy defeats its side.
        WinSettings settings;
        int kills;  ///< by side 1 of side 2
        bool hasWinner;
        int leader;
    };
    for (const auto& [settings, kills, hasWinner, leader] : {
             Case{{true, 100, false, false}, 1, false, 1},
             {{true, 100, false, false}, 2, true, 1},
             {{true, 0, false, false}, 0, true, 0},      // ties go to the player, who reaches 0 at once
             {{false, 100, false, false}, 4, false, 0},  // the score does not lead
             {{true, 100, false, true}, 1, false, 1},    // side 2 is out, side 0 still stands
         }) {
        SCOPED_TRACE(fmt::format("win score {} kills {}", settings.WinScore, kills));
        Match match(3, settings);
        // One kill gives 50 points and stays below 100, two reach it exactly. With no kills
        // nothing is raised at all, so a win score of 0 has to be noticed by the start itself.
        for (int i = 0; i < kills; ++i) match.Kill(1, 2);
        EXPECT_EQ(match.win.HasWinner, hasWinner);
        EXPECT_EQ(match.win.CurrentLeader->Player(), match.players[leader]);
    }
}

TEST(PvpWinRules, ACannonLostToAnEnemyDefeatsWhenTheGunMustBeSaved) {
    Testing::World world;
    // Reaching 300 would take six kills, so a winner here can come only from the others' defeat.
    Match match(3, {true, 300, false, true});
    int lost = 0;
    match.win.PlayerLostEvent.SubscribeStatic([&](auto&) { ++lost; });
    match.Kill(0, 1);
    EXPECT_TRUE(match.Side(1).IsDefeat());
    // Side 2 still stands besides side 0, so one defeat decides nothing.
    EXPECT_FALSE(match.win.HasWinner);
    match.Kill(2, 2);  // one's own fire defeats nobody
    EXPECT_FALSE(match.Side(2).IsDefeat());
    match.Kill(0, 2);
    // One event for each of sides 1 and 2; the blow that side 2 dealt itself raised none.
    EXPECT_EQ(lost, 2);
    // Everybody else is out: the last one standing wins.
    EXPECT_TRUE(match.win.HasWinner);
    EXPECT_EQ(match.win.CurrentLeader->Player(), match.players[0]);
}

TEST(PvpWinRules, OnceWonThePointsStandAsThePlacesWereDecided) {
    Testing::World world;
    Match match(4, {true, 100, false, false});
    match.Kill(2, 1);
    match.Hit(3, 1);
    match.Hit(3, 1);
    match.Kill(1, 2);
    // The second kill of side 1 brings it to 100 and ends the match, with side 2 at 50, side 3 at
    // 20 from two hits and side 0 at nothing.
    match.Kill(1, 2);
    ASSERT_TRUE(match.win.HasWinner);
    EXPECT_EQ(match.Scores(), (std::vector{0, 2 * DestructionScore, DestructionScore, 2 * HitScore}));
    EXPECT_EQ(match.Ranks(), (std::vector{3, 0, 1, 2}));

    // Shells still in the air, and time away, change neither the places nor the points; the hits and kills that the
    // reward counts are counted still.
    match.Kill(3, 2);
    // If points still counted, these two kills and the hit after them would lift side 3 from 20 to
    // 130, past the winner's 100.
    match.Kill(3, 0);
    match.Hit(3, 2);
    // Ten minutes would be sixty draws for a bot in a match still open.
    match.context->OnPlayerAfk(600);
    EXPECT_EQ(match.Scores(), (std::vector{0, 2 * DestructionScore, DestructionScore, 2 * HitScore}));
    EXPECT_EQ(match.Ranks(), (std::vector{3, 0, 1, 2}));
    EXPECT_EQ(match.Side(3).KillCount(), 2);
    // Two hits from before the win and one from after it.
    EXPECT_EQ(match.Side(3).HitCount(), 3);
}

TEST(PvpWinRules, TimeAwayGivesEachBotUpToThreePointsForEachTenSeconds) {
    Testing::World world;
    // Only whole tens count: 9 s give no draw and 25 s give two. A negative time gives none
    // either.
    for (const auto& [seconds, draws] : {std::pair{9.0f, 0}, {25.0f, 2}, {-40.0f, 0}}) {
        SCOPED_TRACE(fmt::format("{} s away", seconds));
        Match match(6, {true, 300, false, true});
        // Side 5 is defeated by this, because the last setting is on, and side 0 gets 50 points.
        // Four bots remain, so the match stays open.
        match.Kill(0, 5);  // out of the match
        std::vector<int> most;
        // The points vary from draw to draw, so the limit is checked over many rounds. For 25 s it
        // grows from 6 after the first round to 120 after the twentieth, which stays below the win
        // score of 300.
        for (int round = 0; round < 20; ++round) {
            match.context->OnPlayerAfk(seconds);
            for (int side = 1; side < 6; ++side) {
                EXPECT_LE(match.Side(side).Score(), (side == 5 ? 0 : 3 * draws * (round + 1)));
            }
        }
        // The points of its one kill and nothing more: time away does not pay the player who was
        // away.
        EXPECT_EQ(match.Side(0).Score(), DestructionScore);
        // The upper limit alone would also hold if no points were ever given. Two sides are added
        // up because a single draw may bring nothing.
        if (draws > 0)
            EXPECT_GT(match.Side(1).Score() + match.Side(2).Score(), 0);
        else
            EXPECT_EQ(match.Side(1).Score(), 0);
    }
}

TEST(PvpWinRules, ASecondStartIsRefused) {
    Testing::World world;
    Match match(2);
    // The constructor of Match has already started the controller, so this is the second start.
    EXPECT_THROW(match.win.Set({}, match.context.get()), std::logic_error);
}

}  // namespace
}  // namespace GameCore
