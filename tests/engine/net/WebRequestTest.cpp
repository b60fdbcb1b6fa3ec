/*
 * Checks how web requests end, using a scripted server that each test runs for itself. A test
 * scripts replies by path where it needs them, sends a request, runs the test world until it
 * completes, and then reads the request or what the server recorded. Requests that get no usable
 * reply are expected to report status 0, while a complete error reply keeps its own status and
 * text.
 */
#include "engine/net/WebRequest.h"

#include "engine/net/Network.h"
#include "support/ScriptedServer.h"
#include "support/World.h"

using namespace Engine;
using namespace std::chrono_literals;
using Delivery = ScriptedServer::Delivery;
using Result = WebRequest::Result;

namespace {

struct WebRequests : testing::Test {
    // If RunUntil gives up, the expectation fails but the request is still returned, so the
    // caller's checks then run on an unfinished one.
    std::shared_ptr<WebRequest> Finish(std::shared_ptr<WebRequest> request) {
        request->Send();
        EXPECT_TRUE(world.RunUntil([&] { return request->IsDone(); }));
        return request;
    }

    // Declared before the world, so it is destroyed after it.
    ScriptedServer server;
    Testing::World world;
};

}  // namespace

TEST_F(WebRequests, EveryOutcomeHasItsResultAndStatus) {
    server.On("/ok", {"fine"});
    server.On("/busy", {"later", 503});
    server.On("/moved", {.status = 302, .location = "/ok"});
    server.On("/escape", {.status = 302, .location = "file:///etc/hostname"});
    server.On("/cut", {.body = "half of this", .delivery = Delivery::Truncated});
    server.On("/flood", {.body = std::string(65536, 'x'), .delivery = Delivery::Flooding});

    struct Case {
        std::string url;
        Result result;
        int status;
        const char* text;
    };
    // The redirect to /ok is followed, so /moved ends with 200 and not 302, whereas a redirect to
    // a file address fails just as that address does when asked for directly.
    for (const auto& [url, result, status, text] : {
             Case{server.Url() + "/ok", Result::Success, 200, "fine"},
             {server.Url() + "/moved", Result::Success, 200, "fine"},
             {server.Url() + "/busy", Result::ProtocolError, 503, "later"},
             {server.Url() + "/cut", Result::ConnectionError, 0, ""},
             {server.Url() + "/flood", Result::DataProcessingError, 0, ""},
             {server.Url() + "/escape", Result::ConnectionError, 0, ""},
             {"file:///etc/hostname", Result::ConnectionError, 0, ""},
             {"not an address", Result::ConnectionError, 0, ""},
             {"", Result::ConnectionError, 0, ""},
         }) {
        SCOPED_TRACE(url);
        const auto request = Finish(WebRequest::Get(url));
        EXPECT_EQ(request->GetResult(), result);
        EXPECT_EQ(request->ResponseCode(), status);
        EXPECT_EQ(request->Text(), text);
        EXPECT_EQ(request->Error().empty(), result == Result::Success);
    }
}

TEST_F(WebRequests, FormsAreEscapedAndHeadersCannotBeForged) {
    const auto request = WebRequest::PostForm(server.Url() + "/form", {{"a b", "1&2=3"}, {"empty", ""}});
    request->SetHeader("Good", "yes");
    // The line break would end this header and start a second one named Forged if the value were
    // sent as it is.
    request->SetHeader("Bad", "x\r\nForged: 1");
    Finish(request);

    const auto seen = server.Requests().at(0);
    EXPECT_EQ(seen.body, "a%20b=1%262%3D3&empty=");
    EXPECT_EQ(seen.headers.at("Good"), "yes");
    EXPECT_FALSE(seen.headers.contains("Forged"));
}

TEST_F(WebRequests, CredentialsDoNotFollowARedirect) {
    ScriptedServer stranger;
    server.On("/moved", {.status = 302, .location = stranger.Url() + "/"});
    const auto request = WebRequest::Get(server.Url() + "/moved");
    request->SetHeader("token", "secret");
    // The redirect leads to another server, so the request stops at the 302 itself and the
    // stranger sees nothing.
    EXPECT_EQ(Finish(request)->ResponseCode(), 302);
    EXPECT_TRUE(stranger.Requests().empty());
}

TEST_F(WebRequests, AHeadlessFrameDeliversItsRequestsInTheOrderSent) {
    server.On("/big", {std::string(900'000, 'x')});
    std::vector<int> order;
    for (const std::string& url : {server.Url() + "/big", std::string("not an address"), server.Url() + "/missing"}) {
        // The handler is added after Send, so even the bad address, which needs no reply, must not
        // complete inside Send. The large reply is sent for first and must still be reported
        // first.
        WebRequest::Get(url)->Send()->OnCompleted.SubscribeStatic(
            [&](const WebRequest& request) { order.push_back(request.ResponseCode()); });
    }
    world.RunFrames();
    EXPECT_EQ(order, (std::vector{200, 0, 404}));
}

TEST_F(WebRequests, AReplyThatNeverEndsHoldsNoFrameAndTimesOutByTheRealClock) {
    Network::SetPatience(0ms);
    server.On("/drip", {.delivery = Delivery::Dripping});
    const auto limited = WebRequest::Get(server.Url() + "/drip");
    limited->SetTimeout(2);
    limited->Send();
    const auto unlimited = WebRequest::Get(server.Url() + "/drip")->Send();

    // The two runs stop at 1.9 and 2.1 seconds, on either side of the 2 second limit.
    world.Run(1.9f);
    EXPECT_FALSE(limited->IsDone());
    world.Run(0.2f);
    EXPECT_EQ(limited->Error(), "Request timeout");

    EXPECT_FALSE(unlimited->IsDone());
    unlimited->Abort();
    EXPECT_EQ(unlimited->GetResult(), Result::ConnectionError);
}

TEST_F(WebRequests, NothingLeavesWhileTheNetworkIsOff) {
    Network::SetReachable(false);
    EXPECT_EQ(Finish(WebRequest::Get(server.Url()))->GetResult(), Result::ConnectionError);
    EXPECT_TRUE(server.Requests().empty());
}
