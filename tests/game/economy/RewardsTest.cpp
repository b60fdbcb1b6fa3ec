/*
 * Checks what missions, kills and the practice range pay, with the configs and the player's state
 * that the fixture provides. The tests set the streak or the subscription first and then ask for a
 * reward, which is worked out from the state at that moment. Killed units are tallied in static
 * state of RewardManager, which DeInit empties.
 */
#include "battle/units/UnitData.h"
#include "game/configs/EconomyConfigs.h"
#include "game/configs/PolygonConfig.h"
#include "game/economy/RewardManager.h"
#include "game/economy/WinStreakController.h"
#include "support/Rules.h"

namespace GameCore {
namespace {

using enum ResourceType;
using Rewards = Testing::RulesTest;

ResourcePack RewardWithGun(int id, MissionMode mode = MissionMode::Main) {
    return RewardManager::GetMissionCompleteReward(MissionsConfig::Instance()->GetData({1, mode, 1}),
                                                   {CannonType::Artillery, id});
}

TEST_F(Rewards, EachBonusIsAShareOfThePlainReward) {
    EXPECT_EQ(RewardWithGun(1), (ResourcePack{{SoftCurrency, 1000}, {HardCurrency, 20}, {PlayerEXP, 100}}));
    EXPECT_EQ(RewardWithGun(2).Amount(SoftCurrency), 1150);

    Subscribe();
    WinStreakController::Instance()->SetWinCounter(2);
    // Each bonus is a share of the plain 1000, not of a running total: 150 for the gun, 500 for
    // the subscription and 5 percent, 50, for two wins. Compounding them would give more than
    // 1700.
    EXPECT_EQ(RewardWithGun(2),
              (ResourcePack{{SoftCurrency, 1000 + 150 + 500 + 50}, {HardCurrency, 21}, {PlayerEXP, 130}}));
    EXPECT_EQ(RewardWithGun(2, MissionMode::Daily).Count(), 0);
}

TEST_F(Rewards, TheStreakStartsAtTheSecondWinIsCappedAndSurvivesARestart) {
    // The second win starts the bonus and each win adds 5 percent: 11 wins give (11 - 1) x 5 = 50,
    // the cap, which INT_MAX must not overflow past.
    for (auto [wins, percent] : {std::pair{1, 0}, {2, 5}, {11, 50}, {INT_MAX, 50}, {INT_MIN, 0}}) {
        WinStreakController::Instance()->SetWinCounter(wins);
        EXPECT_EQ(WinStreakController::Instance()->PercentBonus(), percent) << wins;
    }
    // The loop ended on INT_MIN, yet one more win makes the counter 1, so a negative count acts as
    // none.
    WinStreakController::Instance()->IncrementWinCounter();
    world.RunFrames();
    Restart();
    EXPECT_EQ(WinStreakController::Instance()->WinCounter(), 1);
}

TEST_F(Rewards, KillsAreTalliedByKindWithAllSoldiersAsOne) {
    using enum UnitName;
    // None is left out of the tally, so four kills of 10 count: three soldiers under Soldier_Rifle
    // and one tank, 40 in all.
    for (const UnitName kind : {Soldier_AT, None, Tank_Tiger, Soldier_Rifle, Soldier_AT}) {
        const auto info = world.Make<UnitRewardInfo>();
        info->SetReward({.rewardData = {.SoftReward = 10}, .unitName = kind});
        RewardManager::UpdateKilledUnits(*info);
    }
    EXPECT_EQ(RewardManager::KilledUnits().size(), 2u);
    EXPECT_EQ(RewardManager::KilledUnits().at(Soldier_Rifle).Counter, 3);
    EXPECT_EQ(RewardManager::GetKilledUnitsRewardPack().Amount(SoftCurrency), 40);

    RewardManager::DeInit();
    EXPECT_EQ(RewardManager::GetKilledUnitsRewardPack().Count(), 0);
}

TEST_F(Rewards, ThePracticeRangePaysOnlyNewMilestones) {
    const auto range = PolygonConfig::Instance();
    EXPECT_EQ(range->GetReachedMilestone(150, 1), 2);
    // Only two milestones are reached, so asking for 5 new ones pays no more than those two hold,
    // and -1 pays nothing.
    for (auto [newSteps, gold] : {std::pair{-1, 0}, {1, 2}, {5, 3}}) {
        EXPECT_EQ(range->GetRewardPack(150, newSteps, 1).Amount(HardCurrency), gold);
    }
    EXPECT_EQ(range->GetRewardPack(3, 0, 1).Amount(PlayerEXP), 5);
    Subscribe();
    EXPECT_EQ(range->GetRewardPack(3, 0, 1).Amount(PlayerEXP), 9);
}

}  // namespace
}  // namespace GameCore
