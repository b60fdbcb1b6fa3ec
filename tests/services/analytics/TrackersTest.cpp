/*
 * Checks the trackers that count ad and shop revenue, retention windows, sessions and time in the
 * game, above all across restarts and with damaged saves. The fixture places the managers with
 * small test settings and then initializes the revenue trackers; Restart moves the clock and does
 * both again. Revenue enters through EarnFromAd or directly through a controller. Results are read
 * from the crash reporter with Marks, from the event log with Events, and from the saved
 * preferences and files.
 */
#include <gmock/gmock.h>

#include "engine/Application.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Preferences.h"
#include "platform/ads/AdMediation.h"
#include "services/analytics/adapters/AppsMetricaImpl.h"
#include "services/analytics/trackers/RevenueAdsController.h"
#include "services/analytics/trackers/RevenueMilestoneController.h"
#include "services/analytics/trackers/RevenueRetentionController.h"
#include "services/analytics/trackers/UpTimeSession.h"
#include "support/Records.h"
#include "support/World.h"

namespace GameCore {
namespace {

using namespace Engine;
using namespace Testing;
using testing::ElementsAre;
using testing::IsEmpty;

namespace fs = std::filesystem;

constexpr double Hour = 3600;

class Trackers : public testing::Test {
protected:
    Trackers() { Start(); }

    // The two steps are separate so that a test can act between them, when the managers exist but
    // the revenue trackers have not loaded their records.
    void Start() {
        Place();
        InitializeTrackers();
    }

    void Place() {
        world.Place("{use: managers/time}");
        world.Place(
            "{use: managers/up-time-session, UpTimeSession: {upTimeSessionConfig: {IntervalsInSeconds: [60, 150, "
            "200]}}}");
        // The milestones are amounts in dollars and the retention windows end at 24, 48 and 72
        // hours. The expected values in the tests below follow from these numbers.
        world.Place(R"(
            use: managers/analytics
            SessionCountTracker: {TimeWhenApplicationNonFocusInSeconds: 30}
            RevenueMilestoneController: {revenuesReportData: [{Key: 1, Value: a}, {Key: 2, Value: b}, {Key: 99.99, Value: c}, {Key: 990, Value: d}]}
            RevenueRetentionController:
              retentionSettings:
                - {DayKey: day1, RetentionHours: 24}
                - {DayKey: day2, RetentionHours: 48}
                - {DayKey: day3, RetentionHours: 72})");
        world.RunFrames(2);
    }

    void InitializeTrackers() {
        RevenueRetentionController::Instance()->Initialize();
        RevenueAdsController::Instance()->Initialize();
        world.Run(2.1f);
    }

    // A restart needs the managers placed and initialized again, which Start does. The recorded
    // events survive it, so later expectations also list the marks from before.
    void Restart(double secondsLater = 0) {
        world.RunFrames();
        world.Restart(secondsLater);
        Start();
    }

    // The clock jumps while the game is out of focus and no frames run in between, so the trackers
    // see the absence as a single gap when focus returns.
    void StayAway(double seconds) {
        world.App().SetFocused(false);
        world.MoveClock(seconds);
        world.App().SetFocused(true);
        world.RunFrames();
    }

    static void EarnFromAd(double revenue) {
        AppsMetricaImpl::ReportAdRevenue("unit", {.Revenue = revenue}, Platform::AdType::Rewarded);
    }

    /// The crash reporter's events whose names begin so, each with its value if it has one.
    static std::vector<std::string> Marks(std::string_view prefix) {
        std::vector<std::string> marks;
        for (const JSONObject& record : Platform::Recorder("crash-reporting").Read("LogEvent")) {
            const std::string name = record.GetString("name");
            const JSONValue value = record.GetObject("parameters")->Get("value");
            // A mark without a value is listed by its name alone, and one with a value as
            // "AdsShowed3 1.5". Whole numbers print without decimals, so 3.0 reads "3".
            if (name.starts_with(prefix))
                marks.push_back(value.IsNull() ? name : fmt::format("{} {}", name, value.AsDouble()));
        }
        return marks;
    }

    static std::vector<std::string> Events(std::string_view prefix) {
        auto events = AnalyticsEvents();
        std::erase_if(events, [&](const std::string& event) { return !event.starts_with(prefix); });
        return events;
    }

    World world;
};

// Twelve ads earn 0.5 each, and those of unknown revenue are ignored, which leaves 12 impressions.
// Every third and fifth ad reports the running sum: 1.5 at the third, 2.5 at the fifth, 3 at the
// sixth. The tenth reports 5 and clears the sum but not the count, so the twelfth is still a
// multiple of three and reports 2 × 0.5 = 1. The restart after the fourth loses nothing.
TEST_F(Trackers, AdsAreCountedAcrossRestartsAndTheTenthResetsTheSum) {
    for (int ad = 1; ad <= 12; ++ad) {
        EarnFromAd(0.5);
        EarnFromAd(Platform::AdInfo::UnknownRevenue);
        if (ad == 4) Restart();
    }
    EXPECT_THAT(Marks("AdsShowed"), ElementsAre("AdsShowed3 1.5", "AdsShowed5 2.5", "AdsShowed3 3", "AdsShowed3 4.5",
                                                "AdsShowed5 5", "AdsShowed10 5", "AdsShowed3 1"));
    EXPECT_EQ(Marks("ad_impression").size(), 12u);
}

TEST_F(Trackers, EachMilestoneIsReportedOnceAndAShortFileKeepsWhatItHas) {
    // Ads and purchases add up to one total: 0.5 + 1.99 = 2.49 passes the milestones at 1 and 2,
    // though the purchase alone would not reach 2. The prices "free" and "nan" add nothing.
    EarnFromAd(0.5);
    for (const char* price : {"free", "nan", "$1.99"})
        RevenueMilestoneController::Instance()->ReportInAppRevenue(price);
    Restart();
    EXPECT_THAT(Marks("fb_revenue_"), ElementsAre("fb_revenue_a", "fb_revenue_b"));

    // Of the three entries only the middle one is usable, so milestone 2 stays reported. Milestone
    // 1 has lost its record, and as the total of 2.49 is still above it, it is reported a second
    // time.
    DataFolder::Write("/Revenue", R"([7, {"MilestoneValue": 2, "IsReported": true}, {"MilestoneValue": "x"}])");
    Restart();
    EXPECT_THAT(Marks("fb_revenue_"), ElementsAre("fb_revenue_a", "fb_revenue_b", "fb_revenue_a"));
}

TEST_F(Trackers, AFileThatCannotBeWrittenIsLoggedOnceAndWrittenWhenItCanBe) {
    // A folder in each file's place takes no file, as a folder that is read-only takes none.
    for (const char* file : {"Revenue", "RetentionRevenue"}) {
        fs::remove(world.DataFolder() / file);
        fs::create_directories(world.DataFolder() / file / "in-the-way");
    }
    world.AllowError("Cannot save");
    // Several saves fail here, but each of the two files logs its failure once, which makes two
    // lines.
    for (int ad = 0; ad < 5; ++ad) EarnFromAd(0.5);
    RevenueMilestoneController::Instance()->ReportInAppRevenue("$1.99");
    EXPECT_EQ(world.Logged("Cannot save"), 2);

    for (const char* file : {"Revenue", "RetentionRevenue"}) fs::remove_all(world.DataFolder() / file);
    // With the folders gone, one more ad is enough to write everything kept in memory meanwhile.
    // The retention file holds 6 × 0.5 = 3, because the 1.99 was given to the milestone controller
    // alone.
    EarnFromAd(0.5);
    EXPECT_NE(DataFolder::Read("Revenue").value_or("").find(R"("MilestoneValue":2,"IsReported":true)"),
              std::string::npos);
    EXPECT_NE(DataFolder::Read("RetentionRevenue").value_or("").find(R"("RevenueValue":3,)"), std::string::npos);
    EXPECT_EQ(world.Logged("Cannot save"), 2);
}

// Reaching a milestone includes being equal to it, and rounding must not leave $99.99 just short
// of 99.99.
TEST_F(Trackers, APriceReachesAMilestoneOfTheSameAmount) {
    RevenueMilestoneController::Instance()->ReportInAppRevenue("$99.99");
    EXPECT_EQ(Marks("fb_revenue_c").size(), 1u);
}

TEST_F(Trackers, InAppRevenueAddsUpInWholeCentsAndAnEarlierSavesDollarsAreCountedOver) {
    // The total is kept as an integer number of cents: 1000 × 99 = 99,000, exactly the milestone
    // of 990 dollars. A sum of fractional dollars could drift and miss it.
    for (int pack = 0; pack < 1000; ++pack) RevenueMilestoneController::Instance()->ReportInAppRevenue("$0.99");
    EXPECT_EQ(Preferences::GetInt("RevenueInApp"), 99'000);
    EXPECT_EQ(Marks("fb_revenue_d").size(), 1u);

    // An earlier save holds dollars as a float, and the start turns 99.98 into 9,998 cents. One
    // more cent makes 9,999 and reaches 99.99. The emptied file has forgotten the earlier report,
    // so the second fb_revenue_c comes from this step.
    Preferences::SetFloat("RevenueInApp", 99.98f);
    DataFolder::Write("/Revenue", "[]");
    Restart();
    EXPECT_EQ(Preferences::GetInt("RevenueInApp"), 9'998);
    RevenueMilestoneController::Instance()->ReportInAppRevenue("$0.01");
    EXPECT_EQ(Preferences::GetInt("RevenueInApp"), 9'999);
    EXPECT_EQ(Marks("fb_revenue_c").size(), 2u);
}

TEST_F(Trackers, ARevenueTotalBelowNothingReadsAsNothingAndIsToldOnce) {
    // Each negative total must count as zero. Had the -50 been kept, three ads worth 1.5 could not
    // have reached milestone 1, and a kept -4 would show in the AdsShowed3 sum.
    Preferences::SetFloat("RevenueAds", -50.0f);
    Preferences::SetFloat("RevenueInApp", -3.0f);
    Preferences::SetFloat("AdRevenueAccumulated", -4.0f);
    Restart();
    EXPECT_EQ(Preferences::GetInt("RevenueInApp"), 0);
    for (int ad = 0; ad < 3; ++ad) EarnFromAd(0.5);
    EXPECT_THAT(Marks("fb_revenue_"), ElementsAre("fb_revenue_a"));
    EXPECT_THAT(Marks("AdsShowed"), ElementsAre("AdsShowed3 1.5"));
    for (const auto [key, stored] : {std::pair{"RevenueAds", -50}, {"RevenueInApp", -3}, {"AdRevenueAccumulated", -4}})
        EXPECT_EQ(world.Logged(fmt::format(R"(The saved "{}" is {}, outside 0 to )", key, stored)), 1) << key;
}

TEST_F(Trackers, AMissedWindowIsReportedLateAndSwallowsNothing) {
    // Both sources fall into the first window: 1.99 + 0.01 = 2. At 23 hours that window is still
    // open, so nothing is reported yet.
    RevenueRetentionController::Instance()->TrackInAppRevenue("$1.99");
    EarnFromAd(0.01);
    Restart(23 * Hour);
    EXPECT_THAT(Marks("fb_day"), IsEmpty());

    // The clock is now at 23 + 26 = 49 hours, past the ends of the first two windows. Day 1 is
    // reported late with its 2, and day 2, during which the game was never opened, with 0.
    Restart(26 * Hour);
    // This 0.25 belongs to the third window, which has ended by hour 73. The 5 earned after that
    // belongs to no window and is not reported.
    EarnFromAd(0.25);
    Restart(24 * Hour);
    EarnFromAd(5);
    EXPECT_THAT(Marks("fb_day"), ElementsAre("fb_day1 2", "fb_day2 0", "fb_day3 0.25"));
    EXPECT_TRUE(RevenueRetentionController::Instance()->IsAllRevenueReported());
}

// The game starts its shop before the trackers: a payment left unfinished by a kill is granted then, and counted in the
// window open at the start, once with its goods.
TEST_F(Trackers, RevenueCountedBeforeTheStartsRecordsAreLoadedJoinsTheirWindow) {
    RevenueRetentionController::Instance()->TrackInAppRevenue("$0.99");
    world.RunFrames();
    // The restart is written out here because the fixture's Restart would load the records before
    // the payment is tracked. The 4.99 arrives between Place and InitializeTrackers and must be
    // added to the saved 0.99, not overwritten by it.
    world.Restart(Hour);
    Place();
    RevenueRetentionController::Instance()->TrackInAppRevenue("$4.99");
    InitializeTrackers();
    EXPECT_NE(DataFolder::Read("RetentionRevenue").value_or("").find(R"("RevenueValue":5.98,)"), std::string::npos);
    Restart(24 * Hour);
    EXPECT_THAT(Marks("fb_day"), ElementsAre("fb_day1 5.98"));
}

TEST_F(Trackers, DamagedSavesStopNoTracker) {
    // None of these values can be read, so each tracker begins afresh: the session count starts at
    // 1 and the first retention window opens at this start. That is why 25 hours later day 1 is
    // reported with the 1 earned here.
    for (const char* key : {"InstallTimeKey", "SessionDay", "LastSessionStart"}) Preferences::SetString(key, "?");
    for (const char* file : {"/Revenue", "/RetentionRevenue"}) DataFolder::Write(file, "[{");
    Restart(Hour);
    EXPECT_EQ(Preferences::GetInt("playsession"), 1);

    EarnFromAd(1);
    Restart(25 * Hour);
    EXPECT_THAT(Marks("fb_"), ElementsAre("fb_revenue_a", "fb_day1 1"));
    EXPECT_EQ(Preferences::GetInt("playsession"), 2);
    for (const char* key : {"InstallTimeKey", "SessionDay", "LastSessionStart"})
        EXPECT_EQ(world.Logged(fmt::format(R"(The saved "{}" holds "?", not)", key)), 1) << key;

    // This text is valid JSON but its day number is out of range. It is refused like unreadable
    // text, and the day count starts again at 1.
    Preferences::SetString("SessionDay", R"({"Day": -2, "SessionStartTime": 0})");
    Restart(Hour);
    EXPECT_EQ(world.Logged(R"(The saved "SessionDay" holds "{"Day": -2)"), 1);
    EXPECT_THAT(Preferences::GetString("SessionDay"), testing::StartsWith(R"({"Day":1,)"));
}

TEST_F(Trackers, StartsCountFiveMinutesApartAndDaysOnceEach) {
    // 200 seconds is less than five minutes, so this start does not count as a new session.
    Restart(200);
    EXPECT_EQ(Preferences::GetInt("playsession"), 1);

    // The number counts days since the install: the start on day 4 comes three days after it and
    // sends ya_retention_d3, while day 5 sends nothing new. The four restarts also bring the
    // session count to 5.
    for (int day = 2; day <= 5; ++day) {
        Restart(24 * Hour);
        EXPECT_EQ(Events("ya_retention").size(), day >= 4 ? 1u : 0u) << day;
    }
    EXPECT_THAT(Marks("fb_playsession"), ElementsAre("fb_playsession_5"));

    // The fifth day passes without a restart; returning to the game is enough to report it.
    StayAway(24 * Hour);
    EXPECT_THAT(Events("ya_retention"), ElementsAre("ya_retention_d3", "ya_retention_d5"));
}

TEST_F(Trackers, TimeInTheGameIsMarkedForTheRunTheInstallAndTheFirstSession) {
    // With 18 minutes already saved, the roughly five minutes run below take the install's total
    // past 20.
    Preferences::SetInt("MinutesInGame", 18);
    // One second away leaves the first session going, so the 160 seconds after it pass the
    // intervals at 60 and 150. Three seconds away end it, so the interval at 200 is never
    // reported, although the run goes on to 160 + 145 = 305 seconds and earns the five-minute
    // mark.
    StayAway(1);
    world.Run(160);
    StayAway(3);
    EXPECT_FALSE(UpTimeSession::Instance());
    world.Run(145);

    EXPECT_THAT(Events("up_time_session"), ElementsAre(R"(up_time_session {"1":""})", R"(up_time_session {"2":""})"));
    EXPECT_THAT(Events("ya_uptime"), ElementsAre("ya_uptime_20"));
    EXPECT_THAT(Marks("fb_uptime"), ElementsAre("fb_uptime_5"));
    EXPECT_THAT(Events("session_count_tracker"), IsEmpty());

    // The session counter tolerates 30 seconds without focus: the absences of 1 and 3 seconds
    // added nothing, and this one of 31 does.
    StayAway(31);
    EXPECT_EQ(Events("session_count_tracker").size(), 1u);
    // The first session is not tracked again after a restart.
    Restart();
    EXPECT_FALSE(UpTimeSession::Instance());
}

}  // namespace
}  // namespace GameCore
