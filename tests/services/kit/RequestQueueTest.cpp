/*
 * Tests the request queue, the API facade that fills it and the event calls on top, against a
 * scripted backend and without the kit's start-up. Requests go in through the facade or
 * CorvellKitEvents, the World runs simulated time, and the tests then look at what the backend
 * received and at the two counters fed by the queue's events. Separate tests cover the text filter
 * that keeps secrets and unreadable bytes out of the log.
 */
#include "engine/core/Time.h"
#include "engine/net/Network.h"
#include "services/kit/core/PrefsStorage.h"
#include "services/kit/network/CorvellKitEvents.h"
#include "services/kit/network/CorvellRestAPI.h"
#include "services/kit/network/LogText.h"
#include "support/Backend.h"

using namespace CorvellKit;
using namespace CorvellKit::RestAPI;
using namespace Engine;
using namespace Testing;
using testing::ElementsAre;

namespace {

/// The queue, the facade and the event API, without the start-up.
struct RequestQueue : testing::Test {
    // The queue needs the backend's address before anything is sent, and the static event calls
    // need Init with this fixture's api, since they take no queue of their own.
    RequestQueue() {
        backend.Configure();
        queue->SetBaseUrl(backend.Url());
        NetSystem::onRequestError->SubscribeStatic([this] { ++errors; });
        NetSystem::onRequestFailed->SubscribeStatic([this] { ++failures; });
        CorvellKitEvents::Init(api, "1.2");
    }

    /// The `event` members of what has been posted to the event API.
    std::vector<JSONObject> SentEvents(const std::string& kind) {
        world.Run(0.2f);
        std::vector<JSONObject> events;
        for (const JSONObject& body : backend.Bodies("/api/v1/event/" + kind))
            events.push_back(*body.GetObject("event"));
        return events;
    }

    // Declared before world and so destroyed after it: the backend is still there while the world
    // is torn down.
    Backend backend;
    World world;
    Ref<NetSystem> queue = world.Make<NetSystem>();
    std::shared_ptr<CorvellRestAPI> api = std::make_shared<CorvellRestAPI>(queue, "1.2", "0.6.71");
    // Counts failed attempts, so one request can add three.
    int errors = 0;
    // Counts requests the queue gave up on, once for each.
    int failures = 0;
};

using KitEvents = RequestQueue;

}  // namespace

TEST_F(RequestQueue, AMandatoryRequestIsSentThreeTimesAndThenSuspendsTheQueue) {
    world.AllowError("HTTP status 503");
    // Four failures for three attempts: the last one is left for the first attempt after
    // ContinueProcessing, which shows that the request then gets new tries.
    backend.Once("/auth/launch", {.status = 503}, 4);
    const auto launch = api->Launch({});
    const auto waiting = world.Start(launch->WaitForResponse());
    api->CheckPayment();
    world.Run(20);
    // The payment check behind the launch must not overtake it, so it does not appear here.
    EXPECT_THAT(backend.Paths(), ElementsAre("/auth/launch", "/auth/launch", "/auth/launch"));
    EXPECT_EQ(errors, 3);
    EXPECT_EQ(failures, 1);
    EXPECT_FALSE(queue->IsProcessing());
    // The request is suspended and not abandoned, so whoever waits for it goes on waiting.
    EXPECT_TRUE(waiting.IsRunning());

    backend.ForgetRequests();
    queue->ContinueProcessing();
    world.Run(2);
    EXPECT_THAT(backend.Paths(), ElementsAre("/auth/launch", "/auth/launch", "/pay/check_payment"));
    EXPECT_TRUE(launch->IsSuccess());
    EXPECT_FALSE(waiting.IsRunning());
}

TEST_F(RequestQueue, AnAnswerWithoutAnEnvelopeCompletesTheRequestButIsNoSuccess) {
    world.AllowError("HTTP status 404");
    world.AllowError("NetSystem can not parse JSON");
    // An error status with a good envelope, an empty body, plain text, and JSON without an
    // envelope. None of them is retried, unlike a 5xx status.
    for (const ScriptedServer::Reply& reply :
         {ScriptedServer::Reply{Backend::Envelope(0).body, 404}, {""}, {"plain words"}, {"{}"}}) {
        SCOPED_TRACE(reply.body);
        backend.ForgetRequests();
        backend.On("/auth/launch", reply);
        const auto launch = api->Launch({});
        world.Run(4);
        EXPECT_EQ(backend.Requests().size(), 1u);
        EXPECT_TRUE(launch->IsComplete());
        EXPECT_FALSE(launch->Error);
        EXPECT_FALSE(launch->IsSuccess());
    }
    EXPECT_EQ(failures, 0);
}

TEST_F(RequestQueue, RefusedAndDroppedRequestsEndTheirWaitsIncomplete) {
    world.AllowError("HTTP status 500");
    world.AllowError("Дублирование запроса по тэгу live");
    backend.On("/auth/live", {.status = 500});
    const auto dropped = api->NotifySessionInProgress({});
    // The first request with this tag is still queued, so the queue refuses this second one and
    // logs the duplicate.
    const auto refused = api->NotifySessionInProgress({});
    const auto independent = std::make_shared<AuthLiveRequest>(AuthLiveData());
    // Sent outside the queue, so the tag does not get in its way.
    queue->SingleRequest(independent);
    const auto behind = api->Launch({});
    world.Run(4);

    for (const auto& request : {dropped, refused, independent}) {
        // A wait begun after the request has ended must return at once, or callers that come late
        // would hang.
        EXPECT_FALSE(world.Start(request->WaitForResponse()).IsRunning());
        EXPECT_FALSE(request->IsComplete());
    }
    // Three attempts each for dropped and independent, none for refused.
    EXPECT_EQ(backend.Requests("/auth/live").size(), 6u);
    // Unlike a launch, a live request that has used up its tries is dropped and the queue moves
    // on.
    EXPECT_TRUE(behind->IsSuccess());
}

TEST_F(RequestQueue, Status402SuspendsTheQueueAndTellsTheGame) {
    // Here 402 is the status inside the envelope. It suspends the queue after a single attempt,
    // and the launch stays at the head to be sent again.
    backend.Once("/auth/launch", Backend::Envelope(402));
    const auto launch = api->Launch({});
    api->CheckPayment();
    world.Run(5);
    EXPECT_FALSE(launch->IsComplete());
    EXPECT_EQ(failures, 1);

    queue->ContinueProcessing();
    world.Run(1);
    EXPECT_THAT(backend.Paths(), ElementsAre("/auth/launch", "/auth/launch", "/pay/check_payment"));
    EXPECT_TRUE(launch->IsSuccess());
}

TEST_F(RequestQueue, AReplyThatNeverEndsTimesOutLaterForAPayment) {
    world.AllowError("Request timeout");
    Network::SetPatience({});
    // The reply keeps coming without an end, so a limit on the whole request has to stop it; a
    // limit on silence would not.
    backend.On("", {.delivery = ScriptedServer::Delivery::Dripping});
    api->Init({});
    api->CheckPayment();

    ASSERT_TRUE(world.RunUntil([&] { return errors == 1; }));
    EXPECT_NEAR(Time::Now(), 5, 0.1);
    // Init has used its third attempt, so the payment request is next and its time is measured
    // from here.
    ASSERT_TRUE(world.RunUntil([&] { return failures == 1; }));
    const float paymentSent = Time::Now();
    // Three errors belong to Init; the fourth is the payment's first timeout, after 15 seconds
    // where Init had 5.
    ASSERT_TRUE(world.RunUntil([&] { return errors == 4; }));
    EXPECT_NEAR(Time::Now() - paymentSent, 15, 0.1);
}

TEST_F(RequestQueue, PaymentRequestsAreEscapedReadAndKeptOutOfTheLog) {
    backend.On("/pay/products", {R"({"code": {"status": 0}, "products": [{"name": "gold", "price": 99}]})"});
    backend.On("/pay/check_payment", {R"({"status": "Processed", "payResult": {"success": true}})"});
    const auto products = api->GetProducts();
    const auto check = api->CheckPayment();
    // Unescaped, the ampersand would begin a second market parameter and the # would cut off the
    // rest of the query.
    api->GetProduct("a&market=b #");
    api->CreatePayment("gold", "secret-1");
    CorvellKitEvents::TrackExternalPaymentEvent("gold", R"({"id": "secret-2"})", "RUB", {}, 0.99, "secret-3");
    world.Run(1);
    // CreatePayment posts to the same path. Running the world in between fixes the order: body 0
    // is that call's and body 1 is this one's.
    api->GetPaymentUrl("gold", "secret-4@example.com");
    world.Run(1);

    EXPECT_EQ(products->GetResponse()->products.at(0).price, 99);
    EXPECT_EQ(check->GetResponse()->Status(), Yoomoney::PaymentStatus::Processed);
    EXPECT_TRUE(check->GetResponse()->payResult.success);
    const auto product = backend.Requests("/pay/product").at(0);
    EXPECT_EQ(product.method, "GET");
    EXPECT_EQ(product.target, "/pay/product?market=yoomoney&productId=a%26market%3Db%20%23");
    EXPECT_EQ(backend.Requests("/pay/paymentUrl").at(0).headers.at("Content-Type"), "application/json");
    EXPECT_EQ(backend.Bodies("/pay/paymentUrl").at(0).GetString("paymentToken"), "secret-1");
    EXPECT_EQ(backend.Bodies("/pay/paymentUrl").at(1).GetString("userMail"), "secret-4@example.com");
    EXPECT_EQ(backend.Bodies("/external/pay/google").at(0).GetString("sig"), "secret-3");
    // The shared prefix covers all four values at once, including the one nested in the purchase
    // JSON and the mail address.
    EXPECT_EQ(world.Logged("secret-"), 0);
}

TEST(KitLog, SecretsAreLeftOutOfAnyText) {
    // Each pair is a body and its logged form. Covered are escaped quotes and backslashes inside a
    // value, numbers, bodies cut off in or before the value, and "token" as a plain array element,
    // which is no key and stays. A payment address loses only its query or fragment, and a
    // question mark under another key is left alone.
    for (const auto& [body, logged] : {
             std::pair{R"({"token" : "a\"b", "id": 1})", R"({"token" : "", "id": 1})"},
             {R"([{"token":12},{"sig":"x\\"},"token"])", R"([{"token":""},{"sig":""},"token"])"},
             {R"({"token":"cut off)", R"({"token":"")"},
             {R"({"token":)", R"({"token":"")"},
             {R"({"sessionUuid": "9f1c-77", "user": 3})", R"({"sessionUuid": "", "user": 3})"},
             {R"({"paymentUrl": "https://pay.example/c?order=1&k=s", "code": {"status": 0}})",
              R"({"paymentUrl": "https://pay.example/c", "code": {"status": 0}})"},
             {R"({"paymentUrl":"https://pay.example/c#k=s","n":1})", R"({"paymentUrl":"https://pay.example/c","n":1})"},
             {R"({"paymentUrl":"https://pay.example/c?cut off)", R"({"paymentUrl":"https://pay.example/c)"},
             {R"({"paymentUrl":"none", "next": "a?b"})", R"({"paymentUrl":"none", "next": "a?b"})"},
         }) {
        EXPECT_EQ(ForLog(body), logged);
    }
}

TEST(KitLog, OnlyReadableTextIsLoggedAndOnlyItsStart) {
    // The length is given because the literal contains a zero byte, at which the string would
    // otherwise end after 4 bytes instead of 6.
    const std::string binary = std::string("PNG\x89\x00\x01", 6) + std::string(5000, '\x02');
    EXPECT_EQ(ForLog(binary), "(5006 bytes that are not text)");
    EXPECT_EQ(ForLog("\xff\xfe{}"), "(4 bytes that are not text)");
    const std::string long_ = "{\"name\": \"" + std::string(1000, 'a') + "\"}";
    // The text has 1,012 bytes, of which the first 300 are kept.
    EXPECT_EQ(ForLog(long_), long_.substr(0, 300) + "...");
    // Cyrillic letters are two bytes: the cut falls before the one it would split.
    const std::string russian = "x" + [] {
        std::string letters;
        for (int i = 0; i < 200; ++i) letters += "ё";
        return letters;
    }();
    // One byte and 149 letters make 299; the next letter would take bytes 300 and 301.
    EXPECT_EQ(ForLog(russian), russian.substr(0, 299) + "...");
    EXPECT_EQ(ForLog("line one\r\n\tline two"), "line one\r\n\tline two");
}

TEST_F(KitEvents, QueuedWhileTheBackendIsDownTheyArriveInOrder) {
    world.AllowError("ConnectionError");
    backend.Stop();
    for (const char* name : {"first", "second", "third"}) {
        CorvellKitEvents::TrackSimpleEvent(name);
        // Time passes after each event, so the later ones are queued while the earlier one is
        // already failing.
        world.Run(2);
    }
    backend.Start();
    queue->ContinueProcessing();

    std::vector<std::string> names;
    for (const JSONObject& event : SentEvents("sink")) names.push_back(event.GetString("type"));
    EXPECT_THAT(names, ElementsAre("first", "second", "third"));
}

TEST_F(KitEvents, SimpleEventsTellNullFromEmptyAndNameTheirUser) {
    PrefsStorage::SetUserId(7);
    CorvellKitEvents::TrackSimpleEvent("bare");
    CorvellKitEvents::TrackSimpleEvent("full", JSONObject{{"level", 1}}, "", std::vector<std::string>{"t"}, "GROUP_A");

    const auto events = SentEvents("sink");
    // What the call leaves out becomes null, except data, which becomes an empty string.
    EXPECT_EQ(events.at(0).ToString(),
              R"({"type":"bare","description":null,"data":"","categories":null,"tags":null,"abGroup":null})");
    // The empty description was passed explicitly and so must stay an empty string and not become
    // null.
    EXPECT_EQ(
        events.at(1).ToString(),
        R"({"type":"full","description":"","data":{"level":1},"categories":[],"tags":["t"],"abGroup":"GROUP_A"})");
    const JSONObject body = backend.Bodies("/api/v1/event/sink").at(0);
    EXPECT_EQ(body.GetObject("user")->GetString("id"), "7");
    EXPECT_EQ(body.GetObject("source")->GetString("appVersion"), "1.2");
}

TEST_F(KitEvents, TooManyOrTooLongTagsRefuseTheEvent) {
    world.AllowError("Tags validation error!");
    using Tags = std::vector<std::string>;
    // 32 letters in 64 bytes. Ten such tags pass, so the length limit does not count bytes. The
    // last case has 32 characters as well but is refused: its emoji takes two UTF-16 units, which
    // makes 33.
    const std::string cyrillic = "абвгдежзийклмнопрстуфхцчшщъыьэюя";
    for (const auto& [tags, isSent] : {std::pair{Tags(10, cyrillic), true},
                                       {Tags(11, "a"), false},
                                       {Tags{cyrillic + "a"}, false},
                                       {Tags{std::string(31, 'a') + "\U0001F4A5"}, false}}) {
        backend.ForgetRequests();
        CorvellKitEvents::TrackSimpleEvent("tagged", "", {}, tags);
        EXPECT_EQ(SentEvents("sink").size(), isSent ? 1u : 0u) << tags[0];
    }
}

TEST_F(KitEvents, AFunnelStepIsAChainAndNeedsItsRegistration) {
    world.AllowError("Complex event");
    // Refused, as the funnel is not registered yet. The call with no steps below is refused too,
    // which leaves one event.
    CorvellKitEvents::TrackComplexEvent("tutorial", {1});
    CorvellKitEvents::RegisterComplexEvent("tutorial", "", {}, "GROUP_A");
    // A second registration changes nothing: the event below still carries GROUP_A and a null
    // description.
    CorvellKitEvents::RegisterComplexEvent("tutorial", "ignored");
    CorvellKitEvents::TrackComplexEvent("tutorial", {});
    CorvellKitEvents::TrackComplexEvent("tutorial", {3, 5}, "aim");

    const auto events = SentEvents("funnel");
    ASSERT_EQ(events.size(), 1u);
    // The steps 3 and 5 become nested elements, and only the innermost carries the time,
    // description and data. The exact time can be compared because the World controls the clock.
    EXPECT_EQ(events[0].ToString(),
              R"({"type":"tutorial","description":null,"tags":null,"abGroup":"GROUP_A","elem":{"step":3,"elem":)"
              R"({"step":5,"elem":null,"happened":1893499200000,"description":"aim","data":null}}})");
}

TEST_F(KitEvents, BalancesHaveACooldownAndTheirChangesNone) {
    EXPECT_TRUE(CorvellKitEvents::TrackBalanceEvent(1));
    // 29 minutes are too few. The further minute below completes the 30 counted from the first
    // balance, so neither the refused call nor the balance change has restarted the cooldown.
    world.MoveClock(29 * 60);
    EXPECT_FALSE(CorvellKitEvents::TrackBalanceEvent(2));
    CorvellKitEvents::TrackBalanceChangeEvent(Events::BalanceChangeEventType::Income, 5);
    world.MoveClock(60);
    EXPECT_TRUE(CorvellKitEvents::TrackBalanceEvent(3));
    CorvellKitEvents::ResetTrackBalanceEventCooldown();
    EXPECT_TRUE(CorvellKitEvents::TrackBalanceEvent(4));

    // Balances 1, 3 and 4; the refused 2 was not sent.
    EXPECT_EQ(SentEvents("balance").size(), 3u);
    EXPECT_EQ(SentEvents("balanceChange").at(0).GetString("type"), "Income");
}

TEST_F(KitEvents, AMonitoringReportAndAnAttributionDoNotShutEachOtherOut) {
    CorvellKitEvents::TrackServiceMonitoring({{}, "monitoring"});
    // Queued before the report has been sent, so a tag common to both would get this one refused
    // as a duplicate.
    CorvellKitEvents::TrackTenjinAttribution({});
    EXPECT_EQ(SentEvents("monitoring").size(), 1u);
    EXPECT_EQ(SentEvents("attribution").size(), 1u);
}

TEST_F(KitEvents, AGenericEventsNameCannotBreakItsJson) {
    CorvellKitEvents::TrackEvent(R"(a" : 1, "b)", JSONObject{{"x", 2}});
    world.Run(0.2f);
    // The event member is a string holding JSON. With the quotes of the name unescaped, it would
    // parse as two members, a and b.
    EXPECT_EQ(backend.Bodies("/event").at(0).GetString("event"), R"({ "a\" : 1, \"b" : {"x":2} })");
}

TEST_F(KitEvents, BeforeTheStartOfAConfiguredKitTheyThrow) {
    // Undoes the Init of the fixture's constructor.
    CorvellKitEvents::Init(nullptr, "");
    EXPECT_THROW(CorvellKitEvents::TrackSimpleEvent("early"), CorvellKitEvents::NotInitializedError);
    EXPECT_THROW(CorvellKitEvents::TrackBalanceEvent(1), CorvellKitEvents::NotInitializedError);
    // Asking about the cooldown must work without an api, unlike tracking.
    EXPECT_TRUE(CorvellKitEvents::HasTrackBalanceEventCooldownPassed());
}
