/*
 * Checks that the player's profile, made of wallet, guns, upgrades, timed bonuses and levels,
 * changes by the right amounts and comes back from disk unchanged. Most tests change the state
 * through Player::Instance() or the shared Player::Resources(), call Restart to end the run and
 * load the saved state again, then ask the same questions. Restart takes the seconds that pass
 * meanwhile, and world moves the clock, runs frames and reads what is on disk. Level tests put
 * experience in the wallet first and then call CheckLevelProgress, which turns it into a level and
 * its reward.
 */
#include "game/profile/Player.h"

#include "engine/storage/Preferences.h"
#include "game/campaign/MissionsCollection.h"
#include "meta/ABTest.h"
#include "meta/energy/EnergyManager.h"
#include "support/Rules.h"

namespace GameCore {
namespace {

using namespace Engine;
using enum ResourceType;
using Profile = Testing::RulesTest;

constexpr CannonKey FirstGun{CannonType::Artillery, 1};
constexpr CannonKey SecondGun{CannonType::Artillery, 2};

// The numbers tell the failures apart: 500 silver less 100 must read 400 after the restart. A pack
// given again would show 500 or 900, and a lost write would show 500.
TEST_F(Profile, TheStartingPackIsGivenOnceAndSpendingSurvivesAKill) {
    EXPECT_EQ(Player::Resources(), (ResourcePack{{SoftCurrency, 500}, {HardCurrency, 20}, {EnergyCurrency, 10}}));
    EXPECT_TRUE(Player::Instance()->IsCannonAcquired(FirstGun));
    EXPECT_FALSE(Player::Instance()->IsCannonAcquired(SecondGun));

    Player::Resources().Subtract(Resource(SoftCurrency, 100));
    Restart();
    EXPECT_EQ(Player::Resources().Amount(SoftCurrency), 400);
    EXPECT_TRUE(Player::Instance()->IsCannonAcquired(FirstGun));
    EXPECT_EQ(Player::Instance()->GetCurrentCannonKey(CannonType::Artillery), FirstGun);
}

// The stored text is compared letter by letter because profiles already on disk are read by these
// keys and this nesting. The whole-profile comparison after the restart then catches a field that
// is written but not read back. The player reference is not used past Restart; Instance() is asked
// again.
TEST_F(Profile, BlocksKeepTheirSavedForm) {
    Player& player = *Player::Instance();
    player.SetUpgradeLevel(CannonType::Artillery, 1, UpgradeType::Damage, 3);
    player.SetCrewAbilityLevel(CrewAbilityType::FiringRange, 2);
    player.SetCannonAcquired(SecondGun, true);
    player.SetCurrentCannonID(SecondGun);
    const JSONObject before = player.ToJson();

    EXPECT_EQ(Preferences::GetString("PlayerUpgrades"),
              R"({"PlayerUpgrades":{"CurrentUpgrades":{"Artillery":{"1":{"Damage":3}}}}})");
    EXPECT_EQ(Preferences::GetString("PlayerCrew"), R"({"PlayerCrew":{"CurrentCrewAbilities":{"FiringRange":2}}})");
    Restart();
    EXPECT_EQ(Player::Instance()->ToJson().ToString(), before.ToString());
    EXPECT_TRUE(Player::Instance()->IsStartCannonOfferShown());
}

// With no energy left, only the unlimited time can make 5 energy enough. Of the 100 seconds
// bought, 50 pass during the restart and 51 after it, so the end lies one second back, and the
// rest must read as zero rather than as a negative span.
TEST_F(Profile, UnlimitedEnergyBoughtAtZeroSurvivesARestartAndThenEnds) {
    Player::Resources()[EnergyCurrency].SetValue(0);
    Player::Instance()->AddUnlimitedTimeToResource(EnergyCurrency, TimeSpan::FromSeconds(100));
    Restart(50);
    EXPECT_EQ(Player::Resources().Amount(EnergyCurrency), 0);
    EXPECT_TRUE(EnergyBuyHelper::IsEnoughEnergy(5));

    world.MoveClock(51);
    EXPECT_FALSE(EnergyBuyHelper::IsEnoughEnergy(5));
    EXPECT_EQ(Player::Instance()->GetRestUnlimitedTimeForResource(EnergyCurrency), TimeSpan());
}

TEST_F(Profile, BoughtTimeExtendsWhatIsLeftButNeverAnEndAlreadyPast) {
    Player& player = *Player::Instance();
    const TimeSpan hour = TimeSpan::FromHours(1);
    // The first hour leaves 1.0. After 1800 seconds half of it remains, and another hour makes
    // 1.5. After 36000 more seconds that end is 8.5 hours past, so the new hour counts from now
    // and leaves 1.0, where adding to the old end would give -7.5.
    for (auto [secondsLater, hoursLeft] : {std::pair{0, 1.0}, {1800, 1.5}, {36000, 1.0}}) {
        world.MoveClock(secondsLater);
        player.AddUnlimitedTimeToResource(EnergyCurrency, hour);
        player.AddPremiumTime(hour);
        EXPECT_EQ(player.GetRestUnlimitedTimeForResource(EnergyCurrency).TotalHours(), hoursLeft);
        EXPECT_EQ((player.PremiumData.PremiumEndDate() - DateTime::Now()).TotalHours(), hoursLeft);
    }
    EXPECT_FALSE(player.PremiumData.HasToShowRenewPremium());
    // The last hour bought is 3600 seconds, so 3700 puts its end 100 seconds back, and the renewal
    // offer becomes due only then.
    Restart(3700);
    EXPECT_FALSE(Player::IsPremium());
    EXPECT_TRUE(Player::Instance()->PremiumData.HasToShowRenewPremium());
}

// RewriteAll replaces the whole wallet, so the starting silver and gold are gone and the 120 and 5
// expected here come from the level rewards alone. Energy goes from 7 to the cap of 10, and the
// experience is not spent.
TEST_F(Profile, SeveralLevelsAreGainedAtOnceAndTheirEnergyStopsAtTheCap) {
    Player::Resources().RewriteAll({{PlayerEXP, 5000}, {EnergyCurrency, 7}});
    Player::Instance()->CheckLevelProgress();

    EXPECT_EQ(Player::Level(), 3);
    EXPECT_EQ(Player::Resources(),
              (ResourcePack{{PlayerEXP, 5000}, {EnergyCurrency, 10}, {SoftCurrency, 120}, {HardCurrency, 5}}));
    EXPECT_TRUE(Player::Instance()->LevelData.CanShowLevelPopup());
}

TEST_F(Profile, ALevelsWindowOnceShownIsKeptSoInItsFrame) {
    Player::Resources().RewriteAll({{PlayerEXP, 5000}});
    Player::Instance()->CheckLevelProgress();
    // Puts the level gain on disk first, so that the single frame after SetShowPopup has only the
    // mark of the shown window left to write.
    Preferences::Commit();
    Player::Instance()->LevelData.SetShowPopup();
    world.RunFrames(1);
    EXPECT_THAT(world.OnDisk("PlayerLevel"), testing::HasSubstr("\"LastShowLevel\":3"))
        << "a kill while it is up does not offer its reward again";
}

// Experience is a total over every level: a level whose window is still due is left to that window only when the pay
// itself reached it; one reached before the pay has been counted in by whatever reached it.
TEST_F(Profile, ALevelsRewardIsLeftToItsWindowOnlyWhenThePayReachedIt) {
    struct Case {
        const char* what;
        int64_t before;
        bool shownBefore;
        int64_t pay;
        int level;
        bool leftOut;
    };
    for (const Case& c : {
             // Level 2 begins at 100 experience and level 3 at 300, and the amounts sit right at
             // these edges: 99 + 1 reaches 2, 99 + 201 and 100 + 200 reach 3, while 100 + 199
             // stops at 299 and stays on 2.
             Case{"nothing reached", 0, false, 50, 1, false},
             Case{"reached from just below", 99, false, 1, 2, true},
             Case{"two levels at once", 99, false, 201, 3, true},
             Case{"one before the pay, one more by it", 100, false, 200, 3, true},
             Case{"one before the pay, none by it", 100, false, 199, 2, false},
             Case{"one before the pay and shown, none by it", 100, true, 50, 2, false},
         }) {
        SCOPED_TRACE(c.what);
        Player& player = *Player::Instance();
        // The cases share one profile, so the level, the last level shown and the pending reward
        // are put back by hand; otherwise a level gained in one case would already count in the
        // next.
        player.LevelData.CurrentLevel = 1;
        player.LevelData.LastShowLevel = 1;
        player.LevelData.CurrentLevelReward.reset();
        Player::Resources().RewriteAll({{PlayerEXP, c.before}, {EnergyCurrency, 5}});
        // Settles the level that the earlier experience reaches, so that 100 is already level 2
        // before the pay arrives. Without this call the pay would seem to have reached that level
        // too.
        player.CheckLevelProgress();
        if (c.shownBefore) player.LevelData.SetShowPopup();
        const ResourcePack pay{{PlayerEXP, c.pay}, {SoftCurrency, 40}};
        // LevelRewardReachedBy is asked after the pay is in the wallet and the level is worked
        // out, so it has to tell from the pay's own experience which side of the pay the level was
        // reached on.
        Player::Resources().Merge(pay);
        player.CheckLevelProgress();
        ASSERT_EQ(Player::Level(), c.level);
        const ResourcePack expected = c.leftOut ? player.PaidLevelReward(c.level).value() : ResourcePack{};
        EXPECT_EQ(player.LevelRewardReachedBy(pay), expected);
    }
}

// The header shows what the player has, and never falls: a level's reward stays out of it only from the result whose
// pay reached the level until the lobby's window counts it in, also across a kill. A level reached in the hangar is in
// the header at once, so neither a later result, a start nor the lobby leaves it out again. A save kept before the
// header's part was recorded leaves a window found due out until that window.
TEST_F(Profile, TheHeaderLeavesALevelsRewardOutOnlyUntilItsWindowAndOnlyIfItWasNeverShown) {
    enum Kind { Gift, Result, Start, OlderStart, Lobby, Shown };
    struct Step {
        Kind kind;
        // Paid by Gift and Result only; the other kinds of step ignore it.
        int64_t experience = 0;
        int leftOut = 0;  ///< the level whose reward a result or the lobby leaves out, 0 for none
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
    };
    // Each case starts at 99 experience, so 1 reaches level 2 and 201 reaches level 3, while 1 and
    // then 50 makes 150 and gains nothing more. A replay after a lost battle still expects level
    // 2's reward to be left out, because its window has not come yet; once the lobby or the window
    // has passed, the same 50 expects nothing.
    for (const Case& c : std::vector<Case>{
             {"reached by a battle won", {{Result, 1, 2}, {Lobby, 0, 2}}},
             {"reached by a battle lost, then a replay won", {{Result, 1, 2}, {Result, 50, 2}, {Lobby, 0, 2}}},
             {"reached in the hangar", {{Gift, 1}, {Lobby, 0, 0}}},
             {"reached in the shop, then a battle", {{Gift, 1}, {Result, 50, 0}, {Lobby, 0, 0}}},
             {"two levels at once by a battle", {{Result, 201, 3}, {Lobby, 0, 3}}},
             {"one in the hangar, the next by a battle", {{Gift, 1}, {Result, 200, 3}, {Lobby, 0, 3}}},
             {"reached by a battle, then a start", {{Result, 1, 2}, {Start}, {Lobby, 0, 2}}},
             {"reached by a battle lost, a start, a replay won",
              {{Result, 1, 2}, {Start}, {Result, 50, 2}, {Lobby, 0, 2}}},
             {"reached in the hangar, then a start", {{Gift, 1}, {Start}, {Lobby, 0, 0}}},
             {"reached in the hangar, a start, then a battle", {{Gift, 1}, {Start}, {Result, 50, 0}, {Lobby, 0, 0}}},
             {"reached in the hangar, then a battle's level, a start",
              {{Gift, 1}, {Result, 200, 3}, {Start}, {Lobby, 0, 3}}},
             {"reached by a battle, then an older save's start", {{Result, 1, 2}, {OlderStart}, {Lobby, 0, 2}}},
             {"reached in the hangar, then an older save's start", {{Gift, 1}, {OlderStart}, {Lobby, 0, 2}}},
             {"the lobby left without its window", {{Result, 1, 2}, {Lobby, 0, 2}, {Result, 50, 0}, {Lobby, 0, 0}}},
             {"its window shown", {{Result, 1, 2}, {Shown}, {Result, 50, 0}, {Lobby, 0, 0}}},
         }) {
        SCOPED_TRACE(c.what);
        {
            // Clears what the case before left, including the record of the level kept out of the
            // header, then saves and restarts so that the steps begin from loaded state. The inner
            // block ends this reference with the restart, and each step fetches its own.
            Player& player = *Player::Instance();
            player.LevelData.CurrentLevel = 1;
            player.LevelData.LastShowLevel = 1;
            player.LevelData.CurrentLevelReward.reset();
            player.LevelData.LevelOutOfHeader.reset();
            Player::Resources().RewriteAll({{PlayerEXP, 99}, {EnergyCurrency, 5}});
            player.LevelData.Save();
            world.RunFrames(1);
            Restart();
        }
        ASSERT_EQ(Player::Level(), 1);
        for (const Step& step : c.steps) {
            SCOPED_TRACE(static_cast<int>(&step - c.steps.data()));
            Player& player = *Player::Instance();
            // A lambda rather than a value, so that PaidLevelReward is asked after the step has
            // paid and the level is reached, not when the step begins.
            const auto expected = [&player, &step] {
                return step.leftOut ? player.PaidLevelReward(step.leftOut).value() : ResourcePack{};
            };
            const ResourcePack pay{{PlayerEXP, step.experience}, {SoftCurrency, 40}};
            switch (step.kind) {
                case Gift:
                    Player::Resources().Merge(pay);
                    player.CheckLevelProgress();
                    // The gift has to reach a level whose window is due, or the case would not
                    // show that a level reached outside a battle stays in the header.
                    ASSERT_TRUE(player.LevelData.CanShowLevelPopup());
                    break;
                case Result:
                    Player::Resources().Merge(pay);
                    player.CheckLevelProgress();
                    // This call makes the record and returns the reward left out; the next one
                    // only reads the record, and the two must agree.
                    EXPECT_EQ(player.LeaveLevelRewardOutOfHeader(pay), expected());
                    EXPECT_EQ(player.LevelRewardOutOfHeader(), expected()) << "the flights stop short of the same";
                    break;
                case OlderStart:
                    // Erases the record and saves, which is how a save from before the record
                    // looks, then goes on through the same restart as Start.
                    player.LevelData.LevelOutOfHeader.reset();
                    player.LevelData.Save();
                    [[fallthrough]];
                case Start:
                    world.RunFrames(1);
                    Restart();
                    break;
                case Lobby:
                    // Taking the reward also clears the record, so the read after it finds nothing
                    // and a second visit to the lobby leaves nothing out.
                    EXPECT_EQ(player.TakeLevelRewardOutOfHeader(), expected());
                    EXPECT_EQ(player.LevelRewardOutOfHeader(), ResourcePack{}) << "after the lobby, the whole wallet";
                    break;
                case Shown: player.LevelData.SetShowPopup(); break;
            }
        }
    }
}

TEST_F(Profile, AGunSuitsAMissionThatItsUpgradesCanReach) {
    Player& player = *Player::Instance();
    // The mission judged follows the campaign's progress: after one win it is the second, which
    // the first gun suits, and after two it is the third, which asks for more.
    Testing::Win(MissionMode::Main);
    EXPECT_TRUE(player.IsCannonPassRecommendations());

    Testing::Win(MissionMode::Main);
    const MissionKey third(1, MissionMode::Main, 3);
    const MissionCollectionData& mission = *MissionsCollection::Get()->GetMission(third);
    EXPECT_FALSE(player.IsCannonPassRecommendations());
    EXPECT_FALSE(player.IsAcquiredCannonsPassRecommendation(mission, third));
    // Owning the second gun is enough for the check over acquired guns; the test does not select
    // it.
    player.SetCannonAcquired(SecondGun, true);
    EXPECT_TRUE(player.IsAcquiredCannonsPassRecommendation(mission, third));

    Testing::Win(MissionMode::Main);
    world.AllowError("Grade recommendation database not contains data");
    EXPECT_TRUE(player.IsCannonPassRecommendations()) << "a mission without a recommendation suits any gun";
}

TEST_F(Profile, TheGiftWeekStartsAgainAfterItsLastDay) {
    PlayerDailyGiftData gifts;
    // Counting from day 1, eight steps give 2, 3, 4, 5, 6, 7, 1, 2. Nothing is saved explicitly
    // here, so the second object finds the day and today's date only if IncCurrentDay stores both.
    for (int day = 1; day <= 8; ++day) gifts.IncCurrentDay();
    PlayerDailyGiftData loaded;
    loaded.Load();
    EXPECT_EQ(loaded.currentDay, 2);
    EXPECT_EQ(loaded.lastGetGiftDate.Date(), DateTime::Today());
}

TEST_F(Profile, TheOldSplitIsMadeOnceFromTheInstallationId) {
    Preferences::SetInt("installId", 8);
    EXPECT_EQ(ABTest::Instance()->Current(), ABType::B);
    // The id changes after the group has been chosen, and the answer must stay B in a new run as
    // well.
    Preferences::SetInt("installId", 7);
    Restart();
    EXPECT_EQ(ABTest::Instance()->Current(), ABType::B);
}

}  // namespace
}  // namespace GameCore
