/*
 * Tests the kit's start-up as a whole: which requests it makes and in what order, what it stores
 * between starts, and how it behaves with a bad configuration or a bad backend. Each test
 * configures a scripted backend first, then places the kit in a World and runs simulated time.
 * Restart stands for a new launch of the game with the stored data kept, so many tests compare one
 * start with the next. The session ping and its schedule are covered too.
 */
#include <fstream>

#include "engine/core/Time.h"
#include "engine/storage/Preferences.h"
#include "platform/Recorder.h"
#include "services/kit/core/CorvellKitStartUp.h"
#include "services/kit/core/PrefsStorage.h"
#include "services/kit/core/SessionPingSchedule.h"
#include "services/kit/core/TenjinController.h"
#include "services/kit/network/CorvellKitEvents.h"
#include "services/kit/network/CorvellRestAPI.h"
#include "support/Backend.h"

using namespace CorvellKit;
using namespace Engine;
using namespace Testing;
using testing::ElementsAre;
namespace fs = std::filesystem;

namespace {

struct KitStartUp : testing::Test {
    // Only places the kit and leaves running the world to the test, for starts that are meant to
    // stall or fail.
    void PlaceKit() { world.Place("{use: managers/corvell-kit}"); }

    void Restart() {
        world.Restart();
        // Otherwise the counts and paths of the next start would include those of the last.
        backend.ForgetRequests();
    }

    // Returns the live configuration, so a test can change it further. It has to be called again
    // after each Restart, before the kit is placed.
    CorvellKitConfig& ConfigureWithAttribution() {
        CorvellKitConfig& config = backend.Configure();
        config.AppsFlyer = {.EnableAppsflyer = true, .AppKey = "key"};
        config.TenjinConfig = {.EnableTenjin = true, .Android_SDKKey = "key"};
        return config;
    }

    // Searches the raw bytes of every file under the data folder, so it finds text stored as it
    // is, whatever the format, but not text stored in an encoded form.
    bool DataFolderHolds(std::string_view text) {
        return std::ranges::any_of(fs::recursive_directory_iterator(world.DataFolder()), [&](const auto& entry) {
            if (!entry.is_regular_file()) return false;
            std::ifstream file(entry.path(), std::ios::binary);
            return std::string(std::istreambuf_iterator<char>(file), {}).find(text) != std::string::npos;
        });
    }

    Backend backend;
    World world;
};

// Counts through Linux's list of the process's open descriptors. The error code overload matters:
// a descriptor may be gone by the time it is examined, and that must count as no socket and not
// throw.
int OpenSockets() {
    return static_cast<int>(std::ranges::count_if(fs::directory_iterator("/proc/self/fd"), [](const auto& entry) {
        std::error_code error;
        return entry.is_socket(error);
    }));
}

}  // namespace

TEST(KitAsShipped, IsUnavailableAtOnceAndStaysSilentAndOffline) {
    World world;
    const int sockets = OpenSockets();
    world.Place("{use: managers/corvell-kit}");
    EXPECT_TRUE(CorvellKitStartUp::IsUnavailable());

    // With the kit unavailable these calls do nothing, whereas before the start of a configured
    // kit they throw.
    CorvellKitEvents::TrackSimpleEvent("level_start");
    CorvellKitEvents::RegisterComplexEvent("tutorial");
    CorvellKitEvents::TrackComplexEvent("tutorial", {1});
    world.Run(2);
    world.App().SetPaused(true);

    EXPECT_FALSE(Scenes::Find<CorvellKitStartUp>());
    EXPECT_FALSE(CorvellKitRestAPI::Exists());
    EXPECT_FALSE(Tenjin::TenjinController::IsStarted());
    EXPECT_EQ(OpenSockets(), sockets);
}

TEST_F(KitStartUp, TheFirstRunInstallsAndLogsInAndTheSecondOnlyLaunches) {
    backend.Configure();
    // The refused login leads on to /auth/new_game, which is why both appear in the paths below.
    backend.On("/auth/login", Backend::Envelope(3));
    ASSERT_TRUE(RunKitStartUp(world));
    EXPECT_THAT(backend.Paths(), ElementsAre("/auth/domains", "/auth/init", "/stats/install", "/auth/login",
                                             "/auth/new_game", "/auth/domains", "/stats/send_attribution_data"));
    // The domains are asked for twice. The second request comes after the login and can name the
    // user.
    EXPECT_EQ(backend.Requests("/auth/domains").back().target, "/auth/domains?userId=7&appId=12");
    const JSONObject install = backend.Bodies("/stats/install").at(0);
    // The member counts catch a field that is lost or added by accident, which checks of single
    // fields would miss.
    EXPECT_EQ(install.size(), 37u);
    EXPECT_EQ(backend.Bodies("/stats/send_attribution_data").at(0).size(), 36u);
    EXPECT_EQ(install.GetString("restore"), "False");
    EXPECT_EQ(install.GetString("utm_medium"), "organic");
    EXPECT_EQ(backend.Bodies("/auth/login").at(0).Get("deviceId"), install.Get("deviceId"));
    // Kept to show that the next start presents itself with the same uuid.
    const JSONValue uuid = backend.Bodies("/auth/init").at(0).Get("uuid");

    Restart();
    backend.Configure();
    ASSERT_TRUE(RunKitStartUp(world));
    // The install is known and the attribution was accepted, so neither is sent again, and the
    // stored token allows a launch in place of a login.
    EXPECT_THAT(backend.Paths(), ElementsAre("/auth/domains", "/auth/init", "/auth/launch", "/auth/domains"));
    EXPECT_EQ(backend.Bodies("/auth/launch").at(0).Get("uuid"), uuid);
    EXPECT_EQ(backend.Requests().back().headers.at("token"), Backend::Token);
    EXPECT_EQ(backend.Requests().back().headers.at("X-Session-Uuid"), Backend::Session);
    EXPECT_EQ(PrefsStorage::InstallId(), Backend::InstallId);
    EXPECT_EQ(PrefsStorage::UserId(), Backend::UserId);

    EXPECT_EQ(world.Logged(Backend::Token), 0);
    EXPECT_FALSE(DataFolderHolds(Backend::Token));
    // Shows that the search does find stored text, without which the check above could pass for
    // the wrong reason.
    EXPECT_TRUE(DataFolderHolds("Gunner"));
}

TEST_F(KitStartUp, ALaunchIsAcceptedUpToStatusZeroAndElseLeadsToALogin) {
    for (const auto [status, logins] : {std::pair{-1, 0u}, {5, 1u}, {401, 1u}}) {
        SCOPED_TRACE(status);
        Restart();
        backend.Configure();
        // Puts a token in plain text where the kit will find it. The kit has to use it for this
        // launch and then remove the key.
        Preferences::SetString("token", "left-in-the-clear");
        backend.On("/auth/launch", Backend::Envelope(status));
        ASSERT_TRUE(RunKitStartUp(world));

        ASSERT_EQ(backend.Requests("/auth/launch").size(), 1u);
        EXPECT_EQ(backend.Requests("/auth/launch")[0].headers.at("token"), "left-in-the-clear");
        EXPECT_FALSE(Preferences::HasKey("token"));
        ASSERT_EQ(backend.Requests("/auth/login").size(), logins);
        // A login follows a refused launch, so it must not carry the refused token.
        if (logins > 0) EXPECT_FALSE(backend.Requests("/auth/login")[0].headers.contains("token"));
    }
}

TEST_F(KitStartUp, Status401CausesOneNewLaunch) {
    backend.Configure();
    ASSERT_TRUE(RunKitStartUp(world));
    // Both events are answered 401, yet they may cause only one launch between them. The first
    // start logs in without a launch, so the one counted below comes from here.
    backend.Once("/api/v1/event/sink", Backend::Envelope(401), 2);
    CorvellKitEvents::TrackSimpleEvent("first");
    CorvellKitEvents::TrackSimpleEvent("second");
    world.Run(1);
    EXPECT_EQ(backend.Requests("/auth/launch").size(), 1u);
}

TEST_F(KitStartUp, AStartUpThatDiesMakesTheKitUnavailable) {
    const std::pair<const char*, std::function<void(CorvellKitConfig&)>> cases[] = {
        {"App ID is not provided", [](auto& config) { config.Server.StatServerConfig.AppId = -1; }},
        {"App Key is not provided", [](auto& config) { config.AppsFlyer.EnableAppsflyer = true; }},
        {"SDK Key is not provided", [](auto& config) { config.TenjinConfig.EnableTenjin = true; }},
        {"gave no token", [&](auto&) { backend.On("/auth/login", Backend::Envelope(0)); }}};
    for (const auto& [error, spoil] : cases) {
        SCOPED_TRACE(error);
        Restart();
        // Changes the configuration after it has been filled in and before the kit is placed and
        // reads it.
        spoil(backend.Configure());
        world.AllowError(error);
        PlaceKit();
        world.Run(0.5f);
        // The kit is not given up at once here, unlike the unconfigured one: half a second in, it
        // still counts as available.
        EXPECT_FALSE(CorvellKitStartUp::IsUnavailable());
        EXPECT_TRUE(world.RunUntil(CorvellKitStartUp::IsUnavailable, 2));
        EXPECT_EQ(world.Logged(error), 1);
    }
}

TEST_F(KitStartUp, ARefusedInstallIsTriedAgainAtTheNextStartAndHoldsBackAttribution) {
    world.AllowError("Install has not been tracked");
    ConfigureWithAttribution();
    // Refuses one install only, so the next start gets the backend's usual answer.
    backend.Once("/stats/install", Backend::Envelope(9));
    ASSERT_TRUE(RunKitStartUp(world));
    EXPECT_EQ(PrefsStorage::InstallId(), PrefsStorage::NoId);
    // Attribution waits for an install id, and there is none yet.
    EXPECT_FALSE(Tenjin::TenjinController::IsStarted());

    Restart();
    ConfigureWithAttribution();
    ASSERT_TRUE(RunKitStartUp(world));
    EXPECT_EQ(PrefsStorage::InstallId(), Backend::InstallId);
    EXPECT_TRUE(Tenjin::TenjinController::IsStarted());
}

TEST_F(KitStartUp, AttributionCostsNoWaitAndIsSentUntilAccepted) {
    world.AllowError("Attribution data have not been sent");
    backend.Once("/stats/send_attribution_data", Backend::Envelope(2));
    // The first send is refused, the second start repeats it and has it accepted, and the third
    // has nothing left to send.
    for (const size_t sends : {1, 1, 0}) {
        Restart();
        ConfigureWithAttribution();
        ASSERT_TRUE(RunKitStartUp(world));
        // The start-up must not wait for the attribution services.
        EXPECT_LT(Time::Now(), 2);
        world.Run(0.1f);

        const auto bodies = backend.Bodies("/stats/send_attribution_data");
        ASSERT_EQ(bodies.size(), sends);
        if (sends > 0) EXPECT_EQ(bodies[0].GetString("af_status"), "Organic");
        // Unlike the data above, this event goes out at each of the three starts.
        const JSONObject event = *backend.Bodies("/api/v1/event/attribution").at(0).GetObject("event");
        EXPECT_NE(event.GetString("analytics_installation_id"), "");
        EXPECT_EQ(event.Get("advertising_id"), "");
        EXPECT_TRUE(event.Get("campaign_id").IsNull());
    }
    EXPECT_EQ(Platform::Recorder("tenjin").Read("SetCustomerUserId").back().GetString("id"), "41");
}

TEST_F(KitStartUp, WaitsForTheGamesConsentAndUserId) {
    backend.Configure().Stat = {.UseExternalUserId = true,
                                .ADIDContestMode = StatConfig::AdvertisingIdContestMode::EXTERNAL};
    PlaceKit();
    // Possible only after placing, which creates the instance, and needed before the install is
    // sent, which carries the group.
    CorvellKitStartUp::Instance()->GetAbGroups().SetGroup(AbGroupsRequestType::StatsInstall, "GROUP_B");
    world.Run(2);
    // A rejection is an answer too and ends the wait for consent, but the install is still held
    // back until the user id is there.
    CorvellKitStartUp::SetExternalAdvertisingIdSharingStatus(CorvellKitStartUp::SharingStatus::Rejected);
    world.Run(1);
    EXPECT_TRUE(backend.Requests("/stats/install").empty());

    CorvellKitStartUp::SetExternalUserId("player-9");
    ASSERT_TRUE(world.RunUntil(CorvellKitStartUp::IsInitialized));
    const JSONObject install = backend.Bodies("/stats/install").at(0);
    EXPECT_EQ(install.GetString("userId"), "player-9");
    EXPECT_EQ(install.GetString("advertising_id_shared"), "False");
    EXPECT_EQ(install.GetString("abGroup"), "GROUP_B");
}

TEST_F(KitStartUp, ChildModeKeepsNoIdentifierOfThePlayer) {
    backend.Configure().Stat.EnableChildMode = true;
    ASSERT_TRUE(RunKitStartUp(world));
    // 40 hexadecimal digits.
    EXPECT_THAT(*PrefsStorage::DeviceId(), testing::MatchesRegex("[0-9a-f]{40}"));
    EXPECT_EQ(PrefsStorage::GoogleId(), std::nullopt);
}

TEST_F(KitStartUp, ASecondKitRemovesItself) {
    backend.Configure();
    PlaceKit();
    // Places another kit beside the one above. One of them has to go, and the start-up must run
    // once and not twice.
    ASSERT_TRUE(RunKitStartUp(world));
    EXPECT_EQ(Scenes::FindAll<CorvellKitStartUp>().size(), 1u);
    EXPECT_EQ(backend.Requests("/auth/init").size(), 1u);
}

TEST_F(KitStartUp, APingAnswered404RestoresTheInstall) {
    world.AllowError("HTTP status 404");
    backend.Configure();
    ASSERT_TRUE(RunKitStartUp(world));
    // A 404 to any other request must not restore the install, so one is provoked before the
    // ping's.
    backend.On("/event", {.status = 404});
    CorvellKitEvents::TrackEvent("other", "{}");
    backend.Once("/auth/live", {.status = 404});
    // The restored install gets another id, by which the change can be recognised below.
    backend.On("/stats/install", Backend::Envelope(0, {{"userId", 42}}));
    // The first ping is due at 10 seconds: nine are too few, and two more take it past that.
    world.Run(9);
    EXPECT_EQ(PrefsStorage::InstallId(), Backend::InstallId);

    world.Run(2);
    EXPECT_EQ(PrefsStorage::InstallId(), 42);
    EXPECT_EQ(backend.Bodies("/stats/install").back().GetString("restore"), "True");
}

TEST_F(KitStartUp, APauseSendsThePingAtOnceAndAgainThroughTheQueue) {
    backend.Configure();
    ASSERT_TRUE(RunKitStartUp(world));
    world.App().SetPaused(true);
    // A few frames are all a paused game may get, so the ping must go out without waiting for the
    // queue.
    world.RunFrames(3);
    ASSERT_EQ(backend.Requests("/auth/live").size(), 1u);

    world.App().SetPaused(false);
    world.Run(1);
    const auto pings = backend.Requests("/auth/live");
    // The queued ping follows once the game runs again. The session header tells them apart: the
    // direct one lacks it.
    ASSERT_EQ(pings.size(), 2u);
    EXPECT_EQ(pings[0].body, R"({"abGroup":"","playtimeTimeout":0})");
    EXPECT_FALSE(pings[0].headers.contains("X-Session-Uuid"));
    EXPECT_TRUE(pings[1].headers.contains("X-Session-Uuid"));
}

TEST(SessionPingSchedule, SlowsFromTenSecondsToAMinute) {
    SessionPingSchedule schedule({});
    std::vector<float> times;
    // Adds up the periods as the pings would come, with Tick marking each as sent before the next
    // period is read. The steps grow from 10 seconds to 20 after 130, 30 after 190, 40 after 250,
    // 50 after 330 and 60 after 430.
    for (float time = schedule.Period(); time < 600; time += schedule.Period()) {
        if (time > 100) times.push_back(time);
        schedule.Tick();
    }
    EXPECT_THAT(times, ElementsAre(110, 120, 130, 150, 170, 190, 220, 250, 290, 330, 380, 430, 490, 550));
}

TEST_F(KitStartUp, HostileRepliesNeitherCrashNorHangIt) {
    using Delivery = ScriptedServer::Delivery;
    // 20,000 empty groups. The closing braces are added where the reply is used.
    std::string manyKeys = R"({"domains": {"0": [])";
    for (int key = 1; key < 20'000; ++key) manyKeys += fmt::format(R"(,"{}":[])", key);

    // Empty, not text, cut off inside the token, wrongly typed, nested 100,000 deep, very large,
    // and two that break at the transport. The line break in sessionUuid matters because that
    // value is sent as a request header.
    const ScriptedServer::Reply replies[] = {
        {""},
        {"<html>\xff\xfe</html>"},
        {R"({"code": {"status": 0}, "user": {"token": "s3cret-t0ken)"},
        {R"({"code": {"status": "ok"}, "userId": [], "sessionUuid": "a\r\nb", "domains": 1, "config": 2})"},
        {std::string(100'000, '[')},
        {manyKeys + "}}"},
        {.body = Backend::Envelope(0).body, .delivery = Delivery::Truncated},
        {.body = std::string(65536, ' '), .delivery = Delivery::Flooding}};
    for (const auto& reply : replies) {
        SCOPED_TRACE(reply.body.substr(0, 40));
        // Makes each round a first start, so that install and login are requested and meet the
        // reply.
        PrefsStorage::ClearAll();
        Restart();
        world.AllowError("");
        backend.Configure();
        // The first of the two domain requests gets a good answer, so the hostile one goes to the
        // request after the login.
        backend.Once("/auth/domains", Backend::Envelope(0));
        for (const char* path : {"/stats/install", "/auth/login", "/auth/domains"}) backend.Once(path, reply);

        EXPECT_TRUE(RunKitStartUp(world));
        EXPECT_NE(PrefsStorage::InstallId(), 0);
        // Nothing of an unusable set may be stored, or it would spoil the next start as well.
        EXPECT_FALSE(Preferences::HasKey("CorvellKit_ServerDomains_Develop"));
    }
    EXPECT_EQ(world.Logged(Backend::Token), 0);
}

TEST_F(KitStartUp, ABackendThatAnswersNonsenseIsAskedLessAndLessOften) {
    const ScriptedServer::Reply replies[] = {
        {"\x01\x02 garbage"},
        {R"({"code": {"status": 0}, "user": {"token": 5, "id": "seven"}})"},
        Backend::Envelope(401),
        {.status = 302, .location = "/auth/login"},
    };
    int failures = 0;
    for (const auto& reply : replies) {
        SCOPED_TRACE(reply.body.substr(0, 40) + reply.location);
        ++failures;
        PrefsStorage::ClearAll();
        Restart();
        world.AllowError("");
        backend.Configure();
        // Far more repeats than the 15 attempts allowed below, so the backend does not recover
        // during the round.
        for (const char* path : {"/auth/login", "/auth/new_game", "/auth/launch"}) backend.Once(path, reply, 1000);
        // The start-up cannot finish here, so the world runs for a fixed time instead of until it
        // is ready.
        PlaceKit();
        world.Run(60);

        const size_t attempts = backend.Requests("/auth/login").size() + backend.Requests("/auth/new_game").size() +
                                backend.Requests("/auth/launch").size();
        // The lower bound shows that the kit keeps trying, the upper one that it spaces its
        // attempts out over the minute.
        EXPECT_GE(attempts, 6u);
        EXPECT_LE(attempts, 15u);
        // The count runs on over the rounds. Each round logs the message once, and the restart at
        // its end adds one line summing up the repeats: 1 after the first round, then 3, 5 and 7.
        EXPECT_EQ(world.Logged("Unexpectedly failed to start new game"), 2 * failures - 1);
        Restart();
        EXPECT_EQ(world.Logged("times more, a while apart"), failures) << "the repeats, counted once";
    }
}
