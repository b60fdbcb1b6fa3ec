/*
 * Checks how energy comes back by the clock while the game is closed, running or in the
 * background, and after the clock is set back. Tests start at 7 energy with a cap of 10 and 300
 * seconds per unit, so the expected numbers follow from the seconds that Restart, MoveClock and
 * Run let pass.
 */
#include "game/profile/Player.h"
#include "meta/energy/EnergyManager.h"
#include "meta/premium/SubscriptionController.h"
#include "support/Rules.h"

namespace GameCore {
namespace {

using namespace Engine;

class Energy : public Testing::RulesTest {
protected:
    Energy() {
        Player::Resources()[ResourceType::EnergyCurrency].SetValue(7);
        world.RunFrames();
    }

    static int Held() { return EnergyManager::Instance()->CurrentEnergy(); }
    static double SecondsToNext() { return EnergyManager::Instance()->RestRegenerationTime().TotalSeconds(); }
};

TEST_F(Energy, WhatIsEarnedWhileClosedIsPaidOnce) {
    Restart(400);
    EXPECT_EQ(Held(), 8);
    EXPECT_NEAR(SecondsToNext(), 200, 1);
    // The ninth unit is 200 seconds away and the tenth a whole 300 after it.
    EXPECT_NEAR((EnergyManager::Instance()->FullEnergyTime() - DateTime::Now()).TotalSeconds(), 500, 1);

    // No time has passed since the last start, so the same 300 seconds must not be paid again.
    Restart();
    EXPECT_EQ(Held(), 8);
    Restart(1e8);
    EXPECT_EQ(Held(), 10);
}

TEST_F(Energy, AClockMovedBackTakesNothingAway) {
    Restart(-1000);
    EXPECT_EQ(Held(), 7);
    EXPECT_LE(SecondsToNext(), 600);
}

TEST_F(Energy, AClockMovedBackWhilePlayingKeepsWhatThePeriodHasRun) {
    world.MoveClock(100);
    world.RunFrames();
    ASSERT_NEAR(SecondsToNext(), 200, 1);
    world.MoveClock(-1000);
    world.RunFrames();
    EXPECT_NEAR(SecondsToNext(), 200, 1);
    world.Run(201);
    EXPECT_EQ(Held(), 8);
    EXPECT_NEAR(SecondsToNext(), 299, 1);

    // What was saved agrees with the clock as it now stands.
    world.MoveClock(-5000);
    // Only these 100 seconds come off the 299 left, not the 5000 of the clock, and the restart
    // must read the same 199.
    world.Run(100);
    Restart();
    EXPECT_EQ(Held(), 8);
    EXPECT_NEAR(SecondsToNext(), 199, 1);
}

TEST_F(Energy, ComesBackWhilePlayingAndInTheBackground) {
    int ticks = 0;
    EnergyManager::Instance()->OnTimeLeft.SubscribeStatic([&] { ++ticks; });
    world.MoveClock(298);
    world.Run(3.5f);
    EXPECT_EQ(Held(), 8);
    EXPECT_EQ(ticks, 3);

    world.App().SetFocused(false);
    world.App().SetPaused(true);
    world.MoveClock(310);
    world.App().SetPaused(false);
    world.App().SetFocused(true);
    world.RunFrames();
    EXPECT_EQ(Held(), 9);
}

TEST_F(Energy, SpendingFromFullStartsAWholePeriod) {
    world.MoveClock(200);
    // The add stops at 10, hence 9 after spending one. The 200 seconds already run are dropped;
    // carried over, they would leave 100.
    EnergyManager::Instance()->AddEnergy(5, true);
    EnergyManager::Instance()->AddEnergy(-1, false);
    world.RunFrames();
    EXPECT_EQ(Held(), 9);
    EXPECT_NEAR(SecondsToNext(), 300, 1);
}

TEST_F(Energy, ASubscriptionFillsToAHigherCapAndRunsFasterUntilItEnds) {
    const auto subscription = world.Make<SubscriptionController>();
    subscription->OnPurchaseEnableSubscription("premium.week");
    subscription->OnPurchaseEnableSubscription("premium.week");
    EXPECT_EQ(Held(), 15);
    EXPECT_EQ(EnergyManager::Instance()->RegenerationDuration(), 150);

    // Two weeks add up to 14 days: 13.5 is still inside them, 14.5 is past their end.
    world.MoveClock(13.5 * 86400);
    EXPECT_TRUE(subscription->HasActiveSubscription());
    world.MoveClock(86400);
    world.RunFrames();
    EXPECT_EQ(EnergyManager::Instance()->MaxEnergy(), 10);
    // The cap falls back to 10 without taking what is held above it.
    EXPECT_EQ(Held(), 15);
}

}  // namespace
}  // namespace GameCore
