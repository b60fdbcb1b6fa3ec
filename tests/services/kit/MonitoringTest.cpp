/*
 * Tests the single probes (TCP echo, HTTP endpoint, ping) and the monitor that runs them in
 * batches with settings from the backend. The probe tests start one probe at a time in a World and
 * read its report. The monitor tests go through a whole kit start-up, let simulated time pass and
 * count what reached the backend, then restart to see which settings were stored.
 */
#include "engine/core/Random.h"
#include "engine/net/Network.h"
#include "engine/storage/Preferences.h"
#include "services/kit/core/CorvellKitStartUp.h"
#include "services/kit/infrastructure/Probes.h"
#include "support/Backend.h"

using namespace CorvellKit;
using namespace CorvellKit::Infrastructure::ServiceMonitoring;
using namespace Engine;
using namespace Testing;
using namespace std::chrono_literals;
using Pieces = std::vector<std::string>;

namespace {

struct Probes : testing::Test {
    // Result is read only after the wait, whose limit of 3 exceeds the one second the config
    // grants a probe. A probe that overruns fails the test here.
    ServiceMonitoringReport Run(const Probe& probe) {
        world.Start(probe.Execute());
        EXPECT_TRUE(world.RunUntil([&] { return probe.IsFinished(); }, 3));
        return probe.Result();
    }

    ServiceMonitoringReport Echo(const std::string& endpoint) {
        return Run(PingTcpIp::PingTcpIpPort({endpoint, AddressType::IpPort}, config));
    }

    World world;
    Config config{.MaxTimePerServiceSec = 1};
};

}  // namespace

TEST_F(Probes, TcpVerdictsDoNotDependOnTheProbeBefore) {
    struct Case {
        // The case owns its server, so the same endpoint keeps answering through all the pairs
        // below.
        ScriptedTcpServer server;
        OptionalText error;
    };
    const OptionalText timeout = "Timeout reached";
    // In order: a full echo cut after 3 bytes, which must be joined; an echo with a wrong byte
    // after the 19th; silence; and an echo that stops after 9 bytes, which must count as a timeout
    // and not as a wrong answer.
    const Case cases[] = {
        {ScriptedTcpServer([](auto sent) { return Pieces{sent.substr(0, 3), sent.substr(3)}; }), std::nullopt},
        {ScriptedTcpServer([](auto sent) { return Pieces{sent.substr(0, 19) + "?"}; }), "invalid magic received"},
        {ScriptedTcpServer([](auto) { return Pieces{}; }), timeout},
        {ScriptedTcpServer([](auto sent) { return Pieces{sent.substr(0, 9)}; }), timeout}};

    for (const Case& first : cases) {
        for (const Case& second : cases) {
            // All ordered pairs are tried, a case with itself included: 16 pairs and 32 probes.
            // State left over from the first probe would show in the verdict of the second.
            for (const Case* probed : {&first, &second}) {
                // Probes meant to time out get little patience to keep the test quick; the others
                // get plenty, so that a slow machine does not turn an echo into a timeout.
                Network::SetPatience(probed->error == timeout ? 5ms : 2000ms);
                const auto report = Echo(probed->server.Endpoint());
                EXPECT_EQ(report.error, probed->error);
                // A timed-out probe reports at least the full second of its config, in
                // milliseconds, although the patience set above was only 5 ms.
                EXPECT_EQ(report.ping >= 1000, probed->error == timeout);
            }
        }
    }
}

TEST_F(Probes, RandomTcpBytesAreNeverASuccess) {
    Network::SetPatience(5ms);
    // The lambda keeps its generator and counter between calls, so replies differ yet repeat from
    // run to run. They start with 0 to 4 zero bytes in turn: the first reply with none, the fifth
    // with four, the sixth with none again.
    const ScriptedTcpServer noise([random = RandomSource(3), zeros = 0](auto) mutable {
        std::string bytes(50'000, '\0');
        for (char& byte : bytes | std::views::drop(zeros++ % 5)) byte = static_cast<char>(random.NextBits());
        return Pieces{bytes};
    });
    for (int probe = 0; probe < 15; ++probe) {
        EXPECT_THAT(Echo(noise.Endpoint()).error, testing::AnyOf("invalid magic received", "Timeout reached"));
    }
}

TEST_F(Probes, ABadTcpAddressOrARefusalIsReportedAtOnce) {
    // The temporary server is gone at the end of this statement, which leaves a well-formed
    // endpoint with nobody behind it.
    const std::string closed = ScriptedTcpServer(nullptr).Endpoint();
    for (const std::string& endpoint : Pieces{"127.0.0.1", "host:80", "127.0.0.1:70000", "127.0.0.1:", closed}) {
        const auto report = Echo(endpoint);
        EXPECT_TRUE(report.error) << endpoint;
        // Far below the 1000 that a timeout reports, so the probe did not wait its time out.
        EXPECT_LT(report.ping, 100) << endpoint;
    }
}

TEST_F(Probes, AnEndpointsReplyIsKeptOnlyIfItIsAHealthAnswer) {
    const std::string health = R"({"result": 1, "timeSpent": 2})";
    ScriptedServer server;
    server.On("/health", {health});
    server.On("/other", {R"({"result": 1})"});
    const auto check = [&](const char* path) {
        const auto report = Run(PingImpls::PingEndpoint({server.Url() + path, AddressType::Endpoint}, config));
        return std::tuple(report.code, report.error.has_value(), report.response.value_or("none"));
    };
    EXPECT_EQ(check("/health"), std::tuple(200, false, health));
    // Status 200 is enough for success, but a body without timeSpent is not kept.
    EXPECT_EQ(check("/other"), std::tuple(200, false, "none"));
    EXPECT_EQ(check("/missing"), std::tuple(404, true, "none"));
}

TEST_F(Probes, APingReportsItsTimeOrWhyThereIsNone) {
    // Whether loopback answers depends on the system's allowing pings at all.
    const auto local = Run(PingImpls::PingHost({"localhost", AddressType::HostName}, config));
    EXPECT_EQ(local.name, "localhost");
    // Either outcome passes, but error and ping must agree: a negative ping comes with Timeout,
    // any other with no error.
    EXPECT_EQ(local.error, local.ping < 0 ? OptionalText("Timeout") : std::nullopt);

    Network::SetReachable(false);
    EXPECT_EQ(Run(PingImpls::PingIpAddress({"127.0.0.1", AddressType::Ip}, config)).error, "Timeout");
    const auto unresolved = Run(PingImpls::PingHost({"localhost", AddressType::HostName}, config));
    // A host name fails earlier than an address does, at resolving, and so with another error.
    EXPECT_THAT(*unresolved.error, testing::StartsWith("Unable to resolve hostname "));
    EXPECT_EQ(unresolved.ping, -1);
}

TEST(ServiceMonitor, ChecksTheBackendsServicesInBatchesUntilTheUserStopsIt) {
    Backend backend;
    const ScriptedTcpServer echo([](auto sent) { return Pieces{sent}; });
    // Three services against a queryLimit of 2, so a batch cannot cover them all and the next one
    // has to go on where it stopped.
    const JSONObject app{{"endpoints", Pieces{backend.Url() + "/a", backend.Url() + "/b"}},
                         {"ports", Pieces{echo.Endpoint()}}};
    const JSONObject settings{{"apps", JSONArray{app}}, {"enabled", true},   {"period", 60},
                              {"queryCooldown", 1},     {"queryTimeout", 1}, {"queryLimit", 2}};
    backend.On("/auth/domains", Backend::Envelope(0, {{"config", settings}}));
    World world;
    backend.Configure().ServiceMonitoringConfig = {.LaunchDeadlineSec = 3};
    ASSERT_TRUE(RunKitStartUp(world));
    ServiceMonitor& monitor = CorvellKitStartUp::Instance()->GetServiceMonitor();
    world.Run(2.9f);
    EXPECT_FALSE(monitor.IsRunning());

    // Three batches: at 3 s, 65 s and 127 s.
    world.Run(133);
    monitor.SetDisabledByUser(true);
    world.Run(10);
    std::map<std::string, int> checks;
    for (const JSONObject& body : backend.Bodies("/api/v1/event/monitoring")) {
        for (const JSONValue& report :
             body.GetObject("event")->GetObject("elem")->GetObject("data")->GetArray("elements")) {
            EXPECT_TRUE(report.AsObject().Get("error").IsNull());
            ++checks[report.AsObject().GetString("name")];
        }
    }
    // Three batches of two make six checks. Going round the list gives a and b, then the port and
    // a, then b and the port: two for each service.
    EXPECT_THAT(checks, testing::AllOf(testing::SizeIs(3), testing::Each(testing::Pair(testing::_, 2))));
    // The key holds 1 after SetDisabledByUser(true), so do not read its value the way its name
    // suggests.
    EXPECT_EQ(Preferences::GetInt("serviceMonitoringClientEnabled"), 1);

    world.AllowError("disabled by user");
    monitor.Run();
    EXPECT_FALSE(monitor.IsRunning());

    world.Restart();
    // No start-up has run since the restart, so these settings can only come from storage.
    const Config stored = Storage::CurrentConfig();
    EXPECT_EQ(stored.Services.back().ToString(), echo.Endpoint() + " (IpPort)");
    EXPECT_EQ(stored.CheckIntervalSec, 60);
}

TEST(ServiceMonitor, TheBackendCannotMakeTheKitProbeBackToBack) {
    Backend backend;
    backend.On("/probe", Backend::Envelope(0));
    // The settings that had the kit probe and log about once a frame for as long as it ran.
    const JSONObject app{{"endpoints", Pieces(1'100, backend.Url() + "/probe")}};
    const JSONObject settings{{"apps", JSONArray{app}}, {"enabled", true},   {"period", 0},
                              {"queryCooldown", 0},     {"queryTimeout", 0}, {"queryLimit", 1'100}};
    backend.On("/auth/domains", Backend::Envelope(0, {{"config", settings}}));
    World world;
    backend.Configure().ServiceMonitoringConfig = {.LaunchDeadlineSec = 1};
    ASSERT_TRUE(RunKitStartUp(world));

    // The three zeros are raised to 60, 1 and 1, and the limit of 1,100 is lowered to 30. The list
    // of services itself is not cut.
    const Config config = Storage::CurrentConfig();
    EXPECT_EQ(config.CheckIntervalSec, 60);
    EXPECT_EQ(config.PauseBetweenServicesSec, 1);
    EXPECT_EQ(config.MaxTimePerServiceSec, 1);
    EXPECT_EQ(config.MaxServicesInOneCheck, 30);
    EXPECT_EQ(config.Services.size(), 1'100u);
    EXPECT_EQ(world.Logged("A period of 0 is out of bounds; 60 is taken."), 1);

    // A batch of 30 a second apart, a minute's rest, and the next batch begun.
    world.Run(100);
    const size_t probes = backend.Requests("/probe").size();
    EXPECT_GE(probes, 30u);
    // Of the 100 seconds, 30 go to the first batch and 60 to the rest, which leaves time for about
    // 10 more probes.
    EXPECT_LE(probes, 40u);
    // The second batch is still under way, so only the first has been reported.
    EXPECT_EQ(backend.Bodies("/api/v1/event/monitoring").size(), 1u);

    // Settings stored before they were bounded are bounded when read.
    JSONObject stored = *JSONObject::Parse(Preferences::GetString(Storage::MonitoringPrefKey));
    // One value below its range and one above it: 0 becomes 60 and 100,000 becomes 10.
    stored.Add("CheckIntervalSec", 0);
    stored.Add("MaxTimePerServiceSec", 100'000);
    Preferences::SetString(Storage::MonitoringPrefKey, stored.ToString());
    world.Restart();
    EXPECT_EQ(Storage::CurrentConfig().CheckIntervalSec, 60);
    EXPECT_EQ(Storage::CurrentConfig().MaxTimePerServiceSec, 10);
}

TEST(ServiceMonitor, UnreadableStoredSettingsGiveWayToTheBuiltInOnes) {
    for (const char* stored : {"", "nonsense", "{}", R"({"Services": [3]})"}) {
        World world;
        Preferences::SetString("ServiceCheckerConfig", stored);
        EXPECT_EQ(Storage::CurrentConfig().Services.size(), 20u) << stored;
    }
}
