/*
 * Checks how a store's install referrer and the attribution data become fields of the cooked
 * statistics. The referrer tests feed text straight to the parser, or install a store that gives
 * no answer and let simulated time run out. The statistics tests cook the same structure under
 * different inputs and compare fields. Attribution data sits in a shared storage, so the order of
 * Complete and Error decides what the next cooking reads.
 */
#include "platform/InstallReferrer.h"
#include "services/kit/core/AppsFlyerController.h"
#include "services/kit/core/CookStatsDataHelper.h"
#include "services/kit/core/InstallReferrerHelper.h"
#include "support/World.h"

using namespace CorvellKit;
using CookStatsDataHelper::CookStatsData;

TEST(InstallReferrer, IsSplitIntoItsCampaignParameters) {
    using Values = std::map<std::string, std::string>;
    for (const auto& [referrer, values] : {
             // Percent escapes stay as they are, the utm_ prefix goes, and the unknown x is
             // dropped.
             std::pair{"?google_id=abc&utm_term=a%20b&x=1", Values{{"google_id", "abc"}, {"term", "a%20b"}}},
             {"?google_id=a=b&&utm_source=", {{"source", ""}}},
             {"ref=utm_medium=cpc&utm_medium=late", {{"medium", "cpc"}}},
             {"utm_content=utm_content=x", {}},
         }) {
        EXPECT_EQ(InstallReferrerHelper::ParseReferrerString(referrer), values) << referrer;
    }
}

TEST(InstallReferrer, ASilentStoreIsAskedOnceAndEndsTheWaitAtItsTimeout) {
    struct SilentStore : Platform::IInstallReferrer {
        void Request(std::function<void(const Answer&)>) override { ++requests; }
        int requests = 0;
    };
    Testing::World world;
    world.AllowError("Request referrer string is finished by timeout = 2");
    const auto store = std::make_shared<SilentStore>();
    Platform::IInstallReferrer::Install(store);
    EXPECT_THROW(InstallReferrerHelper::GetReferrerString(), std::logic_error);

    // Two waits overlap on purpose: the second must join the first one's request, so the store
    // counts one.
    world.Start(InstallReferrerHelper::WaitForReferralString(2));
    const auto waiting = world.Start(InstallReferrerHelper::WaitForReferralString(2));
    world.Run(1.8f);
    EXPECT_TRUE(waiting.IsRunning());
    // 1.8 s and 0.4 s make 2.2 s, just past the timeout of 2.
    world.Run(0.4f);
    EXPECT_FALSE(waiting.IsRunning());
    EXPECT_EQ(InstallReferrerHelper::GetReferrerString(), std::nullopt);
    EXPECT_EQ(store->requests, 1);
}

TEST(Statistics, ReferrerFieldsAreEmptyWithAReferrerAndAbsentWithout) {
    Testing::World world;
    const auto stats = CookStatsData("?google_id=abc&utm_campaign=spring sale");
    EXPECT_EQ(stats.store_email, "900150983CD24FB0D6963F7D28E17F72");
    EXPECT_EQ(stats.utm_campaign, "spring_sale");
    EXPECT_EQ(stats.utm_source, "");
    EXPECT_EQ(CookStatsData("").utm_source, std::nullopt);
    // The year is not padded to four digits, while the other parts take two.
    EXPECT_EQ(CookStatsDataHelper::CookDateTimeString({987, 3, 7, 9, 5, 2}), "987-03-07 09:05:02");
}

TEST(Statistics, ConversionDataIsMarkedStaleAfterAnError) {
    Testing::World world;
    AF::AppsFlyerDataStorage::Get().Complete(R"({"af_sub3": "three", "af_sub5": 5, "af_prt": "p", "agency": "a"})");
    const auto fresh = CookStatsData({});
    EXPECT_EQ(fresh.af_sub3, "three");
    EXPECT_EQ(fresh.af_sub5, "5");
    // The agency wins over af_prt when both are present.
    EXPECT_EQ(AF::AppsFlyerController::GetInstalledFrom(fresh.af_attribution_response), "a");

    AF::AppsFlyerDataStorage::Get().Error("lost");
    const auto stale = CookStatsData({});
    EXPECT_EQ(stale.af_sub3, "1");
    EXPECT_EQ(stale.af_sub5, "-1");
}
