/*
 * Starts the whole game from its first scene against a scripted backend and recorded platform
 * calls, and checks when ads and analytics begin in relation to the kit's start-up. Each test
 * settles the backend's replies or the stored user id before it calls Start. The ads are held
 * until the kit knows the player or has become unavailable; then a rewarded ad is watched and its
 * result and recorded calls are compared.
 */
#include <gmock/gmock.h>

#include "engine/scene/Scenes.h"
#include "engine/storage/Preferences.h"
#include "game/flow/GameManager.h"
#include "missions/tutorial/Tutorial.h"
#include "services/analytics/adapters/AppsMetricaImpl.h"
#include "services/analytics/ads/AdsManager.h"
#include "services/analytics/ads/AppLovinController.h"
#include "services/kit/core/CorvellKitStartUp.h"
#include "services/kit/core/PrefsStorage.h"
#include "support/Backend.h"
#include "support/Records.h"
#include "support/World.h"

namespace {

using namespace Engine;
using namespace GameCore;
using namespace Testing;
using Template::Ads::AdProcessingStatus;
using Template::Ads::AdsResult;

/// The game started from its first scene, as a player who has read the first battle's slides.
struct GameStart : testing::Test {
    // Returns void because ASSERT_TRUE needs it. The wait ends once GameManager exists, which the
    // helpers below reach through Instance(); ads and kit may still be starting then.
    void Start() {
        Tutorial::TutorialUserData::SetIntro(true);
        Scenes::LoadNow("Starter");
        ASSERT_TRUE(world.RunUntil([] { return GameManager::Instance() != nullptr; }, 5));
    }

    static bool AdsHaveStarted() { return !Platform::Recorder("ads").Read("InitializeSdk").empty(); }

    static bool RewardedIsLoaded() {
        return GameManager::Instance()->ApplovinController()->RewardedStatus() == AdProcessingStatus::Ready;
    }

    /// What a rewarded ad ends with, shown as production shows it: for real, and to its end.
    AdsResult WatchRewarded() {
        const auto ads = GameManager::Instance()->AdsManager();
        // Switched off so that the result comes from the ad itself and not from the admin's grant.
        ads->AdminGrantRewarded = false;
        auto ad = ads->TryShowRewarded(true, "AfterMission_Bonus");
        // The world has to step the routine, so the result is read only after the wait for
        // IsFinished.
        world.Start(ad.Execute());
        EXPECT_TRUE(world.RunUntil([&] { return ad.IsFinished(); }, 10));
        return ad.Result();
    }

    // Declared before the world, so it is built first and destroyed last, and stands through the
    // world's whole life.
    Backend backend;
    World world;
};

TEST_F(GameStart, WithTheKitSwitchedOffTheAdsStartAtOnceAndPlay) {
    Start();
    ASSERT_TRUE(world.RunUntil(AdsHaveStarted, 20)) << "the ads wait for a user id that a kit that is off never gives";
    EXPECT_TRUE(CorvellKit::CorvellKitStartUp::IsUnavailable());
    ASSERT_TRUE(world.RunUntil(RewardedIsLoaded, 10));
    EXPECT_EQ(WatchRewarded(), AdsResult::Finished);
    EXPECT_THAT(Recorded("ads", "Show", "placement"), testing::ElementsAre("AfterMission_Bonus"));
    // Its revenue goes to the analytics alone: there is no backend to post it to, and no warning that there is none.
    EXPECT_THAT(Recorded("analytics", "ReportAdRevenue", "adUnitId"), testing::ElementsAre("placeholder-rewarded"));
    EXPECT_EQ(world.Logged("Trying to access CorvellKit RestAPI"), 0);
    EXPECT_THAT(Recorded("ads", "SetUserId", "id"), testing::IsEmpty()) << "the kit knows no player";
    EXPECT_THAT(Recorded("analytics", "Activate", "userProfileId"), testing::ElementsAre(""));
}

TEST_F(GameStart, TheAnalyticsStartWithThePlayersIdWhenTheKitHasStoredOne) {
    // Stored before the start and with no backend configured, so the id that the analytics report
    // can only be the stored one.
    CorvellKit::PrefsStorage::SetUserId(Backend::UserId);
    Start();
    ASSERT_TRUE(world.RunUntil(AppMetricaActivator::IsActivated, 20));
    EXPECT_THAT(Recorded("analytics", "Activate", "userProfileId"),
                testing::ElementsAre(std::to_string(Backend::UserId)));
}

TEST_F(GameStart, WhenTheKitsStartUpDiesTheAdsStartWithNoUserId) {
    backend.Configure();
    // The envelope has the same code 0 as a good login but carries no user and no token, so the
    // start-up ends with the error allowed below.
    backend.On("/auth/login", Backend::Envelope(0));
    world.AllowError("gave no token");
    Start();
    ASSERT_TRUE(world.RunUntil(CorvellKit::CorvellKitStartUp::IsUnavailable, 20));
    ASSERT_TRUE(world.RunUntil(AdsHaveStarted, 5));
    EXPECT_THAT(Recorded("ads", "SetUserId", "id"), testing::IsEmpty()) << "the kit knows no player";
    ASSERT_TRUE(world.RunUntil(RewardedIsLoaded, 10));
    EXPECT_EQ(WatchRewarded(), AdsResult::Finished);
}

TEST_F(GameStart, WithABackendTheAdsWaitForTheKitsUserId) {
    backend.Configure();
    // Code 3 fails both the login and the new game, which leaves the kit neither initialized nor
    // given up, and the ads waiting.
    for (const char* path : {"/auth/login", "/auth/new_game"}) backend.On(path, Backend::Envelope(3));
    world.AllowError("Unexpectedly failed to start new game");
    Start();
    world.Run(15);
    EXPECT_FALSE(AdsHaveStarted()) << "the ads have started before the kit knows the player";
    // An ad asked for while the ads still wait fails; it is not queued until they start.
    EXPECT_EQ(WatchRewarded(), AdsResult::Failed);

    const JSONObject user{{"id", Backend::UserId}, {"name", "Gunner"}, {"token", Backend::Token}};
    // Replaces the failing reply while the game runs. The kit reaches initialization without a new
    // Start, so it must ask again by itself, and the wait of 60 s leaves room for that.
    backend.On("/auth/login", Backend::Envelope(0, {{"user", user}, {"sessionUuid", Backend::Session}}));
    ASSERT_TRUE(world.RunUntil(CorvellKit::CorvellKitStartUp::IsInitialized, 60));
    ASSERT_TRUE(world.RunUntil(AdsHaveStarted, 5));
    EXPECT_THAT(Recorded("ads", "SetUserId", "id"), testing::ElementsAre(std::to_string(Backend::UserId)));
    ASSERT_TRUE(world.RunUntil(RewardedIsLoaded, 10));
    EXPECT_EQ(WatchRewarded(), AdsResult::Finished);
    // With a backend the kit has its facade, and the ad's revenue is posted through it.
    ASSERT_TRUE(world.RunUntil([&] { return !backend.Bodies("/ad/track").empty(); }, 5));
    EXPECT_EQ(backend.Bodies("/ad/track").at(0).Get("placement"), JSONValue("AfterMission_Bonus"));
}

}  // namespace
