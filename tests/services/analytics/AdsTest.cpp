/*
 * Runs rewarded ads, interstitials and banners through the manager and its adapter, with a
 * placeholder card standing for the ad. Start places both, waits for the adapter to initialise and
 * only then hands it to the manager. Begin launches a request and ResultOf waits for its answer,
 * so a test can act while the ad is on. Both rules given to the manager read the one flag
 * areAdsAllowed, which tests flip between requests. Grants and the cooldown go through
 * preferences, so some tests look at the disk or restart the world.
 */
#include <gmock/gmock.h>

#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/net/Network.h"
#include "engine/storage/Preferences.h"
#include "services/analytics/ads/AdsManager.h"
#include "services/analytics/ads/AppLovinController.h"
#include "services/kit/core/CorvellKitConfig.h"
#include "support/Records.h"
#include "support/Screens.h"

namespace Template::Ads {
namespace {

using namespace Engine;
using namespace Testing;
using enum AdsResult;
using Ad = Tools::Task<AdsResult>;

class Ads : public ScreensTest {
protected:
    void Place() {
        // The initial timer of 5 s is why tests that need an interstitial run the world for 5 s
        // after Start.
        const auto object = world.Place(R"(
            use: managers/ads
            AdsManager: {AdminDisableInterstitial: false, AdminGrantRewarded: false, interstitialInitialTimer: 5}
            AppLovinController: {useBannerAds: true})");
        ads = object->Get<AdsManager>();
        adapter = object->Get<AppLovinController>();
    }

    void Start() {
        using enum PrivacyOptionChoice;
        Place();
        const auto starting = world.Start(adapter->Initialize(true, true, "7", Rejected, Accepted, Unknown));
        // A fatal assertion leaves just this helper, not the test that called it, and it requires
        // the helper to return void.
        ASSERT_TRUE(world.RunUntil([&] { return !starting.IsRunning(); }));
        ads->Initialize(adapter, [this] { return areAdsAllowed; }, [this] { return areAdsAllowed; });
        world.RunFrames(2);
    }

    Ad Begin(Ad ad) {
        world.Start(ad.Execute());
        return ad;
    }

    AdsResult ResultOf(const Ad& ad) {
        // If the ad is not over in 4 s, this records a failure and carries on. The two frames
        // after it let work that follows the finish take place before the result is checked.
        EXPECT_TRUE(world.RunUntil([&] { return ad.IsFinished(); }, 4));
        world.RunFrames(2);
        return ad.Result();
    }

    AdsResult WatchRewarded() { return ResultOf(Begin(ads->TryShowRewarded(true, "energy"))); }
    AdsResult WatchInterstitial() { return ResultOf(Begin(ads->TryShowInterstitial(true, "win"))); }

    Ref<AdsManager> ads;
    Ref<AppLovinController> adapter;
    bool areAdsAllowed = true;
};

TEST_F(Ads, ARewardNeedsTheWholeAdEvenWhileTheGameStandsStill) {
    Start();
    // Using up the initial wait first means that the later time checks depend on the ads alone.
    world.Run(5);
    Time::SetScale(0);

    const Ad closedEarly = Begin(ads->TryShowRewarded(true, "energy"));
    world.Run(2.5f);
    EXPECT_TRUE(Shows("Ad placeholder"));
    // Closing at 2.5 s, with the card still up, counts as skipped and starts no cooldown for
    // interstitials. The fully watched ad below does start one, yet leaves the interstitial count
    // at 0.
    touch.Hit(Key::Escape);
    EXPECT_EQ(ResultOf(closedEarly), Skipped);
    EXPECT_TRUE(ads->CanShowInterstitialByTime());

    EXPECT_EQ(WatchRewarded(), Finished);
    EXPECT_FALSE(Shows("Ad placeholder"));
    EXPECT_FALSE(ads->CanShowInterstitialByTime());
    EXPECT_EQ(ads->InterstitialCount(), 0);
}

// The reference is taken by value so that the coroutine keeps its own while suspended. The grant
// is written without a commit here; getting it to the disk is left to the ad code.
Routine GrantOnceWatched(Ref<AdsManager> ads) {
    if (co_await ads->TryShowRewarded(true, "energy") == Finished) Preferences::SetInt("granted", 1);
}

TEST_F(Ads, WhatAWatchedAdGrantsReachesTheDiskAtTheEndOfItsFrame) {
    Start();
    world.Run(5);
    world.Start(GrantOnceWatched(ads));
    // The game saved a moment before each frame, so only a commit asked for carries the grant at once.
    for (int frame = 0; !Preferences::HasKey("granted"); ++frame) {
        ASSERT_LT(frame, 600) << "the ad never finished";
        Preferences::SetInt("saved", frame);
        Preferences::Commit();
        world.RunFrames();
    }
    // The loop ends right after the frame that made the grant, with no commit by the test in
    // between.
    EXPECT_EQ(world.OnDisk("granted"), "1");
}

TEST_F(Ads, OnceTheCardOfAWatchedAdIsGoneAKillKeepsWhatItGranted) {
    Start();
    world.Run(5);
    world.Start(GrantOnceWatched(ads));
    ASSERT_TRUE(world.RunUntil([&] { return Shows("Ad placeholder"); }, 1));
    // Each frame's end is where a kill may fall: from the first one without the card on, the grant is on the disk.
    int framesWithoutTheCard = 0;
    // Five frames without the card are checked, not just the first, and 400 bounds the wait for
    // them.
    for (int frame = 0; frame < 400 && framesWithoutTheCard < 5; ++frame) {
        world.RunFrames();
        if (Shows("Ad placeholder")) continue;
        EXPECT_EQ(world.OnDisk("granted"), "1") << framesWithoutTheCard << " frames after the card went";
        ++framesWithoutTheCard;
    }
    EXPECT_EQ(framesWithoutTheCard, 5) << "the card never went";
}

TEST_F(Ads, ASecondRequestFailsAndAnAbandonedOneStillLoadsTheNext) {
    Start();
    const auto caller = world.Start(ads->TryShowRewarded(true, "first").Execute());
    world.AllowError("Trying to show rewarded, but current state is Showing (expected to be Ready)");
    EXPECT_EQ(WatchRewarded(), Failed);

    // Stopping the caller drops whoever awaited the ad, but the adapter must still see the show
    // through and load the next one, or no rewarded ad would be ready again.
    caller.Stop();
    world.Run(3.2f);
    EXPECT_EQ(adapter->RewardedStatus(), AdProcessingStatus::Ready);
}

TEST_F(Ads, AShowThatCannotStartFailsThoughTheOneBeforeWasWatched) {
    Start();
    EXPECT_EQ(WatchRewarded(), Finished);
    // Waiting for Ready rules out a missing ad as the cause, so the failure below comes from the
    // adapter being switched off.
    ASSERT_TRUE(world.RunUntil([&] { return adapter->RewardedStatus() == AdProcessingStatus::Ready; }, 5));
    // Switched off, the adapter can start no show: the last one's answer must not stand for this one.
    adapter->GetObject()->SetActive(false);
    const Ad ad = adapter->RewardedShowPreloaded(false, "energy", "");
    world.Start(ad.Execute());
    ASSERT_TRUE(world.RunUntil([&] { return ad.IsFinished(); }, 1));
    EXPECT_EQ(ad.Result(), Failed);
}

TEST_F(Ads, WithNoneLoadedTheRequestFailsAndLoadingBacksOff) {
    // The network goes down before Start so that even the first loads fail.
    Network::SetReachable(false);
    Start();
    world.AllowError("ad is not preloaded");
    EXPECT_EQ(WatchRewarded(), Failed);

    // Both kinds fail at once and share the count: they wait 2 and 4 s, then 8 and 16 s.
    const auto attempts = [] { return Recorded("ads", "Load", "adUnitId").size(); };
    // Two loads at the start, a third at 2 s and a fourth at 4 s. The one at 2 s then waits 8 s
    // and makes the fifth at 10 s; the one at 4 s waits 16 s, until 20 s, past the last check.
    for (const auto [until, expected] : {std::pair{1.5f, 2u}, {3, 3}, {9, 4}, {11, 5}}) {
        // The limits count from the world's start, so the time already spent in Start and the
        // failed request is taken off.
        world.Run(until - Time::Now());
        EXPECT_EQ(attempts(), expected) << until;
    }

    Network::SetReachable(true);
    // The waits have grown by now, so the next try may be many seconds off; hence the long limit.
    ASSERT_TRUE(world.RunUntil([&] { return adapter->RewardedStatus() == AdProcessingStatus::Ready; }, 65));
    EXPECT_EQ(WatchRewarded(), Finished);
}

TEST_F(Ads, InterstitialsKeepToTheWaitTheRuleAndACooldownThatOutlastsARestart) {
    Start();
    EXPECT_EQ(WatchInterstitial(), Failed);
    world.Run(5);
    areAdsAllowed = false;
    EXPECT_EQ(WatchInterstitial(), Failed);
    areAdsAllowed = true;

    // From 6, a watched interstitial leaves the count at 1 and not 7, so counting starts over.
    ads->SetInterstitialCount(6);
    EXPECT_EQ(WatchInterstitial(), Finished);
    EXPECT_EQ(ads->InterstitialCount(), 1);

    world.Restart(100);
    Start();
    // 18 s is well past the initial 5 s, so the refusal can come only from the cooldown saved
    // before the restart.
    world.Run(18);
    EXPECT_EQ(WatchInterstitial(), Failed);
    world.Run(3);
    EXPECT_EQ(WatchInterstitial(), Finished);
    // Two shows for five requests: the refused ones never got as far as a show.
    EXPECT_EQ(Recorded("ads", "Show", "placement").size(), 2u);
}

TEST_F(Ads, AnUnreadableCooldownIsDroppedAndToldOnceAsAWarning) {
    // Stored before Start so that the manager finds it when it comes up. The bad value must not
    // block ads: the interstitial is shown once the usual 5 s have passed.
    Preferences::SetString("InterstitialTimer", R"({"startTime": "soon"})");
    Start();
    world.Run(5);
    EXPECT_EQ(WatchInterstitial(), Finished);
    EXPECT_EQ(world.Logged(R"(The saved "InterstitialTimer" holds "{"startTime": "soon"}", not a cooldown ()"), 1);
}

TEST_F(Ads, OnlyABuildOutsideProductionGivesRewardsAway) {
    for (const auto [environment, result] : {std::pair{1, Finished}, {2, Failed}}) {
        CorvellKit::CorvellKitConfig::Get().Server.EnvironmentId = environment;
        // This manager is placed without Start and gets no adapter, so a finished reward can come
        // only from the grant switch, which environment 2 overrides.
        ads = world.Place("{use: managers/ads, AdsManager: {AdminGrantRewarded: true}}")->Get<AdsManager>();
        EXPECT_EQ(WatchRewarded(), result) << environment;
    }
}

TEST_F(Ads, TheBannerFollowsItsRuleAndTellsWhereItIs) {
    Start();
    std::vector<bool> changes;
    ads->OnBannerStateChanged.SubscribeStatic([&](bool isShown) { changes.push_back(isShown); });

    ads->TryShowBanner();
    // The place is known as soon as the banner is asked for: centred across the screen with its
    // edge at y = 0. The card itself is looked for only after Settle.
    const Rect banner = ads->BannerRect();
    EXPECT_FLOAT_EQ(banner.Center().x, Screen::Size().x / 2);
    EXPECT_FLOAT_EQ(banner.Min().y, 0);
    Settle();
    EXPECT_TRUE(Shows("Ad placeholder"));

    ads->HideBanner();
    areAdsAllowed = false;
    ads->TryShowBanner();
    EXPECT_FALSE(Shows("Ad placeholder"));
    // The request refused by the rule raises no event, so the list holds just the one show and the
    // one hide.
    EXPECT_THAT(changes, testing::ElementsAre(true, false));
}

}  // namespace
}  // namespace Template::Ads
