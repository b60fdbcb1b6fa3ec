#include "engine/storage/Preferences.h"
#include "meta/daily/DailyManager.h"
#include "support/Rules.h"

namespace GameCore {
namespace {

class Daily : public Testing::RulesTest {
protected:
    Daily() {
        Manager().SetDailyMissionCompletion(3);
        Manager().SetDailyMissionCompletion(2);
        Manager().AddCampaignMissionIncome(key, {{ResourceType::SoftCurrency, 30}});
    }

    static DailyManager& Manager() { return *DailyManager::Instance(); }
    int64_t Income() const { return Manager().GetCampaignMissionIncome(key).Amount(ResourceType::SoftCurrency); }

    const CampaignModeKey key{2, MissionMode::Main};
};

TEST_F(Daily, TodaysResultsSurviveARestartButNotTheNextDays) {
    Restart(3600);
    EXPECT_EQ(Manager().DailyMissionTodayProgress(), 3);
    EXPECT_EQ(Income(), 30);

    Restart(24 * 3600);
    EXPECT_TRUE(Manager().IsDailyMissionRefreshed());
    EXPECT_EQ(Income(), 0);
    Manager().SetDailyMissionCompletion(1);
    EXPECT_EQ(Manager().DailyMissionTodayProgress(), 1);
}

TEST_F(Daily, MidnightResetsTheDayOnceWhilePlaying) {
    Restart(Manager().DailyTimeRemaining().TotalSeconds() - 2);
    int resets = 0;
    DailyManager::OnResetDaily->SubscribeStatic([&] { ++resets; });
    world.Run(6);

    EXPECT_EQ(resets, 1);
    EXPECT_EQ(Income(), 0);
    EXPECT_NEAR(Manager().DailyTimeRemaining().TotalHours(), 24, 0.01);
}

// A machine asleep, or a clock moved on, passes the time of day without the timer's own seconds: the timer shows what
// the local clock has left of the day, and a midnight passed resets the day once.
TEST_F(Daily, AClockMovedOnWhilePlayingEndsTheDayAtTheLocalMidnight) {
    int resets = 0;
    DailyManager::OnResetDaily->SubscribeStatic([&] { ++resets; });
    const double hoursLeft = Manager().DailyTimeRemaining().TotalHours();
    world.MoveClock(3 * 3600);
    world.Run(2);
    EXPECT_NEAR(Manager().DailyTimeRemaining().TotalHours(), hoursLeft - 3, 0.01);
    EXPECT_EQ(resets, 0);

    world.MoveClock(Manager().DailyTimeRemaining().TotalSeconds() + 3600);
    world.Run(3);

    EXPECT_EQ(resets, 1);
    EXPECT_TRUE(Manager().IsDailyMissionRefreshed());
    EXPECT_EQ(Income(), 0);
    EXPECT_NEAR(Manager().DailyTimeRemaining().TotalHours(), 23, 0.01);
}

TEST_F(Daily, ThreeRewardsMayBeDoubledInFourHours) {
    for (int doubled = 0; doubled < 3; ++doubled) {
        EXPECT_TRUE(Manager().IsRewardAvailable());
        Manager().UpdateRewardTimer();
    }
    Restart(14000);
    EXPECT_FALSE(Manager().IsRewardAvailable());
    world.MoveClock(402);
    EXPECT_TRUE(Manager().IsRewardAvailable());
}

TEST_F(Daily, ASavedCountOfDoubledRewardsAboveThePeriodsOwnGrantsNoMore) {
    Engine::Preferences::SetString("DailyData",
                                   R"({"DailyData":{"DoubleRewardAds":{"DoubleReward":{"timerStarted":true,)"
                                   R"("startedTime":")" +
                                       Engine::DateTime::Now().ToString() + R"(","rewardsToShowLeft":100000}}}})");
    Restart(60);
    for (int doubled = 0; doubled < 3; ++doubled) {
        EXPECT_TRUE(Manager().IsRewardAvailable());
        Manager().UpdateRewardTimer();
    }
    EXPECT_FALSE(Manager().IsRewardAvailable());
    Restart(60);
    EXPECT_FALSE(Manager().IsRewardAvailable());
}

// A clock moved back two days leaves the day and the period beginning ahead of it: they end no later than their own
// length from then, and what they counted stays.
TEST_F(Daily, AClockMovedBackHoldsTheDayAndTheDoubledRewardsToTheirOwnLength) {
    for (int doubled = 0; doubled < 3; ++doubled) Manager().UpdateRewardTimer();
    Restart(-2 * 24 * 3600);
    EXPECT_FALSE(Manager().IsRewardAvailable());
    EXPECT_EQ(Manager().DailyMissionTodayProgress(), 3);
    EXPECT_EQ(Income(), 30);

    Restart(14401);
    EXPECT_TRUE(Manager().IsRewardAvailable());
    Restart(24 * 3600);
    EXPECT_TRUE(Manager().IsDailyMissionRefreshed());
    EXPECT_EQ(Income(), 0);
}

// Moved back while the game runs, the period is held as soon as it is asked about.
TEST_F(Daily, AClockMovedBackWhilePlayingHoldsTheDoubledRewardsToTheirOwnLength) {
    for (int doubled = 0; doubled < 3; ++doubled) Manager().UpdateRewardTimer();
    world.MoveClock(-2 * 24 * 3600);
    EXPECT_FALSE(Manager().IsRewardAvailable());
    world.MoveClock(14401);
    EXPECT_TRUE(Manager().IsRewardAvailable());
}

}  // namespace
}  // namespace GameCore
