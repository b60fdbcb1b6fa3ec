/*
 * Runs the game's shop against a scripted payment backend and checks that a rouble payment is
 * granted once, or stays remembered while its outcome is unknown. StartGame brings up the rules,
 * the kit and the shop; StartBuying begins a purchase, Checkout finds its page, and Finish runs
 * the world until the task ends. The remembered product key in the preferences ties the tests
 * together, because it outlives world.Restart and the next start asks the backend about it. The
 * backend keeps its standing answer across restarts too, so a test sets the answer before the
 * start or purchase that is to meet it. Gold is compared as a difference from a balance read
 * earlier in the test.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/canvas/Visibility.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Scenes.h"
#include "engine/storage/Preferences.h"
#include "game/campaign/CampaignManager.h"
#include "game/profile/Player.h"
#include "platform/Deferred.h"
#include "platform/payments/NativePlugins.h"
#include "platform/payments/TestCheckoutView.h"
#include "services/kit/network/NetSystem.h"
#include "shop/ShopInitialization.h"
#include "shop/controllers/StarterPackPurchaseController.h"
#include "shop/items/IShopItem_Cannon.h"
#include "shop/purchases/TransactionResults.h"
#include "shop/purchasing/yoomoney/Purchasing_Yoomoney.h"
#include "shop/purchasing/yoomoney/YoomoneyCheckout.h"
#include "shop/purchasing/yoomoney/YoomoneyConfig.h"
#include "support/PayBackend.h"
#include "support/Records.h"
#include "support/SavingFails.h"
#include "support/Shop.h"

namespace Testing {
namespace {

using namespace Template::Purchasing;
using namespace Template::Purchasing::Yoomoney;
using namespace Vuroza::Shop;
using Check = PayBackend::Check;
using GameCore::ResourceType;
using Template::Shop::Impl::ShopItemPrices::ShopItemPrice_IAP;
using Force = ShopInitializationData::AdminForcePurchasing;
using TestMode = ShopTransactionImpl_Cannon::PurchasingTestMode;

// The catalogue StartGame writes unless told otherwise. Its RUB currency makes a shop without an
// admin setting use the rouble back-end, while the USD of DollarStore leaves it with the store.
constexpr const char* RoubleStore = R"(type: StoreCatalogue
products:
  - {id: ironhowl.gold.item01, title: Store/Gold100, price: 89, priceText: "89 ₽", currency: RUB}
  - {id: ironhowl.gold.item02, title: Store/Gold500, price: 399, priceText: "399 ₽", currency: RUB}
  - {id: ironhowl.gold.item03, title: Store/Gold1200, price: 749, priceText: "749 ₽", currency: RUB}
  - {id: ironhowl.cannonbuy.tutorial.off50, title: Store/StartCannon, price: 149, priceText: "149 ₽", currency: RUB,
     consumable: false})";
constexpr const char* DollarStore = R"(type: StoreCatalogue
products:
  - {id: ironhowl.gold.item02, title: Store/Gold500, price: 4.99, priceText: "$4.99", currency: USD})";

// The rouble back-end's keys are the store's ids with ".yoo" added. The same goods thus have two
// keys, and a test has to use the one that fits the back-end in use.
constexpr const char* Gold500 = "ironhowl.gold.item02.yoo";
constexpr const char* Gold1200 = "ironhowl.gold.item03.yoo";
constexpr const char* Week = "ironhowl.premium.week.yoo";

// Names the kind of result as text, so that a failed comparison prints it. A null result, or one
// of another type, gives "none".
std::string KindOf(const std::shared_ptr<const IPurchaseResult>& result) {
    if (std::dynamic_pointer_cast<const PurchaseSuccessful>(result)) return "PurchaseSuccessful";
    if (std::dynamic_pointer_cast<const PurchaseFailed>(result)) return "PurchaseFailed";
    if (std::dynamic_pointer_cast<const UserCancelledPurchase>(result)) return "UserCancelledPurchase";
    return "none";
}

// Null for a missing result as well as for one that is not a store payment.
// KindOf(PaymentOf(Finish(task))) therefore reads "none" after a timeout instead of crashing.
std::shared_ptr<const IPurchaseResult> PaymentOf(const Template::Shop::TransactionResultPtr& result) {
    const auto iap = std::dynamic_pointer_cast<const TransactionResult_IAP>(result);
    return iap ? iap->IapResult : nullptr;
}

// The remembered payment as the running game sees it, empty when none is awaited. Tests that ask
// what a kill would leave behind read the same key through world.OnDisk instead.
std::string WaitProduct() { return Engine::Preferences::GetString(Purchasing_Yoomoney::WaitProductPrefsKey, ""); }

/// The game against a payment backend on loopback, with purchases paid as in production.
class RoublePayments : public ::testing::Test {
protected:
    /// Starts, or after `world.Restart` starts again, the rules, the kit and the shop, and waits for the rouble
    /// back-end's catalogue and for the restore of an awaited payment.
    void StartGame(const char* storeCatalogue = RoubleStore) {
        // What the kit says of a backend that fails, and what a checkout says of a payment that fails.
        for (const char* expected :
             {"/pay/check_payment error", "Дублирование запроса", "NetSystem can not parse JSON",
              "Failed to get payment URL", "Received callback from YooKassa", "Cannot start YooKassa"}) {
            world.AllowError(expected);
        }
        FixBalance(world);
        // The store's catalogue and the backend's settings are put in place before the kit and the
        // shop start, since this start has to run with them.
        world.WriteContent("configs/billing/StoreCatalogue.yaml", storeCatalogue);
        backend.ConfigurePayments();
        StartRules(world);
        ASSERT_TRUE(RunKitStartUp(world));
        // The count is taken before the shop starts, and the wait below asks for a higher one. A
        // line logged by an earlier start cannot pass for this one.
        const int restores = world.Logged("TEST RestoreProductId = ");
        ASSERT_TRUE(StartShop(world));
        ShopTest::Production();
        // A shop that sells through the store does not use the rouble back-end whose restore is
        // awaited below, so a test of the store leaves here.
        if (!ShopTest::Controller().IsUsingYoomoney()) return;
        // The restore may ask the backend several times, or wait on one that does not answer,
        // before it logs its end. This is why the limit is so much wider than those of the
        // purchases.
        ASSERT_TRUE(world.RunUntil([&] { return world.Logged("TEST RestoreProductId = ") > restores; }, 300));
        world.RunFrames(2);
    }

    static Engine::Ref<Purchasing_Yoomoney> Backend() { return ShopTest::Controller().Yoomoney(); }

    // Only starts the purchase. It moves on when the world runs frames, which Checkout, Finish and
    // the tests' own RunUntil calls do, so a test can change the backend's answers in between.
    Template::Tools::Task<Template::Shop::TransactionResultPtr> StartBuying(const std::string& key) {
        auto task = ShopTest::TheShop().StartTransaction(ShopTest::Item(key), nullptr);
        world.Start(task.Execute());
        return task;
    }

    /// The test checkout, once it has fetched its page.
    Engine::Ref<Platform::TestCheckoutView> Checkout() {
        Engine::Ref<Platform::TestCheckoutView> view;
        // The view can exist before it is ready, so finding it is not enough: the wait goes on
        // until it can be paid on. After a timeout the returned reference may be null, and tests
        // that go on to depend on the page assert it first.
        const bool shown = world.RunUntil(
            [&] {
                view = Engine::Scenes::Find<Platform::TestCheckoutView>();
                return view && view->CanPay();
            },
            10);
        EXPECT_TRUE(shown) << "no test checkout with Pay";
        return view;
    }

    Template::Shop::TransactionResultPtr Finish(const Template::Tools::Task<Template::Shop::TransactionResultPtr>& task,
                                                float realSeconds = 30) {
        // A purchase that does not end in time is recorded as a failure and returned as null, so
        // the caller's later checks still run. Tests whose checks drag on pass a longer limit than
        // the default.
        EXPECT_TRUE(world.RunUntil([&] { return task.IsFinished(); }, realSeconds));
        return task.IsFinished() ? task.Result() : nullptr;
    }

    /// Buys the 500 gold and closes its checkout while the backend calls the payment pending: it stays remembered.
    void CloseACheckoutWhileItsPaymentIsPending() {
        // The pending answer stays in force after this helper returns. A test that wants the
        // payment settled later must set another one.
        backend.SetStandingCheck(Check::Pending);
        const auto closed = StartBuying(Gold500);
        Checkout()->Cancel();
        EXPECT_EQ(KindOf(PaymentOf(Finish(closed))), "UserCancelledPurchase");
        ASSERT_TRUE(Purchasing_Yoomoney::IsClosedCheckout());
    }

    /// Buys the item (the 500 gold) and pays it while the backend calls the payment pending until the purchase gives
    /// up: it stays remembered.
    void LeaveAPaymentAwaited(const char* key = Gold500) {
        (void)StartBuying(key);
        Checkout()->Pay();
        // The task was dropped, so the end of the purchase is seen from the back-end's list of
        // running transactions becoming empty.
        ASSERT_TRUE(world.RunUntil([&] { return Backend()->RunningTransactions().List().empty(); }, 60));
        ASSERT_EQ(WaitProduct(), key);
    }

    // Declared before the world and so destroyed after it: the backend is still there while the
    // game that talks to it shuts down.
    PayBackend backend;
    World world;
};

TEST_F(RoublePayments, TheStoresCurrencyOrTheAdminSettingChoosesTheBackEnd) {
    struct Case {
        const char* store;
        Force force;
        bool rouble;
    };
    // Without a forced choice the store's currency decides, RUB for the rouble back-end and USD
    // for the store. A forced one wins over the currency in both directions.
    for (const auto [store, force, rouble] : {Case{RoubleStore, Force::DontForce, true},
                                              {RoubleStore, Force::Google, false},
                                              {DollarStore, Force::Yoomoney, true},
                                              {DollarStore, Force::DontForce, false}}) {
        SCOPED_TRACE(fmt::format("{} forced {}", store == RoubleStore ? "RUB" : "USD", force));
        world.Restart();
        // Each case starts from empty preferences, so nothing an earlier case saved reaches it.
        // The admin choice is set before StartGame, whose own wait already depends on which
        // back-end is in use.
        Engine::Preferences::DeleteAll();
        ShopInitializationData::SetAdminPurchasing(force);
        StartGame(store);
        EXPECT_EQ(ShopTest::Controller().IsUsingYoomoney(), rouble);
        // The rouble back-end sells nothing for good, and would throw if asked.
        if (rouble) EXPECT_FALSE(ShopTest::Controller().IsStartCannonRequireRestore());
        const auto item =
            std::dynamic_pointer_cast<IShopItem_Cannon>(ShopTest::Item(rouble ? Gold500 : "ironhowl.gold.item02"));
        ASSERT_TRUE(item);
        const auto price = std::dynamic_pointer_cast<ShopItemPrice_IAP>(item->Price());
        // The price tells which catalogue the item came from. Under the rouble back-end the 500
        // gold cost 149, although the store's rouble catalogue says 399. With the store forced on
        // the same catalogue the 399 shows, and the dollar store shows its own $4.99.
        EXPECT_EQ(price->PriceLocalized(),
                  rouble ? "149 \u20BD RUB" : (store == RoubleStore ? "399 ₽ RUB" : "$4.99 USD"));
    }
}

TEST_F(RoublePayments, TheCheckAnswersEndThePurchaseAndKeepAnUnsettledPayment) {
    struct Case {
        const char* name;
        // The answers to the checks in order, each with the number of times it is given. An empty
        // script leaves every check to the backend's standing answer, which is pending here.
        std::vector<std::pair<Check, int>> script;
        const char* outcome;
        bool kept;  ///< the payment is still awaited afterwards
        int64_t gold;
    };
    // Only a final answer settles a payment. In the second case two unknown answers and an
    // unreadable one are passed over, and the fourth check grants the gold. Not found and
    // cancelled end like the player's own cancel, while a declined payment is a failure with an
    // error.
    const std::vector<Case> cases{
        {"paid after three pending", {{Check::Pending, 3}, {Check::Processed, 1}}, "PurchaseSuccessful", false, 500},
        {"unreadable answers count as pending",
         {{Check::Unknown, 2}, {Check::Garbage, 1}, {Check::Processed, 1}},
         "PurchaseSuccessful",
         false,
         500},
        {"declined", {{Check::Failed, 1}}, "PurchaseFailed", false, 0},
        {"not found", {{Check::NotFound, 1}}, "UserCancelledPurchase", false, 0},
        {"cancelled", {{Check::Cancelled, 1}}, "UserCancelledPurchase", false, 0},
        {"pending for good", {}, "UserCancelledPurchase", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.Restart();
        Engine::Preferences::DeleteAll();
        StartGame();
        // Requests made while the game started are dropped, so the counts and bodies read below
        // belong to this purchase.
        backend.ForgetRequests();
        for (const auto& [answer, times] : c.script) backend.ScriptChecks(answer, times);
        // The purchase's messages appear through this interface. It has to be in the scene before
        // the purchase ends, or there would be no labels to look for at the end of the case.
        world.Place("{use: managers/ui}");
        Purchasing_Yoomoney::SetUserMail("gunner@example.com");
        const int64_t gold = ShopTest::Wallet(ResourceType::HardCurrency);
        const auto task = StartBuying(Gold500);
        // Takes the time right after Pay, as the start of the measured wait. A checkout that did
        // not appear leaves the purchase unpaid without a null access, and Checkout has already
        // recorded the failure.
        const double paid = [&] {
            const auto checkout = Checkout();
            if (checkout) checkout->Pay();
            return Engine::Time::UnscaledNow();
        }();
        const auto result = Finish(task, 60);
        EXPECT_EQ(KindOf(PaymentOf(result)), c.outcome);
        EXPECT_EQ(ShopTest::Wallet(ResourceType::HardCurrency) - gold, c.gold);
        EXPECT_EQ(WaitProduct(), c.kept ? Gold500 : "");
        // A payment that stays pending is asked about exactly this many times before the purchase
        // gives up. More checks would hold the player longer, and fewer would give up sooner.
        if (c.script.empty()) EXPECT_EQ(backend.CheckCount(), Purchasing_Yoomoney::CheckPaymentDelay);
        if (std::string(c.name) == "paid after three pending") {
            // Three pending answers and the processed one take about 3 seconds, which fits a first
            // check at once and a second's pause after each pending answer. The margin of half a
            // second allows for frames and requests.
            EXPECT_NEAR(Engine::Time::UnscaledNow() - paid, 3, 0.5);
            const auto success = std::dynamic_pointer_cast<const PurchaseSuccessful>(PaymentOf(result));
            EXPECT_EQ(success->TransactionId(), PayBackend::PaymentId);
            const auto bodies = backend.Bodies(PayBackend::PaymentUrlPath);
            ASSERT_EQ(bodies.size(), 1u);
            EXPECT_EQ(bodies[0].GetString("productId"), Gold500);
            EXPECT_EQ(bodies[0].GetString("userMail"), "gunner@example.com");
        }
        if (std::string(c.name) == "declined") {
            EXPECT_EQ(std::dynamic_pointer_cast<const PurchaseFailed>(PaymentOf(result))->Error(),
                      PayBackend::PaymentError);
        }
        // A payment that failed is told, and one still pending is told that it is kept; the player's own cancel is
        // not.
        world.RunFrames(2);
        EXPECT_EQ(Engine::Visibility::LabelsWith("The purchase did not go through. Nothing was paid.").size(),
                  std::string(c.outcome) == "PurchaseFailed" ? 1u : 0u);
        EXPECT_EQ(Engine::Visibility::LabelsWith("The payment has not been confirmed yet. If it goes through").size(),
                  c.kept ? 1u : 0u);
    }
}

TEST_F(RoublePayments, ACheckoutClosedBeforeItsSuccessPageAsksTheBackendOnce) {
    struct Case {
        Check answer;
        const char* outcome;
        int64_t gold;
        bool kept;
    };
    // Closing the page does not settle anything by itself: one check decides. Processed still
    // grants the 500 gold, and pending keeps the payment for later. A declined payment counts as
    // the player's cancel here, whereas after Pay the same answer is a failure.
    for (const auto [answer, outcome, goldGained, kept] : {Case{Check::NotFound, "UserCancelledPurchase", 0, false},
                                                           Case{Check::Processed, "PurchaseSuccessful", 500, false},
                                                           Case{Check::Failed, "UserCancelledPurchase", 0, false},
                                                           Case{Check::Pending, "UserCancelledPurchase", 0, true}}) {
        SCOPED_TRACE(fmt::format("{}", static_cast<int>(answer)));
        world.Restart();
        Engine::Preferences::DeleteAll();
        StartGame();
        backend.ForgetRequests();
        backend.SetStandingCheck(answer);
        const int64_t gold = ShopTest::Wallet(ResourceType::HardCurrency);
        const auto task = StartBuying(Gold500);
        Checkout()->Cancel();
        const auto result = Finish(task);
        EXPECT_EQ(KindOf(PaymentOf(result)), outcome);
        EXPECT_EQ(ShopTest::Wallet(ResourceType::HardCurrency) - gold, goldGained);
        EXPECT_EQ(backend.CheckCount(), 1);
        // Read from the disk, since that is what the next start would find if the game were killed
        // now.
        EXPECT_EQ(world.OnDisk(Purchasing_Yoomoney::WaitProductPrefsKey), kept ? Gold500 : "");
        EXPECT_EQ(Purchasing_Yoomoney::IsClosedCheckout(), kept);
        EXPECT_FALSE(Engine::Scenes::FindObject("Purchase WebView"));
    }
}

TEST_F(RoublePayments, AClosedCheckoutStillUnknownIsGrantedLaterAndHoldsUpNoPurchase) {
    StartGame();
    const int64_t gold = ShopTest::Wallet(ResourceType::HardCurrency);
    // An ASSERT that fails inside the helper leaves only the helper. This wrapper ends the test as
    // well, so it does not go on without a remembered payment.
    ASSERT_NO_FATAL_FAILURE(CloseACheckoutWhileItsPaymentIsPending());

    // Paid meanwhile: the next start grants it.
    world.Restart();
    // Set between the restart and the start, so the restore's first question about the payment
    // already meets this answer.
    backend.SetStandingCheck(Check::Processed);
    StartGame();
    EXPECT_EQ(ShopTest::Wallet(ResourceType::HardCurrency) - gold, 500);
    EXPECT_EQ(WaitProduct(), "");

    // Never paid: the next purchase asks about it, forgets it and goes on to its own page.
    ASSERT_NO_FATAL_FAILURE(CloseACheckoutWhileItsPaymentIsPending());
    backend.ForgetRequests();
    const auto next = StartBuying(Gold1200);
    const auto checkout = Checkout();
    ASSERT_TRUE(checkout);
    // The purchase first puts the old payment to the backend the full number of times, all
    // answered pending. It then gives up that closed checkout, because only one payment can be
    // remembered and the new one needs the place.
    EXPECT_EQ(backend.CheckCount(), Purchasing_Yoomoney::RestoreCheckCount);
    EXPECT_EQ(WaitProduct(), Gold1200);
    EXPECT_FALSE(Purchasing_Yoomoney::IsClosedCheckout());
    // Changed only after the old payment has been given up. Set earlier, this answer would have
    // granted the old 500 gold instead.
    backend.SetStandingCheck(Check::Processed);
    checkout->Pay();
    EXPECT_EQ(KindOf(PaymentOf(Finish(next))), "PurchaseSuccessful");
    // The first closed payment brought 500 and this purchase 1200, so 1700 in all. The second
    // closed one, given up above, adds nothing.
    EXPECT_EQ(ShopTest::Wallet(ResourceType::HardCurrency) - gold, 500 + 1200);
    EXPECT_EQ(WaitProduct(), "");
}

TEST_F(RoublePayments, AClosedCheckoutIsForgottenOnlyOnTheBackendsWordAndForAWaitingPurchase) {
    StartGame();
    const int64_t gold = ShopTest::Wallet(ResourceType::HardCurrency);
    ASSERT_NO_FATAL_FAILURE(CloseACheckoutWhileItsPaymentIsPending());

    // Still pending at the next start, where no purchase needs its place: kept for another start to ask.
    world.Restart();
    // Cleared before the start, so the count below holds the checks of this start's restore and
    // none of the purchase before it.
    backend.ForgetRequests();
    StartGame();
    EXPECT_EQ(backend.CheckCount(), Purchasing_Yoomoney::RestoreCheckCount);
    EXPECT_EQ(world.OnDisk(Purchasing_Yoomoney::WaitProductPrefsKey), Gold500);
    EXPECT_TRUE(Purchasing_Yoomoney::IsClosedCheckout());

    // A purchase while the backend cannot answer learns nothing of it: it is kept, and this purchase does not start.
    for (const Check failing : {Check::Garbage, Check::Silent}) {
        SCOPED_TRACE(fmt::format("{}", static_cast<int>(failing)));
        backend.SetStandingCheck(failing);
        // A backend that stays silent holds each check until the request gives up, so this
        // purchase is allowed far longer than the usual 30.
        const auto result = Finish(StartBuying(Gold1200), 200);
        const auto refused = std::dynamic_pointer_cast<const PurchaseFailed>(PaymentOf(result));
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->Error(), AnotherPaymentError);
        EXPECT_EQ(WaitProduct(), Gold500);
        EXPECT_TRUE(Purchasing_Yoomoney::IsClosedCheckout());
        // Inactive objects are included, so a checkout that was created but hidden would be found
        // too.
        EXPECT_FALSE(Engine::Scenes::Find<Platform::TestCheckoutView>(Engine::Inactive::Include));
    }

    // Paid after all: granted once, at the next start.
    world.Restart();
    backend.SetStandingCheck(Check::Processed);
    StartGame();
    EXPECT_EQ(ShopTest::Wallet(ResourceType::HardCurrency) - gold, 500);
    EXPECT_EQ(WaitProduct(), "");
    // The backend still answers Processed at this start. What prevents a second 500 gold is that
    // the previous start has already forgotten the payment.
    world.Restart();
    StartGame();
    EXPECT_EQ(ShopTest::Wallet(ResourceType::HardCurrency) - gold, 500);
}

TEST(RoublePaymentUrls, OnlyHttpsOrLoopbackHttpIsOpened) {
    World world;
    for (const auto& [url, opened] :
         std::vector<std::pair<std::string, bool>>{{"https://pay.example/checkout?order=1", true},
                                                   {"HTTPS://pay.example", true},
                                                   {"http://127.0.0.1:8080/checkout", true},
                                                   {"http://localhost/checkout", true},
                                                   {"http://pay.example/checkout", false},
                                                   {"http://127.evil.example/checkout", false},
                                                   {"https://user:pw@pay.example/", false},
                                                   {"httpsx://pay.example", false},
                                                   {"javascript:alert(1)", false},
                                                   {"file:///etc/passwd", false},
                                                   {"https:///nohost", false},
                                                   {"https://pay.example/a b", false},
                                                   {"", false},
                                                   {"Error: product not registered", false}}) {
        EXPECT_EQ(IsOpenablePaymentUrl(url), opened) << url;
    }
}

TEST_F(RoublePayments, APaymentAddressThatIsNotHttpsOpensNoWindowAndFails) {
    StartGame();
    backend.SetPaymentUrl("http://pay.example/checkout?order=1");
    const auto result = Finish(StartBuying(Gold500));
    const auto failed = std::dynamic_pointer_cast<const PurchaseFailed>(PaymentOf(result));
    ASSERT_TRUE(failed);
    // The refused address itself becomes the error text, whole and with its query. The SDK
    // checkout words its error differently and cuts the query off.
    EXPECT_EQ(failed->Error(), "http://pay.example/checkout?order=1");
    EXPECT_FALSE(Engine::Scenes::Find<Platform::TestCheckoutView>(Engine::Inactive::Include));
}

TEST_F(RoublePayments, TheInAppViewEndsBySuccessPageCloseOrMessage) {
    struct Case {
        const char* name;
        bool autoClose;
        const char* outcome;
        // True unless a case says otherwise, so only the last case of the table has to name it.
        bool hostConfigured = true;
    };
    for (const auto& [name, autoClose, outcome, hostConfigured] :
         {Case{"success page, closing by itself", true, "PurchaseSuccessful"},
          Case{"success page, closed by the player", false, "PurchaseSuccessful"},
          Case{"a message of the game's scheme", true, "UserCancelledPurchase"},
          Case{"success page of a provider whose host is not configured", true, "PurchaseSuccessful", false}}) {
        SCOPED_TRACE(name);
        world.Restart();
        Engine::Preferences::DeleteAll();
        StartGame();
        if (!hostConfigured) YoomoneyConfig::Get().checkoutHost.clear();
        // A page left by a message was not paid on, as the backend then tells.
        backend.SetStandingCheck(std::string(outcome) == "UserCancelledPurchase" ? Check::NotFound : Check::Processed);
        // The component is looked up again in each case, since every restart builds the scene
        // anew. The setting must be in place before the purchase starts, because it decides what
        // happens to the page after success.
        Engine::Scenes::Find<PurchasingYoomoneyWebViewTokenization>(Engine::Inactive::Include)
            ->AutoCloseWindowAfterPurchase = autoClose;
        ShopTest::Controller().SetYoomoneyViewType(Purchasing_Yoomoney::ViewType::WebViewDisableSafeBrowsing);
        const auto task = StartBuying(Gold500);
        const auto checkout = Checkout();
        if (std::string(outcome) == "UserCancelledPurchase") {
            // Loading an address of the game's own scheme ends the view without a success page.
            // The purchase then asks the backend, which answers not found, and that makes it a
            // cancel.
            checkout->Load("ironhowl://back-to-shop");
        } else {
            checkout->Pay();
            // These frames give the window time to close by itself. After them it must be gone
            // with automatic closing, and still open without it.
            world.RunFrames(30);
            EXPECT_EQ(checkout->GetObject()->IsActiveInHierarchy(), !autoClose) << "open after the success page";
            // Stands for the player closing the success page. The purchase still succeeds, so this
            // close is not taken as giving up the payment.
            if (!autoClose) checkout->Cancel();
        }
        EXPECT_EQ(KindOf(PaymentOf(Finish(task))), outcome);
        EXPECT_FALSE(Engine::Scenes::FindObject("Purchase WebView", Engine::Inactive::Include));
    }
}

TEST_F(RoublePayments, ErrorLinesLeaveOutTheQueryOfAPaymentAddress) {
    // Shared, since the listener lasts as long as the engine.
    const auto errors = std::make_shared<std::vector<std::string>>();
    Engine::Log::AddListener([errors](Engine::Log::Level level, const std::string& text) {
        if (level == Engine::Log::Level::Error) errors->push_back(text);
    });
    StartGame();
    // The address is plain http and not loopback, so it is refused after the payment has been
    // created. That is the moment when an error line might quote it.
    backend.SetPaymentUrl("http://pay.example/confirm?token=s3cret");
    ShopTest::Controller().SetYoomoneyViewType(Purchasing_Yoomoney::ViewType::Native);
    ShopTest::Controller().SetTestMode(TestMode::TransactionTest);
    world.AllowError("Failed to create payment on backend after tokenization");
    const auto failed = std::dynamic_pointer_cast<const PurchaseFailed>(PaymentOf(Finish(StartBuying(Gold500))));
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->Error(),
              "Failed to create payment on backend after tokenization: 0 scripted http://pay.example/confirm");
    // Without at least one error line the loop below would check nothing and pass.
    ASSERT_FALSE(errors->empty());
    for (const std::string& error : *errors) EXPECT_EQ(error.find("s3cret"), std::string::npos) << error;
    // The listener kept only lines of the error level. This counts the text in what the world has
    // logged, whatever the level.
    EXPECT_EQ(world.Logged("s3cret"), 0) << "nor the kit's lines of the backend's answer";
}

TEST_F(RoublePayments, APaymentLeftPendingByAKillIsGrantedOnceAtTheNextStart) {
    StartGame();
    const int64_t gold = ShopTest::Wallet(ResourceType::HardCurrency);
    (void)StartBuying(Gold500);
    Checkout()->Pay();
    // Three checks show that the purchase is in the middle of its waiting when the game is killed.
    // Its task is left unfinished, so the gold can come only from the next start.
    ASSERT_TRUE(world.RunUntil([&] { return backend.CheckCount() >= 3; }));
    EXPECT_EQ(WaitProduct(), Gold500);

    world.Restart();
    backend.SetStandingCheck(Check::Processed);
    StartGame();
    EXPECT_EQ(ShopTest::Wallet(ResourceType::HardCurrency), gold + 500);
    EXPECT_EQ(WaitProduct(), "");
    // The standing answer is still Processed, so a payment that was not forgotten would be granted
    // again here.
    world.Restart();
    StartGame();
    EXPECT_EQ(ShopTest::Wallet(ResourceType::HardCurrency), gold + 500);
}

TEST_F(RoublePayments, WhatTheStoreRestoresIsGrantedOnceAlsoWhileTheShopSellsInRoubles) {
    StartGame();
    ASSERT_TRUE(ShopTest::Controller().IsUsingYoomoney());
    const int64_t gold = ShopTest::Wallet(ResourceType::HardCurrency);
    // Paid through the store at a start that went on with it (its store answered late, say), and not granted before
    // that run ended: the store reports it again at every start until it is confirmed.
    Engine::Preferences::SetString("TestStore.Pending",
                                   R"([{"id": "ironhowl.gold.item02", "transactionId": "TEST.0000-0000-0042"}])");
    ASSERT_TRUE(Engine::Preferences::Commit());
    // The first start grants the 500 gold and confirms the payment, which empties the store's
    // list. The second finds nothing to restore, so the difference stays at 500 and does not
    // become 1000.
    for (const int start : {1, 2}) {
        SCOPED_TRACE(start);
        world.Restart();
        StartGame();
        ASSERT_TRUE(ShopTest::Controller().IsUsingYoomoney());
        // StartGame waits for the rouble back-end's restore, not for the store's, which gets these
        // frames to grant and confirm.
        world.RunFrames(5);
        EXPECT_EQ(ShopTest::Wallet(ResourceType::HardCurrency) - gold, 500);
        EXPECT_EQ(world.OnDisk("TestStore.Pending"), "[]");
    }
}

// A store pack and its rouble twin are one pack: a save that moves between the store and the rouble back-end, either
// way, is offered on from where it was, never a pack it has bought.
TEST_F(RoublePayments, ASaveKeepsItsStarterPacksAcrossASwitchOfBackEndEitherWay) {
    const std::string pack1 = "ironhowl.starterpack.item01", pack2 = "ironhowl.starterpack.item02";
    struct Case {
        const char* store;
        // The suffixes of the pack keys in the save, and after the start. The save carries the
        // keys of the back-end the game comes from, the start uses those of the one it now sells
        // through.
        std::string saved, kept;
    };
    for (const auto& [store, saved, kept] : {Case{RoubleStore, "", ".yoo"}, Case{DollarStore, ".yoo", ""}}) {
        SCOPED_TRACE(store == RoubleStore ? "from the store to roubles" : "from roubles to the store");
        world.Restart();
        Engine::Preferences::DeleteAll();
        StartGame(store);
        GameCore::CampaignManager::TrySetMissionProgress(1, GameCore::MissionMode::Main, 5);
        // The doubled braces are fmt's escape for a single one. In the first case this saves
        // item01 as bought and item02 as on offer, both without a suffix, and the next start must
        // turn them into their ".yoo" twins.
        Engine::Preferences::SetString("StarterPacks", fmt::format(R"({{"PurchasedPacks":"{}{}","CurrentOffer":"{}{}",)"
                                                                   R"("BannerStatus":0}})",
                                                                   pack1, saved, pack2, saved));
        world.Restart();
        StartGame(store);
        const auto& packs = *ShopTest::Controller().StarterPackController();
        EXPECT_EQ(packs.Data().CurrentOffer, pack2 + kept);
        EXPECT_EQ(packs.Status(), Vuroza::Shop::StarterPackPurchaseController::ControllerStatus::Active);
        EXPECT_TRUE(packs.Data().HasKeyInPurchased(pack1 + kept));
        std::vector<std::string> listed;
        for (const auto& item : ShopTest::TheShop().ShopItems()) {
            if (std::dynamic_pointer_cast<Vuroza::Shop::IShopItem_StarterPack>(item)) listed.push_back(item->Key());
        }
        // Exactly one pack is listed. This rules out the bought pack as well as the current one
        // appearing under both of its keys.
        EXPECT_EQ(listed, std::vector<std::string>{pack2 + kept});
    }
}

TEST_F(RoublePayments, APaymentIsRememberedOnceItsPageHasAnAddressNotWhenThePageCloses) {
    StartGame();
    const int64_t gold = ShopTest::Wallet(ResourceType::HardCurrency);
    (void)StartBuying(Gold500);
    // The page stays open while a bank confirms what the player paid on it, and the game is killed meanwhile.
    ASSERT_TRUE(Checkout());
    EXPECT_EQ(world.OnDisk(Purchasing_Yoomoney::WaitProductPrefsKey), Gold500);
    EXPECT_EQ(backend.CheckCount(), 0);
    world.Restart();
    backend.SetStandingCheck(Check::Processed);
    StartGame();
    EXPECT_EQ(ShopTest::Wallet(ResourceType::HardCurrency) - gold, 500);
    EXPECT_EQ(WaitProduct(), "");
}

TEST_F(RoublePayments, NoPaymentIsLostToSavingThatFails) {
    struct Case {
        const char* name;
        bool failsBeforeThePage;
    };
    for (const auto& [name, failsBeforeThePage] :
         {Case{"saving fails before the page", true}, Case{"saving fails once the page is paid", false}}) {
        SCOPED_TRACE(name);
        world.Restart();
        Engine::Preferences::DeleteAll();
        StartGame();
        world.AllowError("Cannot save the game");
        world.AllowError("The game closes while it cannot be saved");
        const int64_t gold = ShopTest::Wallet(ResourceType::HardCurrency);
        // Two pending answers keep the paid purchase waiting through some checks while saving
        // already fails, so that its grant falls into the time without saves.
        backend.ScriptChecks(Check::Pending, 2);
        backend.ScriptChecks(Check::Processed);
        bool paid = false;
        {
            // Saving fails while this object exists. The optional lets each case choose when that
            // begins, before the purchase or after Pay, and the end of the block puts saving back.
            std::optional<SavingFails> failing;
            if (failsBeforeThePage) failing.emplace();
            const auto task = StartBuying(Gold500);
            if (failsBeforeThePage) {
                // No page to pay on: a payment that cannot be remembered is not made.
                const auto failed = std::dynamic_pointer_cast<const PurchaseFailed>(PaymentOf(Finish(task, 5)));
                ASSERT_TRUE(failed);
                EXPECT_EQ(failed->Error(), CannotRememberError);
                EXPECT_FALSE(Engine::Scenes::Find<Platform::TestCheckoutView>(Engine::Inactive::Include));
            } else {
                Checkout()->Pay();
                paid = true;
                // The page opened while saving still worked, so the payment is already on disk.
                // Only what follows, its grant and its removal, cannot be saved.
                failing.emplace();
                // Granted in memory, in a frame whose commit fails.
                EXPECT_EQ(KindOf(PaymentOf(Finish(task))), "PurchaseSuccessful");
                EXPECT_EQ(ShopTest::Wallet(ResourceType::HardCurrency) - gold, 500);
            }
            world.RunFrames(5);
            // The game ends before saving works again.
            world.Restart();
        }
        backend.SetStandingCheck(Check::Processed);
        StartGame();
        // In the paid case the gold granted in memory was lost with the run, and the restore
        // grants it again: 500 in all, not 1000. In the other case nothing was remembered, so
        // nobody asks the backend and the balance stays the same, although it would answer
        // Processed.
        EXPECT_EQ(ShopTest::Wallet(ResourceType::HardCurrency) - gold, paid ? 500 : 0);
        EXPECT_EQ(WaitProduct(), "");
    }
}

TEST_F(RoublePayments, TheSdkCheckoutRemembersAPaymentBeforeTheBackendCreatesIt) {
    // The backend may charge the card as soon as it creates the payment from the token.
    enum class Day { KilledWhileTheBackendCreatesIt, TheBackendNeverAnswers, SavingFails };
    struct Case {
        const char* name;
        Day day;
        int64_t gold;  ///< granted by the next start, whose check answers Processed
    };
    for (const auto& [name, day, goldGained] :
         {Case{"killed while the backend creates it", Day::KilledWhileTheBackendCreatesIt, 500},
          Case{"the backend never answers", Day::TheBackendNeverAnswers, 500},
          Case{"saving fails", Day::SavingFails, 0}}) {
        SCOPED_TRACE(name);
        world.Restart();
        Engine::Preferences::DeleteAll();
        StartGame();
        world.AllowError("Cannot save the game");
        world.AllowError("The game closes while it cannot be saved");
        world.AllowError("Failed to create payment on backend");
        backend.ForgetRequests();
        backend.SetPaymentUrl(backend.CheckoutUrl() + "?orderId=1");
        if (day != Day::SavingFails) {
            // The answer is complete and well formed but comes in drips, so the game goes on
            // waiting for it. One case is killed during that wait, the other lasts until the
            // purchase gives up.
            auto reply = PayBackend::Envelope(0, {{"paymentUrl", backend.CheckoutUrl() + "?orderId=1"}});
            reply.delivery = ScriptedServer::Delivery::Dripping;
            backend.On(PayBackend::PaymentUrlPath, reply);
        }
        ShopTest::Controller().SetYoomoneyViewType(Purchasing_Yoomoney::ViewType::Native);
        ShopTest::Controller().SetTestMode(TestMode::TransactionTest);
        world.Place("{use: managers/ui}");
        const int64_t gold = ShopTest::Wallet(ResourceType::HardCurrency);
        {
            std::optional<SavingFails> failing;
            if (day == Day::SavingFails) failing.emplace();
            const auto task = StartBuying(Gold500);
            if (day == Day::KilledWhileTheBackendCreatesIt) {
                // The backend has the request and has not finished its answer, and the payment is
                // already on disk. This fixes the order: remember first, then ask for the payment
                // to be created.
                ASSERT_TRUE(world.RunUntil([&] { return !backend.Requests(PayBackend::PaymentUrlPath).empty(); }, 5));
                EXPECT_EQ(world.OnDisk(Purchasing_Yoomoney::WaitProductPrefsKey), Gold500);
            } else {
                const auto failed = std::dynamic_pointer_cast<const PurchaseFailed>(PaymentOf(Finish(task)));
                ASSERT_TRUE(failed);
                if (day == Day::SavingFails) {
                    EXPECT_EQ(failed->Error(), CannotRememberError);
                    // A payment that could not be remembered must not reach the backend, which
                    // could charge the card with no trace left in the game. So there is no request
                    // at all.
                    EXPECT_TRUE(backend.Requests(PayBackend::PaymentUrlPath).empty()) << "nothing created";
                    EXPECT_EQ(WaitProduct(), "");
                } else {
                    EXPECT_EQ(WaitProduct(), Gold500) << "its outcome is not known";
                    // The card may have been charged: the player is not told that nothing was paid.
                    world.RunFrames(2);
                    EXPECT_EQ(Engine::Visibility::LabelsWith("Nothing was paid").size(), 0u);
                    EXPECT_EQ(
                        Engine::Visibility::LabelsWith("The payment has not been confirmed yet. If it goes through")
                            .size(),
                        1u);
                }
            }
            world.RunFrames(5);
            world.Restart();
        }
        backend.SetStandingCheck(Check::Processed);
        StartGame();
        // Both remembered payments are granted at this start. Where saving failed there is nothing
        // to ask about, so the balance does not move even though the backend would answer
        // Processed.
        EXPECT_EQ(ShopTest::Wallet(ResourceType::HardCurrency) - gold, goldGained);
        EXPECT_EQ(WaitProduct(), "");
    }
}

TEST_F(RoublePayments, ASettledPaymentLeavesTheDiskOnlyWithItsGoods) {
    StartGame();
    backend.ScriptChecks(Check::Pending, 1);
    backend.ScriptChecks(Check::Processed);
    const auto task = StartBuying(Gold500);
    Checkout()->Pay();
    ASSERT_TRUE(world.RunUntil([&] { return world.OnDisk(Purchasing_Yoomoney::WaitProductPrefsKey) == Gold500; }));
    // A kill at any frame's end finds the payment remembered or its gold saved.
    ASSERT_TRUE(world.RunUntil([&] { return world.OnDisk(Purchasing_Yoomoney::WaitProductPrefsKey).empty(); }));
    // Taken at the first frame in which the payment is gone from the disk, before the purchase
    // runs on. If the gold were saved any later, this copy would lack the 500 and differ from the
    // final balance below.
    const std::string resourcesOnDisk = world.OnDisk("PlayerResources");
    Finish(task);
    EXPECT_EQ(resourcesOnDisk, Engine::Preferences::GetString("PlayerResources"));
}

TEST_F(RoublePayments, TheRestoreAtStartKeepsAPaymentThatIsStillPending) {
    struct Case {
        const char* name;
        std::vector<Check> starts;  ///< the standing answer at each start
        int64_t gold;
    };
    for (const auto& [name, starts, goldGained] :
         {Case{"processed", {Check::Processed}, 500}, Case{"not found", {Check::NotFound}, 0},
          Case{"cancelled", {Check::Cancelled}, 0},
          Case{"pending, then processed", {Check::Pending, Check::Processed}, 500},
          Case{"silent, then processed", {Check::Silent, Check::Processed}, 500}}) {
        SCOPED_TRACE(name);
        world.Restart();
        Engine::Preferences::DeleteAll();
        StartGame();
        const int64_t gold = ShopTest::Wallet(ResourceType::HardCurrency);
        // Remembers the payment directly, without a purchase or a page. It is an awaited payment
        // with no mark of a closed checkout.
        Engine::Preferences::SetString(Purchasing_Yoomoney::WaitProductPrefsKey, Gold500);
        for (size_t start = 0; start < starts.size(); ++start) {
            world.Restart();
            backend.SetStandingCheck(starts[start]);
            backend.ForgetRequests();
            StartGame();
            // Only the last start settles the payment, and each one before it must leave it
            // remembered. With pending and then processed, the first start keeps it and the second
            // grants it.
            const bool last = start + 1 == starts.size();
            EXPECT_EQ(WaitProduct(), last ? "" : Gold500) << "after start " << start;
            // The full number of checks is expected of pending answers alone. A silent backend is
            // left out, as its start is judged only by the payment being kept.
            if (!last && starts[start] == Check::Pending) {
                EXPECT_EQ(backend.CheckCount(), Purchasing_Yoomoney::RestoreCheckCount);
            }
        }
        // The balance was read once, before the first of these starts, so the difference covers
        // them all and would show a double grant as 1000.
        EXPECT_EQ(ShopTest::Wallet(ResourceType::HardCurrency) - gold, goldGained);
    }
}

// Its offer gone, the gun is granted and left for the next lobby to choose and name, as the offer would have done.
TEST_F(RoublePayments, ARestoredStartCannonIsGrantedThoughItsOfferIsGone) {
    StartGame();
    // Marks the offer as already shown, so the next start has no start cannon offer that could
    // take in the restored purchase.
    Engine::Preferences::SetInt("isStartCannonOfferShown", 1);
    Engine::Preferences::SetString(Purchasing_Yoomoney::WaitProductPrefsKey, "ironhowl.cannonbuy.tutorial.off50.yoo");
    world.Restart();
    backend.SetStandingCheck(Check::Processed);
    StartGame();
    EXPECT_TRUE(GameCore::Player::Instance()->IsCannonAcquired(
        {GameCore::CannonType::Artillery, GameCore::Player::StartOfferCannonID}));
    EXPECT_TRUE(GameCore::Player::IsStartCannonUnannounced());
    EXPECT_EQ(WaitProduct(), "");
}

TEST_F(RoublePayments, APaidPaymentWhoseProductTheBackendNoLongerListsIsStillGranted) {
    StartGame();
    const int64_t gold = ShopTest::Wallet(ResourceType::HardCurrency);
    auto catalogue = PayBackend::Catalogue();
    // Takes only the 500 gold out of the backend's list and leaves the rest. The grant must
    // therefore work from the remembered key, without looking the product up in that list.
    std::erase_if(catalogue, [](const PayBackend::Product& product) { return product.name == Gold500; });
    backend.SetProducts(catalogue);
    backend.SetStandingCheck(Check::Processed);

    Engine::Preferences::SetString(Purchasing_Yoomoney::WaitProductPrefsKey, Gold500);
    world.Restart();
    StartGame();
    EXPECT_EQ(ShopTest::Wallet(ResourceType::HardCurrency) - gold, 500);
    EXPECT_EQ(WaitProduct(), "");
}

TEST_F(RoublePayments, PaidGoodsTheGameDoesNotKnowAreKeptAndHoldUpNoLaterPurchase) {
    StartGame();
    const int64_t gold = ShopTest::Wallet(ResourceType::HardCurrency);
    constexpr const char* Retired = "ironhowl.gold.retired.yoo";
    world.AllowError("Can't find ironhowl.gold.retired.yoo");
    backend.SetStandingCheck(Check::Processed);
    Engine::Preferences::SetString(Purchasing_Yoomoney::WaitProductPrefsKey, Retired);
    world.Restart();
    StartGame();
    // The payment leaves the single place for an awaited one and its key moves to the list of
    // goods paid but not granted. If it stayed in its place, it would stand in the way of later
    // rouble purchases.
    EXPECT_EQ(WaitProduct(), "");
    EXPECT_EQ(Purchasing_Yoomoney::PaidNotGranted(), std::vector<std::string>{Retired});
    EXPECT_EQ(ShopTest::Wallet(ResourceType::HardCurrency), gold);

    // The next rouble purchase gets its own page and is paid and granted.
    const auto next = StartBuying(Gold1200);
    const auto checkout = Checkout();
    ASSERT_TRUE(checkout);
    checkout->Pay();
    EXPECT_EQ(KindOf(PaymentOf(Finish(next))), "PurchaseSuccessful");
    EXPECT_EQ(ShopTest::Wallet(ResourceType::HardCurrency) - gold, 1200);
    EXPECT_EQ(Purchasing_Yoomoney::PaidNotGranted(), std::vector<std::string>{Retired});

    // A build that knows the goods grants them at its start, once.
    Engine::Preferences::SetString(Purchasing_Yoomoney::PaidNotGrantedPrefsKey, std::string(Retired) + ";" + Gold500);
    // The same total is expected at both starts: 1200 from the purchase and 500 from the list. The
    // first start grants the known key and takes it off, and the second must add nothing.
    for (const int64_t granted : {1200 + 500, 1200 + 500}) {
        world.Restart();
        StartGame();
        // The listed goods may be granted after StartGame has returned, so the test waits until
        // only the unknown key is left.
        ASSERT_TRUE(world.RunUntil([&] { return Purchasing_Yoomoney::PaidNotGranted().size() == 1; }, 10));
        EXPECT_EQ(ShopTest::Wallet(ResourceType::HardCurrency) - gold, granted);
        EXPECT_EQ(Purchasing_Yoomoney::PaidNotGranted(), std::vector<std::string>{Retired});
    }
}

TEST_F(RoublePayments, OnePaymentAtATime) {
    StartGame();
    world.Place("{use: managers/ui}");
    const int64_t gold = ShopTest::Wallet(ResourceType::HardCurrency);
    // Five pending answers keep the first payment unsettled long enough for a second purchase to
    // be tried beside it.
    backend.ScriptChecks(Check::Pending, 5);
    backend.ScriptChecks(Check::Processed);
    const auto first = StartBuying(Gold500);
    Checkout()->Pay();
    // One check shows that the first purchase has left its page and is waiting for the backend
    // when the second begins.
    ASSERT_TRUE(world.RunUntil([&] { return backend.CheckCount() >= 1; }));

    const auto second = Finish(StartBuying(Gold1200));
    const auto refused = std::dynamic_pointer_cast<const PurchaseFailed>(PaymentOf(second));
    ASSERT_TRUE(refused);
    EXPECT_FALSE(second->IsSuccessful());
    world.RunFrames(2);
    EXPECT_FALSE(Engine::Visibility::LabelsWith("Another payment is still being processed").empty());
    // The refusal of the second purchase must not disturb the first, which runs to its own end and
    // brings its 500 gold.
    EXPECT_EQ(KindOf(PaymentOf(Finish(first))), "PurchaseSuccessful");
    EXPECT_EQ(ShopTest::Wallet(ResourceType::HardCurrency), gold + 500);
    EXPECT_TRUE(Backend()->RunningTransactions().List().empty());
}

TEST_F(RoublePayments, AnAwaitedPaymentIsSettledBeforeTheNextPurchase) {
    StartGame();
    const int64_t gold = ShopTest::Wallet(ResourceType::HardCurrency);
    // Unlike a checkout closed by the player, this payment was paid on its page and the purchase
    // merely gave up waiting.
    ASSERT_NO_FATAL_FAILURE(LeaveAPaymentAwaited());

    backend.ScriptChecks(Check::Processed);
    backend.SetStandingCheck(Check::Processed);
    const auto next = StartBuying(Gold1200);
    Checkout()->Pay();
    EXPECT_EQ(KindOf(PaymentOf(Finish(next))), "PurchaseSuccessful");
    // The old payment is granted on the way to the new page, so both amounts arrive: 500 and 1200.
    // Its place is free by the time the new payment has to be remembered.
    EXPECT_EQ(ShopTest::Wallet(ResourceType::HardCurrency), gold + 500 + 1200);
    EXPECT_EQ(WaitProduct(), "");
}

/// The player buys again what an awaited payment was for: that payment, found paid, is the purchase. A pack that sells
/// once is not sold twice, nor any other paid a second time unasked.
TEST_F(RoublePayments, AnAwaitedPaymentForTheSameItemIsThePurchaseOfItsNextTap) {
    StartGame();
    const int64_t gold = ShopTest::Wallet(ResourceType::HardCurrency);
    ASSERT_NO_FATAL_FAILURE(LeaveAPaymentAwaited());

    backend.SetStandingCheck(Check::Processed);
    // No page is looked for or paid on here. The purchase has to end by itself from the check of
    // the old payment, and if it opened a second checkout instead, Finish would time out and
    // return null.
    const auto again = Finish(StartBuying(Gold500));
    ASSERT_TRUE(again) << "it waits on a second checkout";
    EXPECT_TRUE(again->IsSuccessful());
    EXPECT_EQ(ShopTest::Wallet(ResourceType::HardCurrency), gold + 500);
    EXPECT_EQ(WaitProduct(), "");

    // The next tap is a purchase of its own.
    const auto next = StartBuying(Gold500);
    const auto checkout = Checkout();
    ASSERT_TRUE(checkout);
    checkout->Pay();
    EXPECT_EQ(KindOf(PaymentOf(Finish(next))), "PurchaseSuccessful");
    // 500 from the awaited payment and 500 from this one. The earlier tap has used up the old
    // payment, so it cannot answer for this purchase too.
    EXPECT_EQ(ShopTest::Wallet(ResourceType::HardCurrency), gold + 1000);
}

TEST_F(RoublePayments, AWeekAnsweredByItsEarlierPaymentIsReportedOnceAndAWeekPaidNowOnceMore) {
    const auto premiumReports = [] {
        return std::ranges::count_if(AnalyticsEvents(),
                                     [](const std::string& event) { return event.starts_with("player_premium "); });
    };
    StartGame();
    ASSERT_NO_FATAL_FAILURE(LeaveAPaymentAwaited(Week));
    // The count after the first purchase gave up is the base for both comparisons below: no change
    // when the old payment answers the tap, and one more for the week paid on its own page.
    const auto before = premiumReports();

    backend.SetStandingCheck(Check::Processed);
    const auto answered = Finish(StartBuying(Week));
    ASSERT_TRUE(answered) << "it waits on a second checkout";
    EXPECT_TRUE(answered->IsSuccessful());
    EXPECT_TRUE(ShopTest::Controller().HasSubscription());
    EXPECT_EQ(premiumReports(), before) << "the restore that granted it has reported it";

    const auto next = StartBuying(Week);
    const auto checkout = Checkout();
    ASSERT_TRUE(checkout);
    checkout->Pay();
    EXPECT_EQ(KindOf(PaymentOf(Finish(next))), "PurchaseSuccessful");
    EXPECT_EQ(premiumReports(), before + 1);
}

TEST_F(RoublePayments, TheSdkCheckoutInTestModeGoesThroughTokenCreationAndConfirmation) {
    struct Case {
        TestMode mode;
        const char* outcome;
        const char* error;
    };
    // Only the first mode gets as far as creating a payment. The always failing mode is declined
    // before that, and with test mode off the missing keys stop the purchase, so in both the
    // backend receives no request.
    for (const auto [mode, outcome, error] :
         {Case{TestMode::TransactionTest, "PurchaseSuccessful", ""},
          Case{TestMode::TransactionTestAlwaysFail, "PurchaseFailed", "Test payment declined"},
          Case{TestMode::Disabled, "PurchaseFailed",
               "The payment provider's keys are not configured (configs/shop/YoomoneyConfig)"}}) {
        SCOPED_TRACE(fmt::format("{}", mode));
        world.Restart();
        Engine::Preferences::DeleteAll();
        StartGame();
        backend.ForgetRequests();
        backend.SetStandingCheck(Check::Processed);
        ShopTest::Controller().SetYoomoneyViewType(Purchasing_Yoomoney::ViewType::Native);
        ShopTest::Controller().SetTestMode(mode);
        const auto payment = PaymentOf(Finish(StartBuying(Gold500)));
        EXPECT_EQ(KindOf(payment), outcome);
        if (const auto failed = std::dynamic_pointer_cast<const PurchaseFailed>(payment)) {
            EXPECT_EQ(failed->Error(), error);
        }
        const auto bodies = backend.Bodies(PayBackend::PaymentUrlPath);
        EXPECT_EQ(bodies.size(), mode == TestMode::TransactionTest ? 1u : 0u);
        if (!bodies.empty()) {
            // The token names the item, "test-token-ironhowl.gold.item02.yoo". This shows that the
            // token made for this purchase is the one sent to the backend.
            EXPECT_EQ(bodies[0].GetString("paymentToken"), std::string("test-token-") + Gold500);
            EXPECT_EQ(bodies[0].GetString("userMail"), "");
        }
    }
}

/// The provider's SDK whose token goes through as the desktop's test mode gives it, and whose confirmation ends as the
/// test says, a frame later.
class ScriptedConfirmation final : public Platform::INativePlugins {
public:
    explicit ScriptedConfirmation(std::function<void(PurchasingYoomoneyAndroidSdkTokenization&)> answer)
        : _answer(std::move(answer)) {}

    std::unique_ptr<Platform::IPluginClass> OpenClass(const std::string& className) override {
        // Each class opened is wrapped around the default one, so calls that the test does not
        // script still have their usual effect.
        return std::make_unique<Class>(_standIn->OpenClass(className), _answer);
    }

private:
    struct Class final : Platform::IPluginClass {
        Class(std::unique_ptr<Platform::IPluginClass> standIn,
              std::function<void(PurchasingYoomoneyAndroidSdkTokenization&)> answer)
            : standIn(std::move(standIn)), answer(std::move(answer)) {}

        void CallStatic(const std::string& method, const std::vector<Platform::PluginArgument>& arguments) override {
            // Only the start of the confirmation is taken over. The other calls, the making of the
            // token among them, go on to the wrapped class.
            if (method != PurchasingYoomoneyAndroidSdkTokenization::StartConfirmationAndroidMethodName)
                return standIn->CallStatic(method, arguments);
            // The answer is copied into the callback, which runs a frame later and may outlive
            // this object. The SDK component is looked up only then, and if it is gone nothing is
            // called.
            Platform::AnswerNextFrame([answer = answer] {
                if (const auto sdk = Engine::Scenes::Find<PurchasingYoomoneyAndroidSdkTokenization>()) answer(*sdk);
            });
        }

        std::unique_ptr<Platform::IPluginClass> standIn;
        std::function<void(PurchasingYoomoneyAndroidSdkTokenization&)> answer;
    };

    std::shared_ptr<Platform::INativePlugins> _standIn = Platform::INativePlugins::MakeDefault();
    std::function<void(PurchasingYoomoneyAndroidSdkTokenization&)> _answer;
};

TEST_F(RoublePayments, AnSdkConfirmationLeftOrFailedAsksTheBackendWhetherItsPaymentWentThrough) {
    // Once the backend has created the payment from the card's token, the bank may take the money before the
    // confirmation's page fails or the player leaves it.
    using Answer = std::function<void(PurchasingYoomoneyAndroidSdkTokenization&)>;
    const Answer left = [](PurchasingYoomoneyAndroidSdkTokenization& sdk) {
        sdk.AndroidCallback_OnConfirmationCanceled();
    };
    const Answer failed = [](PurchasingYoomoneyAndroidSdkTokenization& sdk) {
        sdk.AndroidCallback_OnConfirmationError(
            R"({"errorCode": -2, "errorDescription": "The page could not be loaded", "errorFailingUrl": ""})");
    };
    struct Case {
        const char* name;
        Answer confirmation;
        Check backend;
        const char* outcome;
        int64_t gold;
        bool kept;  ///< still remembered, for the next start to ask
        const char* told;
    };
    // The backend's one answer decides what happens to the payment: processed grants it,
    // cancelled, declined and not found drop it, and pending, silent or unreadable keep it. How
    // the confirmation ended decides the rest: one that was left becomes a cancel without a
    // message, and one that failed becomes a failure with a message.
    for (const auto& c : {
             Case{"left, paid", left, Check::Processed, "PurchaseSuccessful", 500, false, nullptr},
             Case{"failed, paid", failed, Check::Processed, "PurchaseSuccessful", 500, false, nullptr},
             Case{"failed, not known yet", failed, Check::Pending, "PurchaseFailed", 0, true,
                  "The payment has not been confirmed yet. If it goes through"},
             Case{"failed, cancelled", failed, Check::Cancelled, "PurchaseFailed", 0, false,
                  "The purchase did not go through. Nothing was paid."},
             Case{"failed, declined", failed, Check::Failed, "PurchaseFailed", 0, false,
                  "The purchase did not go through. Nothing was paid."},
             // A check that tells nothing leaves the payment as it may be: paid.
             Case{"failed, no answer", failed, Check::Silent, "PurchaseFailed", 0, true,
                  "The payment has not been confirmed yet. If it goes through"},
             Case{"left, an unreadable answer", left, Check::Garbage, "UserCancelledPurchase", 0, true, nullptr},
             Case{"left, not found", left, Check::NotFound, "UserCancelledPurchase", 0, false, nullptr},
         }) {
        SCOPED_TRACE(c.name);
        world.Restart();
        Engine::Preferences::DeleteAll();
        // Installed before the start, so the shop meets the scripted plugin from the beginning. It
        // is taken out again at the end of each case.
        Platform::INativePlugins::Install(std::make_shared<ScriptedConfirmation>(c.confirmation));
        StartGame();
        backend.ForgetRequests();
        backend.SetStandingCheck(c.backend);
        ShopTest::Controller().SetYoomoneyViewType(Purchasing_Yoomoney::ViewType::Native);
        ShopTest::Controller().SetTestMode(TestMode::TransactionTest);
        world.Place("{use: managers/ui}");
        const int64_t gold = ShopTest::Wallet(ResourceType::HardCurrency);
        const auto payment = PaymentOf(Finish(StartBuying(Gold500)));
        EXPECT_EQ(KindOf(payment), c.outcome);
        EXPECT_EQ(ShopTest::Wallet(ResourceType::HardCurrency) - gold, c.gold);
        EXPECT_EQ(backend.CheckCount(), 1);
        EXPECT_EQ(world.OnDisk(Purchasing_Yoomoney::WaitProductPrefsKey), c.kept ? Gold500 : "");
        world.RunFrames(2);
        for (const char* words : {"Nothing was paid", "The payment has not been confirmed yet"}) {
            // Each phrase must be on screen exactly when the expected text contains it. Where no
            // text is expected both must be absent, so the wrong message fails the case just as a
            // missing one does.
            const bool told = c.told && std::string(c.told).find(words) != std::string::npos;
            EXPECT_EQ(Engine::Visibility::LabelsWith(words).size(), told ? 1u : 0u) << words;
        }
        if (c.kept) {
            // Paid after all: the next start grants it, once.
            world.Restart();
            backend.SetStandingCheck(Check::Processed);
            StartGame();
            EXPECT_EQ(ShopTest::Wallet(ResourceType::HardCurrency) - gold, 500);
            EXPECT_EQ(WaitProduct(), "");
        }
        Platform::INativePlugins::Install(nullptr);
    }
}

/// A system browser tab that the test closes.
class ScriptedSafeBrowsing final : public Platform::IWebBrowsing {
public:
    // There is no in-app view to add, and the browser tab is reported as available, which leads
    // the purchase to the tab.
    Engine::Ref<Platform::IWebView> AddWebView(Engine::SceneObject&) override { return nullptr; }
    bool IsSafeBrowsingAvailable() const override { return true; }
    void OpenSafeBrowsing(const std::string& url, std::function<void()> onClosed) override {
        opened.push_back(url);
        // Kept for the test, whose call to it stands for the player closing the tab. It is empty
        // until a page opens, which the test uses as the sign to go on, and a later page replaces
        // it.
        close = std::move(onClosed);
    }

    std::vector<std::string> opened;
    std::function<void()> close;
};

TEST_F(RoublePayments, AClosedSafeBrowsingTabCountsAsAPaymentAttempt) {
    const auto browsing = std::make_shared<ScriptedSafeBrowsing>();
    Platform::IWebBrowsing::Install(browsing);
    StartGame();
    backend.SetStandingCheck(Check::Processed);
    const auto task = StartBuying(Gold500);
    ASSERT_TRUE(world.RunUntil([&] { return browsing->close != nullptr; }, 10));
    EXPECT_EQ(browsing->opened, std::vector{backend.CheckoutUrl() + "?orderId=1"});
    world.RunFrames(5);
    // While the tab is open the backend is not asked at all. The close is what starts the check,
    // since the tab reports nothing about the payment itself.
    EXPECT_EQ(backend.CheckCount(), 0);
    browsing->close();
    EXPECT_EQ(KindOf(PaymentOf(Finish(task))), "PurchaseSuccessful");

    WebViewPuchasingSession session;
    world.Start(session.ShowPaymentPage(backend.CheckoutUrl(), true, false).Execute());
    // The session counts as running at once, before a frame has passed. This is what lets it turn
    // away the second call below.
    EXPECT_TRUE(session.IsRunning());
    world.AllowError("Session is already running.");
    world.Start(session.ShowPaymentPage(backend.CheckoutUrl(), true, false).Execute());
    EXPECT_EQ(world.Logged("Session is already running."), 1);
    // One tab was opened by the purchase above and one by the first call on this session. A third
    // entry would mean that the refused call had opened a page as well.
    EXPECT_EQ(browsing->opened.size(), 2u) << "a second page opened beside the first";
    // This is now the callback of the session's own page, as opening it replaced the one from the
    // purchase.
    browsing->close();
    world.RunFrames(2);
    EXPECT_FALSE(session.IsRunning());
    Platform::IWebBrowsing::Install(nullptr);
}

TEST_F(RoublePayments, ASuspendedQueueEndsThePurchaseWithinItsLimitsAndChargesNothing) {
    StartGame();
    const int64_t gold = ShopTest::Wallet(ResourceType::HardCurrency);
    backend.SetStandingCheck(Check::Dropped);
    const auto task = StartBuying(Gold500);
    Checkout()->Pay();
    // Dropped connections are slow to come to an end, so the limit is far wider than elsewhere.
    // The point is that the purchase does end, even with the request queue suspended.
    const auto result = Finish(task, 900);
    EXPECT_FALSE(CorvellKit::NetSystem::Instance()->IsProcessing()) << "the drops should have suspended the queue";
    EXPECT_EQ(KindOf(PaymentOf(result)), "UserCancelledPurchase");
    EXPECT_EQ(ShopTest::Wallet(ResourceType::HardCurrency), gold);
    // No answer arrived, so the payment may still have gone through. It stays remembered for a
    // later start, although this purchase ends like a cancel.
    EXPECT_EQ(WaitProduct(), Gold500);
}

TEST(RoubleSdkCallbacks, NeedTheirObjectsName) {
    World world;
    world.AllowError("must be named");
    StartRules(world);
    // The component sits on an object with another name than the one it requires. Two frames let
    // it start up, and the count of one shows that the complaint is made once and not in every
    // frame.
    world.Place("{name: Elsewhere, PurchasingYoomoneyAndroidSdkTokenization: {}}");
    world.RunFrames(2);
    EXPECT_EQ(world.Logged("must be named \"PurchasingYoomoney\""), 1);
}

}  // namespace
}  // namespace Testing
