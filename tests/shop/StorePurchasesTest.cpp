/*
 * Buys shop items and checks that goods and payment stay in step through cancels, lost network,
 * failing saves and restarts in the middle of a purchase. Most tests take one path: StartBuying
 * starts a transaction, Touch presses the sheet, frames run until pending has finished, and the
 * wallet is compared with the amount read beforehand. The preference TestStore.Pending carries an
 * unconfirmed payment over a restart, so tests read it to see whether a purchase is settled, or
 * write it to stage an earlier run. World::OnDisk is compared with Preferences::GetString to tell
 * what is saved from what is only in memory. The last tests cover in-game prices and a run with
 * the services kit.
 */
#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "engine/canvas/Visibility.h"
#include "engine/canvas/text/Label.h"
#include "engine/net/Network.h"
#include "engine/scene/Scenes.h"
#include "engine/storage/Preferences.h"
#include "game/economy/ResourceHelper.h"
#include "game/profile/Player.h"
#include "platform/billing/StoreBilling.h"
#include "platform/billing/TestStoreSheet.h"
#include "services/kit/core/CorvellKitStartUp.h"
#include "shop/ShopInitialization.h"
#include "shop/controllers/NoAdsPurchaseController.h"
#include "shop/controllers/StarterPackPurchaseController.h"
#include "shop/items/Goods.h"
#include "shop/items/IShopItem_Cannon.h"
#include "shop/purchases/ShopTransactionImpl_Cannon.h"
#include "shop/purchases/TransactionResults.h"
#include "shop/purchasing/StoreIAP.h"
#include "support/Backend.h"
#include "support/Records.h"
#include "support/SavingFails.h"
#include "support/Shop.h"
#include "support/SyncFails.h"
#include "support/Touch.h"
#include "toolkit/text/Loc.h"

namespace Testing {
namespace {

using namespace Vuroza::Shop;
using GameCore::ResourceType;

// Every test of this fixture begins in production mode. Those that buy again after RestartShop
// call Production() once more first.
class StorePurchases : public ShopTest {
protected:
    StorePurchases() { Production(); }

    /// Starts the purchase of the item, which opens the store's sheet.
    void StartBuying(const std::string& key) {
        // The task stays in the fixture so that the test can poll it and read its result after
        // this call. A second call replaces the task of the purchase before.
        pending = TheShop().StartTransaction(Item(key), nullptr);
        world.Start(pending->Execute());
        // These frames let a test press the sheet straight after the call.
        world.RunFrames(2);
    }

    /// Runs frames until the store holds the payment of the product, as it does from the press on.
    bool RunUntilPaid(const std::string& key) {
        // Searches the stored list as text, so the id counts wherever it stands in it. Callers
        // assert the result, since false means that the payment did not show up in time.
        return world.RunUntil(
            [&] { return Engine::Preferences::GetString("TestStore.Pending").find(key) != std::string::npos; }, 5);
    }

    // Empty until a purchase is started, so it must not be dereferenced before that.
    std::optional<Template::Tools::Task<Template::Shop::TransactionResultPtr>> pending;
};

TEST_F(StorePurchases, ASheetMarkedAsATestStoreSellsAGoldPackForNothing) {
    const int64_t gold = Wallet(ResourceType::HardCurrency);
    StartBuying("ironhowl.gold.item02");
    Touch touch(world);
    // The mark itself is tapped first, and the purchase must still be open afterwards for the buy
    // button to work.
    touch.TapText("Test store");
    touch.TapText("Buy for free");
    ASSERT_TRUE(world.RunUntil([&] { return pending->IsFinished(); }, 5));

    const auto result = std::dynamic_pointer_cast<const TransactionResult_IAP>(pending->Result());
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->IsSuccessful());
    // Null if the store reported any other outcome, hence the assertion before the transaction id
    // is read.
    const auto* paid = dynamic_cast<const Template::Purchasing::IPurchaseSuccessful*>(result->IapResult.get());
    ASSERT_TRUE(paid);
    EXPECT_TRUE(paid->TransactionId().starts_with("TEST."));
    EXPECT_EQ(Wallet(ResourceType::HardCurrency), gold + 500);
    // Buying gold switches the ads off as well, not only the item made for that.
    EXPECT_TRUE(NoAdsPurchaseController::IsAdsDisabled());
    // Confirmed: nothing is left for the next start, and the receipt was never written down.
    EXPECT_EQ(Engine::Preferences::GetString("TestStore.Pending"), "[]");
    for (const auto& record : Platform::Recorder("billing").Read())
        EXPECT_EQ(record.ToString().find("signature"), std::string::npos);
}

TEST_F(StorePurchases, ACancelledSheetGrantsNothingAndTheItemCanBeBoughtAgain) {
    const int64_t gold = Wallet(ResourceType::HardCurrency);
    StartBuying("ironhowl.gold.item01");
    // The error has to be allowed before the tap that brings it about.
    world.AllowError("Purchase failed ironhowl.gold.item01 with result UserCancelled");
    Touch(world).TapText("Cancel");
    ASSERT_TRUE(world.RunUntil([&] { return pending->IsFinished(); }, 5));
    EXPECT_FALSE(pending->Result()->IsSuccessful());
    EXPECT_EQ(Wallet(ResourceType::HardCurrency), gold);

    StartBuying("ironhowl.gold.item01");
    Touch(world).TapText("Buy for free");
    ASSERT_TRUE(world.RunUntil([&] { return pending->IsFinished(); }, 5));
    // Two purchases were started but only the second was paid, so the wallet grows by 100 and not
    // by 200.
    EXPECT_EQ(Wallet(ResourceType::HardCurrency), gold + 100);
}

// The sheet asks for the price that the shop's card shows, written the same way, in dollars and in roubles, in
// either language.
TEST_F(StorePurchases, TheSheetWritesThePriceAsTheShopsCardDoes) {
    // Looks for the sheet on each call, because the test opens several in turn, and gives null
    // when none is open.
    const auto sheetPart = [](std::string_view path) {
        const auto sheet = Engine::Scenes::Find<Platform::TestStoreSheet>();
        return sheet ? sheet->GetTransform()->Find(path)->GetObject() : nullptr;
    };
    // The fallback texts "no sheet" here and "no card" below differ, so that a missing sheet and a
    // missing card can never pass as equal prices.
    const auto sheetPrice = [&] {
        const auto price = sheetPart("Panel/Body/Price");
        return price ? price->Get<Engine::Label>()->PlainText() : std::string("no sheet");
    };
    const auto cardPrice = [](const std::string& key) {
        const auto card = std::dynamic_pointer_cast<IShopItem_Cannon>(Item(key));
        return card ? GameCore::ResourceHelper::GetPriceText(*card->Price()) : std::string("no card");
    };
    world.AllowError("with result UserCancelled");
    for (const char* language : {"English", "Russian"}) {
        Loc::SetLanguage(language);
        StartBuying("ironhowl.gold.item01");
        EXPECT_EQ(sheetPrice(), "$0.99 USD") << language;
        EXPECT_EQ(sheetPrice(), cardPrice("ironhowl.gold.item01")) << language;
        // Tapped by its object and not by its text, since the language changes between rounds.
        Touch(world).Tap(sheetPart("Panel/Buttons/Cancel"));
        ASSERT_TRUE(world.RunUntil([&] { return pending->IsFinished(); }, 5));
    }
    // A store whose prices are in roubles, kept by the testers' choice.
    Engine::Preferences::SetInt(ShopInitializationData::AdminForcePurchasingKey, 1);
    world.WriteContent("configs/billing/StoreCatalogue.yaml", R"(type: StoreCatalogue
products:
  - {id: ironhowl.gold.item01, title: Store/Gold100, price: 1490, priceText: "1 490 ₽", currency: RUB})");
    RestartShop();
    Production();
    // The rest reads the store's own sheet, so the test ends here if the shop has turned to
    // another way of paying.
    ASSERT_FALSE(Controller().IsUsingYoomoney());
    StartBuying("ironhowl.gold.item01");
    // The amount is written as in the catalogue's priceText, followed by the currency code, and
    // not built from the number 1490. The language is still Russian from the last round of the
    // loop.
    EXPECT_EQ(sheetPrice(), "1 490 ₽ RUB");
    EXPECT_EQ(sheetPrice(), cardPrice("ironhowl.gold.item01"));
}

TEST_F(StorePurchases, OnePurchaseOfAProductRunsAtATimeAndUnknownProductsAreNone) {
    const auto store = Engine::Scenes::Find<Template::Purchasing::StoreIAP::Purchasing_StoreIAP>();
    StartBuying("ironhowl.gold.item01");
    // A second start for the same product throws, and the count below shows that the refused call
    // leaves the first transaction running alone.
    EXPECT_THROW((void)store->StartPurchase("ironhowl.gold.item01", false, ""), std::logic_error);
    EXPECT_EQ(store->RunningTransactions().Count(), 1);
    std::shared_ptr<const Template::Purchasing::IProduct> product;
    // The call returns true even for an unknown id; only the null product says that there is no
    // such thing.
    EXPECT_TRUE(store->TryGetProduct("ironhowl.gold.item99", product));
    EXPECT_FALSE(product);

    world.AllowError("but it is not running");
    // Copied while the transaction still runs, so that it can be consumed once more after the
    // purchase has ended. That late call is only logged as an error and must not throw.
    const auto running = store->RunningTransactions().List().front();
    Touch(world).TapText("Buy for free");
    ASSERT_TRUE(world.RunUntil([&] { return pending->IsFinished(); }, 5));
    store->ConsumeTransaction(running);
    EXPECT_EQ(world.Logged("Trying to consume transaction for ironhowl.gold.item01 but it is not running."), 1);
}

TEST_F(StorePurchases, WhatIsOwnedForGoodIsKnownAgainFromTheStoresReceipt) {
    // Asked before the purchases too, so that the true answer below can only be due to them.
    EXPECT_FALSE(Controller().IsStartCannonRequireRestore());
    for (const char* key : {"ironhowl.noads.item", "ironhowl.cannonbuy.tutorial.off50"}) {
        StartBuying(key);
        Touch(world).TapText("Buy for free");
        ASSERT_TRUE(world.RunUntil([&] { return pending->IsFinished(); }, 5)) << key;
    }
    EXPECT_TRUE(Controller().IsStartCannonRequireRestore());
    // Ads come back by the cheat page's reset, and go again at the next start, as the store still holds the receipt.
    Controller().NoAdsController()->ResetAndClear();
    EXPECT_FALSE(NoAdsPurchaseController::IsAdsDisabled());
    RestartShop();
    world.RunFrames(2);
    EXPECT_TRUE(NoAdsPurchaseController::IsAdsDisabled());
}

TEST_F(StorePurchases, WithoutNetworkNothingIsShownOrPaid) {
    Engine::Network::SetReachable(false);
    const auto result = Buy("ironhowl.gold.item01");
    // The type of the result matters here: the player's lack of network is told apart from a
    // purchase that failed in the store.
    EXPECT_TRUE(std::dynamic_pointer_cast<const TransactionResult_IAP_NoInternet>(result));
    EXPECT_TRUE(Platform::Recorder("billing").Read("InitiatePurchase").empty());
}

TEST_F(StorePurchases, OutsideProductionTheStoreIsNotAsked) {
    // Replaces the production mode set by the fixture's constructor.
    Controller().TransactionImpl()->TestMode = ShopTransactionImpl_Cannon::PurchasingTestMode::SkipTransaction;
    // Without network a production purchase fails, as the test above shows, so success here means
    // that the store was left out.
    Engine::Network::SetReachable(false);
    const int64_t gold = Wallet(ResourceType::HardCurrency);
    const auto result = std::dynamic_pointer_cast<const TransactionResult_IAP>(Buy("ironhowl.gold.item01"));
    ASSERT_TRUE(result && result->IsSuccessful());
    // A TestPurchase stands in for the store's answer, yet the goods are granted as for a real
    // payment.
    EXPECT_TRUE(std::dynamic_pointer_cast<const Template::Purchasing::TestPurchase>(result->IapResult));
    EXPECT_EQ(Wallet(ResourceType::HardCurrency), gold + 100);
}

/// However many frames pass between the payment and the kill, the next start grants the pack once, and later starts
/// grant nothing more.
TEST_F(StorePurchases, AKillAtAnyFrameAfterThePaymentGrantsThePackExactlyOnce) {
    const int64_t gold = Wallet(ResourceType::HardCurrency);
    int64_t expected = gold;
    // Zero frames restarts the shop straight after the tap; each further round lets the purchase
    // get one frame further before it is cut off.
    for (int frames = 0; frames <= 3; ++frames) {
        Production();
        StartBuying("ironhowl.gold.item01");
        Touch(world).TapText("Buy for free");
        world.RunFrames(frames);
        RestartShop();
        world.RunFrames(5);
        // The sum is carried over the rounds, so the four of them end at the starting gold plus
        // 400. A pack lost or granted twice in one round shows up in that round's message.
        expected += 100;
        EXPECT_EQ(Wallet(ResourceType::HardCurrency), expected) << frames << " frames after the payment";
        // The second restart proves that the first one settled the payment: a purchase still
        // pending would be granted again here.
        RestartShop();
        world.RunFrames(5);
        EXPECT_EQ(Wallet(ResourceType::HardCurrency), expected) << "restored twice, " << frames << " frames";
    }
}

TEST_F(StorePurchases, WhatIsBoughtReachesTheDiskAtTheEndOfItsFrameHoweverRecentTheLastSave) {
    // Gives the wallet enough gold for the silver pack, which costs 50.
    GameCore::Player::Resources().Set(GameCore::Resource(ResourceType::HardCurrency, 1000));
    world.RunFrames();
    for (const std::string key : {"ironhowl.coin.item01", "ironhowl.daily.silver"}) {
        // Saving just before the purchase makes the last save as recent as it can be, so a save
        // put off because of its recency would be caught below.
        ASSERT_TRUE(Engine::Preferences::Commit());
        auto task = TheShop().StartTransaction(Item(key), nullptr);
        world.Start(task.Execute());
        ASSERT_TRUE(world.RunUntil([&] { return task.IsFinished(); }, 5)) << key;
        ASSERT_TRUE(task.Result()->IsSuccessful()) << key;
        // Runs one more frame, so that the end of the frame in which the goods came has passed
        // before the disk is read.
        world.RunFrames();
        EXPECT_EQ(world.OnDisk("PlayerResources"), Engine::Preferences::GetString("PlayerResources"))
            << key << ": a kill now would lose it";
    }
}

/// The start offer's window is shown once: were the gun to wait for it to choose the gun, a kill between the payment's
/// commit and that choice would leave the gun paid for and never handed over.
TEST_F(StorePurchases, TheStartOffersGunReachesTheDiskWithItsPayment) {
    const GameCore::CannonKey gun{GameCore::CannonType::Artillery, GameCore::Player::StartOfferCannonID};
    // Without this check, a gun owned from the start would let the test pass for the wrong reason.
    ASSERT_FALSE(GameCore::Player::Instance()->IsCannonAcquired(gun));
    StartBuying("ironhowl.cannonbuy.tutorial.off50");
    Touch(world).TapText("Buy for free");
    ASSERT_TRUE(world.RunUntil([&] { return pending->IsFinished(); }, 5));
    world.RunFrames();
    // Asserted first, because the gun's place on disk says something about this rule only if the
    // payment is there too.
    ASSERT_NE(world.OnDisk("TestStore.Owned").find("ironhowl.cannonbuy.tutorial.off50"), std::string::npos);
    EXPECT_TRUE(GameCore::Player::Instance()->IsCannonAcquired(gun));
    EXPECT_EQ(world.OnDisk("PlayerCannons"), Engine::Preferences::GetString("PlayerCannons"))
        << "a kill now would keep the payment and lose the gun";
}

TEST_F(StorePurchases, TheStoreIsToldOfAPurchaseOnlyByTheCommitThatHoldsItsGoods) {
    world.AllowError("Cannot save the game");
    const int64_t gold = Wallet(ResourceType::HardCurrency);
    StartBuying("ironhowl.gold.item01");
    world.RunFrames(2);
    {
        Touch(world).TapText("Buy for free");
        // The payment has to be recorded before saving starts to fail, so that the fault strikes
        // between the payment and the saving of its goods.
        ASSERT_TRUE(RunUntilPaid("ironhowl.gold.item01"));
        // Saving fails for as long as this object lives, which is to the end of the block.
        const SavingFails failing;
        ASSERT_TRUE(world.RunUntil([&] { return pending->IsFinished(); }, 5));
        world.RunFrames(5);
    }
    // Saving works again at the end of a frame, and the game is killed right after it.
    using Engine::Preferences::SaveStatus;
    // Stops at the first moment when saving works again, so the disk is read before later frames
    // can hide a state that was only half written.
    ASSERT_TRUE(world.RunUntil([] { return Engine::Preferences::Status() == SaveStatus::Saving; }, 2));
    const bool goodsOnDisk = world.OnDisk("PlayerResources") == Engine::Preferences::GetString("PlayerResources");
    const bool pendingOnDisk = world.OnDisk("TestStore.Pending").find("ironhowl.gold.item01") != std::string::npos;
    EXPECT_TRUE(goodsOnDisk);
    // Unequal flags mean that exactly one of the two is on disk: goods with the purchase settled,
    // or a pending purchase whose goods are still to come. With the check above, the first is
    // expected: true and false.
    EXPECT_NE(goodsOnDisk, pendingOnDisk) << "the goods and the store's pending purchase are both or neither on disk";
    RestartShop();
    world.RunFrames(5);
    EXPECT_EQ(Wallet(ResourceType::HardCurrency), gold + 100) << "granted once";
}

/// Saving fails at the press on the sheet's Buy, or from the frame after the payment, and the game is killed before
/// saving works again, or saving works again first. What the player is told holds at the next start: a purchase told as
/// gone through has its goods, one that has not started none, and one that the store could not confirm has them where
/// its payment reached the disk.
TEST_F(StorePurchases, APaymentWhoseSaveFailsIsGrantedAtTheNextStartAsThePlayerIsTold) {
    world.AllowError("Cannot save the game");
    world.AllowError("The game closes while it cannot be saved");
    world.AllowError("Purchase failed");
    // Installed ahead of the restart; the fault itself begins later, when a SyncFails object is
    // made.
    SyncFails::Install();
    RestartShop();
    PlaceScreensAndAds(world);
    // Selects which helper the fail lambda creates: SavingFails for DiskFull, SyncFails for the
    // other.
    enum class Fault { DiskFull, SyncThenEveryWrite };
    const std::string notStarted = "The purchase has not started, since the game cannot be saved right now";
    const std::string unconfirmed = "The payment could not be confirmed, since the game cannot be saved right now.";
    struct Case {
        const char* name;
        Fault fault;
        bool atThePress;     ///< from the press on, before the store's record is committed; else once it is
        bool savedAgain;     ///< saving works again before the kill
        std::string told;    ///< beside the reward, if any
        bool goodsAfterAll;  ///< at the next start
    };
    // The first three cases end with the pack granted, since the payment reached the disk or the
    // fault came after it. In the last one nothing could be written at the press, so the purchase
    // never started and the gold stays as it was.
    const Case cases[] = {
        {"a sync that fails at the press, then every write", Fault::SyncThenEveryWrite, true, false, unconfirmed, true},
        {"a sync that fails at the press, then saving works", Fault::SyncThenEveryWrite, true, true, unconfirmed, true},
        {"a full disk after the payment", Fault::DiskFull, false, false, "", true},
        {"a full disk at the press", Fault::DiskFull, true, false, notStarted, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Production();
        const int64_t gold = Wallet(ResourceType::HardCurrency);
        StartBuying("ironhowl.gold.item01");
        {
            // Optionals let a fault begin in the middle of the purchase and end early through
            // reset(). Otherwise they last to the end of this block, past RestartShop, so the
            // restart takes place with saving still broken.
            std::optional<SavingFails> full;
            std::optional<SyncFails> syncFails;
            // Both branches are cast to void because the two emplace calls return different types.
            const auto fail = [&] { c.fault == Fault::DiskFull ? (void)full.emplace() : (void)syncFails.emplace(); };
            if (c.atThePress) fail();
            Touch(world).TapText("Buy for free");
            if (!c.atThePress) {
                ASSERT_TRUE(RunUntilPaid("ironhowl.gold.item01"));
                fail();
            }
            ASSERT_TRUE(world.RunUntil([&] { return pending->IsFinished(); }, 5));
            world.RunFrames(5);
            const auto result = std::dynamic_pointer_cast<const TransactionResult_IAP>(pending->Result());
            ASSERT_TRUE(result);
            // Success is reported only when the fault came after the payment; a fault at the press
            // makes the purchase fail for the player, even where the goods arrive at the next
            // start.
            EXPECT_EQ(result->IsSuccessful(), !c.atThePress);
            // Exactly the message named by the case may be on screen. An empty told equals neither
            // text, so both are expected zero times.
            for (const std::string& text : {notStarted, unconfirmed})
                EXPECT_EQ(Engine::Visibility::LabelsWith(text).size(), text == c.told ? 1u : 0u) << text;
            if (c.savedAgain) {
                full.reset();
                syncFails.reset();
                world.RunFrames(5);
            }
            RestartShop();
        }
        world.RunFrames(5);
        // The gold is read anew in each round, so each case is judged by its own purchase: 100
        // more, or nothing.
        EXPECT_EQ(Wallet(ResourceType::HardCurrency), c.goodsAfterAll ? gold + 100 : gold);
        EXPECT_EQ(Engine::Preferences::GetString("TestStore.Pending").find("ironhowl.gold.item01"), std::string::npos);
        // Set up again after the restart, for the messages of the next round.
        PlaceScreensAndAds(world);
    }
}

/// Whatever sells it (a card, an offer's window, the start offer, the subscription), a store item bought while the game
/// cannot be saved asks the store for nothing, grants nothing, and says that nothing was paid.
TEST_F(StorePurchases, NoPaymentStartsWhileTheGameCannotBeSaved) {
    world.AllowError("Cannot save the game");
    world.AllowError("The game closes while it cannot be saved");
    Win(GameCore::MissionMode::Main, 3);  // the starter pack is on offer from Main 4
    PlaceScreensAndAds(world);
    // Lives to the end of the test, so that all five purchases are tried with saving broken.
    const SavingFails failing;
    for (const char* key : {"ironhowl.gold.item01", "ironhowl.starterpack.item01", "ironhowl.noads.item",
                            "ironhowl.cannonbuy.tutorial.off50", "ironhowl.premium.week"}) {
        SCOPED_TRACE(key);
        const int64_t gold = Wallet(ResourceType::HardCurrency);
        // Messages of earlier rounds may still be on screen, so each purchase is checked for
        // adding one to the count and not for a fixed number.
        const size_t told = Engine::Visibility::LabelsWith("The purchase has not started").size();
        const auto result = std::dynamic_pointer_cast<const TransactionResult_IAP>(Buy(key));
        ASSERT_TRUE(result);
        EXPECT_FALSE(result->IsSuccessful());
        const auto* failed = dynamic_cast<const Template::Purchasing::PurchaseFailed*>(result->IapResult.get());
        // The error tells this refusal apart from a cancelled purchase or any other failure.
        EXPECT_TRUE(failed && failed->Error() == Template::Purchasing::CannotRememberError);
        world.RunFrames(2);
        EXPECT_EQ(Engine::Visibility::LabelsWith("The purchase has not started").size(), told + 1);
        EXPECT_EQ(Wallet(ResourceType::HardCurrency), gold);
    }
    // Checked once after the loop, as a request, sheet, grant or pending record left by any of the
    // five would still show here.
    EXPECT_TRUE(Platform::Recorder("billing").Read("InitiatePurchase").empty());
    EXPECT_TRUE(Engine::Visibility::LabelsWith("Buy for free").empty());
    EXPECT_FALSE(NoAdsPurchaseController::IsAdsDisabled());
    EXPECT_FALSE(Controller().HasSubscription());
    EXPECT_EQ(Engine::Preferences::GetString("TestStore.Pending").find("ironhowl"), std::string::npos);
}

TEST_F(StorePurchases, OrderNumbersNeverRepeatOnceTheirCounterIsLost) {
    std::set<std::string> orders;
    for (int purchase = 0; purchase < 3; ++purchase) {
        // Two orders have been numbered by now. A number drawn from the counter alone would start
        // over and repeat one of them, leaving two entries in the set and not three.
        if (purchase == 2) Engine::Preferences::DeleteKey("TestStore.LastOrder");
        StartBuying("ironhowl.gold.item01");
        Touch(world).TapText("Buy for free");
        ASSERT_TRUE(world.RunUntil([&] { return pending->IsFinished(); }, 5));
        const auto result = std::dynamic_pointer_cast<const TransactionResult_IAP>(pending->Result());
        ASSERT_TRUE(result && result->IsSuccessful());
        orders.insert(
            dynamic_cast<const Template::Purchasing::IPurchaseSuccessful&>(*result->IapResult).TransactionId());
        world.RunFrames(2);
    }
    EXPECT_EQ(orders.size(), 3u);
}

TEST_F(StorePurchases, APackTheWalletCannotHoldIsRefusedBeforeItIsPaid) {
    // Leaves room for 50 gold, while the pack holds 100.
    GameCore::Player::Resources().Set(
        GameCore::Resource(ResourceType::HardCurrency, GameCore::PlayerResourcesData::MaxAmount - 50));
    pending = TheShop().StartTransaction(Item("ironhowl.gold.item01"), nullptr);
    world.Start(pending->Execute());
    // Nobody taps anything, so the transaction has to end by itself, without waiting for a sheet.
    ASSERT_TRUE(world.RunUntil([&] { return pending->IsFinished(); }, 5));
    EXPECT_FALSE(pending->Result()->IsSuccessful());
    EXPECT_EQ(Wallet(ResourceType::HardCurrency), GameCore::PlayerResourcesData::MaxAmount - 50);
    // No billing record may name the product, which shows that the refusal came before the store
    // was involved.
    for (const auto& record : Platform::Recorder("billing").Read())
        EXPECT_EQ(record.ToString().find("ironhowl.gold.item01"), std::string::npos) << record.ToString();
}

TEST_F(StorePurchases, ARestoredPaymentIsGrantedEvenWhenTheShopNoLongerOffersIt) {
    // Paid in an earlier run and never confirmed: the start cannon, which the shop no longer lists once its offer was
    // shown, and a starter pack that is not the current offer.
    Engine::Preferences::SetString("TestStore.Pending",
                                   R"([{"id": "ironhowl.cannonbuy.tutorial.off50", "transactionId": "T1"},
            {"id": "ironhowl.starterpack.item02", "transactionId": "T2"}])");
    // Marks the offer as shown, which takes the start cannon off the shop's list before the
    // restart has to grant it.
    GameCore::Player::Instance()->SetStartCannonShown(1);
    const int64_t silver = Wallet(ResourceType::SoftCurrency);
    RestartShop();
    world.RunFrames(5);

    EXPECT_TRUE(GameCore::Player::Instance()->IsCannonAcquired({GameCore::CannonType::Artillery, 2}));
    EXPECT_TRUE(Controller().StarterPackController()->Data().HasKeyInPurchased("ironhowl.starterpack.item02"));
    // The two restored payments bring 30,000 silver between them.
    EXPECT_EQ(Wallet(ResourceType::SoftCurrency), silver + 30000);
    // An empty list means that both payments were confirmed, so a further start has nothing left
    // to grant.
    EXPECT_EQ(Engine::Preferences::GetString("TestStore.Pending"), "[]");
}

TEST_F(StorePurchases, APremiumPaidBeforeAKillSwitchesTheAdsOffWhenItIsRestored) {
    // No button is pressed in this test: the subscription and the switched-off ads must both
    // follow from this record alone.
    Engine::Preferences::SetString("TestStore.Pending", R"([{"id": "ironhowl.premium.week", "transactionId": "T1"}])");
    RestartShop();
    world.RunFrames(5);

    EXPECT_TRUE(Controller().HasSubscription());
    EXPECT_TRUE(NoAdsPurchaseController::IsAdsDisabled()) << "as when it is bought with the game running";
    EXPECT_EQ(Engine::Preferences::GetString("TestStore.Pending"), "[]");
}

using InGamePurchases = ShopTest;

/// A conversion that the player accepted sets the price: its silver and gold are paid, not the item's own price, and
/// a wallet that cannot pay all of it pays nothing.
TEST_F(InGamePurchases, AnAcceptedConversionPaysItsFinalPrice) {
    using Conversion = Template::Shop::Impl::IPurchaseScenarioAdapter::SuggestInGameCurrencyConversionResult;
    // The accepted price is 300 silver and 20 gold, unlike the item's own price of 50 gold.
    const auto conversion = std::make_shared<Conversion>(
        true,
        std::vector<Template::Shop::Impl::ShopItemPricePtr>{std::make_shared<SoftCurrencyPrice>(300),
                                                            std::make_shared<HardCurrencyPrice>(20)},
        0.0f, 0.0f);
    auto& wallet = GameCore::Player::Resources();
    // Empties the wallet first, so that the amounts added below are exact: 299 silver is one short
    // of the price, while the 20 gold would be enough.
    wallet.Subtract(GameCore::Resource(ResourceType::SoftCurrency, Wallet(ResourceType::SoftCurrency)));
    wallet.Subtract(GameCore::Resource(ResourceType::HardCurrency, Wallet(ResourceType::HardCurrency)));
    wallet.Add({ResourceType::SoftCurrency, 299});
    wallet.Add({ResourceType::HardCurrency, 20});
    auto& transactions = *Controller().TransactionImpl();
    const auto item = Item("ironhowl.coin.item01");  // 50 gold for 5,000 silver

    auto refused = transactions.PerformTransaction(item, conversion);
    world.Start(refused.Execute());
    world.RunFrames();
    EXPECT_FALSE(refused.Result()->IsSuccessful());
    // Both balances must be untouched. Taking the gold before finding the silver too low would
    // leave 0 here.
    EXPECT_EQ(Wallet(ResourceType::SoftCurrency), 299);
    EXPECT_EQ(Wallet(ResourceType::HardCurrency), 20);

    // The missing silver makes 300, so the same conversion can now be paid in full.
    wallet.Add({ResourceType::SoftCurrency, 1});
    auto paid = transactions.PerformTransaction(item, conversion);
    world.Start(paid.Execute());
    world.RunFrames();
    const auto result = std::dynamic_pointer_cast<const TransactionResult_InGame>(paid.Result());
    ASSERT_TRUE(result && result->IsSuccessful());
    // Compares pointers, so the result has to carry the very conversion that was passed in.
    EXPECT_EQ(result->ConversionResult, conversion);
    // 300 silver are paid and 5,000 received, which leaves 5,000; the 20 gold go to 0. The item's
    // own 50 gold could not have been paid from this wallet.
    EXPECT_EQ(Wallet(ResourceType::SoftCurrency), 5000);
    EXPECT_EQ(Wallet(ResourceType::HardCurrency), 0);
}

/// With the services kit running against a backend on loopback, as in production.
TEST(StoreWithTheKit, AKillAfterThePaymentGrantsThePackOnceAtTheNextStart) {
    // Declared before the world, so it is destroyed after it and outlives everything that talks to
    // it.
    Backend backend;
    World world;
    // Repeats the whole start after every Restart, with the backend configured before the kit
    // starts and the kit started before the shop.
    const auto start = [&] {
        FixBalance(world);
        backend.Configure();
        StartRules(world);
        ASSERT_TRUE(RunKitStartUp(world));
        ASSERT_TRUE(StartShop(world));
        ShopTest::Production();
    };
    start();
    // An assertion inside the lambda leaves only the lambda, so this one ends the test if the kit
    // is not running.
    ASSERT_TRUE(CorvellKit::CorvellKitStartUp::IsInitialized());
    const int64_t gold = ShopTest::Wallet(ResourceType::HardCurrency);
    auto purchase = ShopTest::TheShop().StartTransaction(ShopTest::Item("ironhowl.gold.item03"), nullptr);
    world.Start(purchase.Execute());
    world.RunFrames(2);
    Touch(world).TapText("Buy for free");

    // Restarts with no RunFrames after the tap, so the grant is left to the next start.
    world.Restart();
    start();
    world.RunFrames(5);
    EXPECT_EQ(ShopTest::Wallet(ResourceType::HardCurrency), gold + 1200);
    world.Restart();
    start();
    world.RunFrames(5);
    // The same sum as after the first restart: the pack's 1,200 gold came once, and the second
    // start found nothing more to grant.
    EXPECT_EQ(ShopTest::Wallet(ResourceType::HardCurrency), gold + 1200);
}

}  // namespace
}  // namespace Testing
