/*
 * Plays purchases through the real screens with simulated touches: an upgrade asks for a price, a
 * popup offers packs for what is lacking, and a pack is paid with gold or through the store. The
 * fixture's helpers start a purchase, read the cards and tap them, each letting time run so the
 * screens can open or close. The callback's answer is kept in one optional, which tells an
 * undecided purchase from a declined one. Later tests drive the same pieces without the upgrade:
 * the top-up tasks, the loading cover, the reward screen and the adapter that the shop's purchase
 * scenario uses.
 */
#include <gtest/gtest.h>

#include "engine/canvas/Visibility.h"
#include "engine/canvas/text/Label.h"
#include "engine/core/Screen.h"
#include "engine/net/Network.h"
#include "engine/storage/Preferences.h"
#include "game/flow/UIStateCollection.h"
#include "game/profile/Player.h"
#include "screens/lobby/UIResourceBuy.h"
#include "shop/PurchaseHelper.h"
#include "shop/controllers/NoAdsPurchaseController.h"
#include "shop/controllers/ResourcePromoController.h"
#include "shop/controllers/StarterPackPurchaseController.h"
#include "shop/items/ShopItems.h"
#include "shop/purchases/PurchaseScenarioAdapter_Cannon.h"
#include "shop/purchases/ShopTransactionImpl_Cannon.h"
#include "shop/screens/UIPurchaseReward.h"
#include "shop/screens/UIShop_Cannon.h"
#include "shop/screens/UIShop_LoadingIndicator.h"
#include "shop/widgets/UIShopSectionScroll.h"
#include "support/Shop.h"
#include "support/Touch.h"
#include "ui/elements/UILayer.h"
#include "ui/elements/UIManager.h"

namespace Testing {
namespace {

using namespace Vuroza::Shop;
using GameCore::PurchaseData;
using GameCore::ResourcePack;
using GameCore::ResourceType;
using GameCore::UIManager;
using GameCore::UIResourceBuy;
using GameCore::UIResourceItemBuy;
using GameCore::PurchaseHelper::TryPurchase;
using UI::UIShop_LoadingIndicator;
using Vuroza::PurchaseRewardScreen::UIPurchaseReward;

/// The shop on the shipped catalogue, with the game's screens and a finger to answer them.
class PurchaseFlow : public ShopTest {
protected:
    PurchaseFlow() {
        Engine::Screen::SetSize(1920, 1080);
        world.Place("{use: managers/ui}");
        world.RunFrames();
    }

    /// Starts buying something for the price, as an upgrade does; what the callback heard is in `taken`.
    void StartPurchase(const ResourcePack& price) {
        // Cleared first, so an answer left from an earlier purchase cannot pass for this one's.
        taken.reset();
        TryPurchase(PurchaseData("Upgrade", {}, {}, price), [this](bool paid) { taken = paid; }, false);
        world.Run(0.5f);
    }

    static Engine::Ref<UIResourceBuy> Popup() { return UIManager::MainLayer()->GetElement<UIResourceBuy>(); }
    static bool Shown(const Engine::Ref<GameCore::UIElement>& element) { return element->IsActive(); }

    /// The amounts of the cards on show, left to right.
    static std::vector<int64_t> Offers() {
        std::vector<int64_t> amounts;
        for (const auto& card : Popup()->GetAllInChildren<UIResourceItemBuy>()) {
            amounts.push_back(card->Item()->ResourceConsumable()->Amount());
        }
        return amounts;
    }

    // Finds a card by the amount it gives, not by its price. An amount that is not on show is
    // recorded as a failure without ending the test, so the checks after it still run.
    void PickOffer(int64_t amount) {
        for (const auto& card : Popup()->GetAllInChildren<UIResourceItemBuy>()) {
            if (card->Item()->ResourceConsumable()->Amount() != amount) continue;
            touch.Tap(card->GetTransform()->Find("Buy"));
            world.Run(0.5f);
            return;
        }
        ADD_FAILURE() << "no card of " << amount;
    }

    void Close() {
        touch.Tap(Popup()->GetTransform()->Find("Panel/TitleBar/Close"));
        world.Run(0.5f);
    }

    // Confirms the reward and waits 1.5 s, longer than for the popup, before the caller looks at
    // the wallet or the screen.
    void TakeReward() {
        touch.Tap(UIManager::MainLayer()->GetElement<UIPurchaseReward>()->GetTransform()->Find("Ok"));
        world.Run(1.5f);
    }

    // Sets the two balances outright instead of adding to them, so the tests can state exact
    // totals.
    static void SetWallet(int64_t silver, int64_t gold) {
        auto& wallet = GameCore::Player::Resources();
        wallet.Set({ResourceType::SoftCurrency, silver});
        wallet.Set({ResourceType::HardCurrency, gold});
    }

    Touch touch{world};
    // Empty while the purchase is undecided, false when it was not made, true when it was paid.
    std::optional<bool> taken;
};

TEST_F(PurchaseFlow, AnUpgradeLackingSilverOffersThreePacksAndTakesNothingWhenClosed) {
    SetWallet(100, 20);
    // The state on top is remembered, so that the test can check that closing the popup leaves no
    // extra state behind.
    const GameCore::UIStatePtr below = UIManager::MainLayer()->GetTopState();
    StartPurchase(ResourcePack({ResourceType::SoftCurrency, 150}));
    ASSERT_TRUE(Shown(Popup()));
    // The lack is 150 - 100 = 50, and the smallest silver pack, 5000, already covers it.
    EXPECT_EQ(Offers(), (std::vector<int64_t>{5000, 12000, 30000}));
    EXPECT_FALSE(taken.has_value());

    Close();
    EXPECT_EQ(taken, false);
    EXPECT_FALSE(Shown(Popup()));
    EXPECT_EQ(UIManager::MainLayer()->GetTopState(), below);
    EXPECT_EQ(Wallet(ResourceType::SoftCurrency), 100);
}

TEST_F(PurchaseFlow, WhatTheWalletPaysForReachesTheDiskAtTheEndOfItsFrame) {
    SetWallet(1000, 0);
    for (const bool isConfirmed : {false, true}) {
        SCOPED_TRACE(isConfirmed ? "confirmed in its window" : "paid at once");
        // Each round writes its own number, so the second cannot pass on what the first left on
        // the disk.
        const int bought = isConfirmed ? 2 : 1;
        // The game saved a moment before, so only a commit asked for carries the purchase at once.
        if (!isConfirmed) Engine::Preferences::Commit();
        TryPurchase(
            PurchaseData("Gun", {}, {}, ResourcePack({ResourceType::SoftCurrency, 150})),
            [bought](bool paid) {
                // What was bought is written inside the callback, so that it goes to the disk in
                // the same commit as the lowered balance.
                if (paid) Engine::Preferences::SetInt("bought", bought);
            },
            isConfirmed);
        // The window needs time to open, and saves could happen in those frames. Committing again
        // just before the tap leaves the purchase as the news since the last save.
        if (isConfirmed) {
            world.Run(0.5f);
            Engine::Preferences::Commit();
            touch.TapText("Buy");
        }
        // The callback has run before another frame does; the next frame is what carries the
        // result to the disk.
        ASSERT_EQ(Engine::Preferences::GetInt("bought"), bought);
        world.RunFrames();
        EXPECT_EQ(world.OnDisk("bought"), std::to_string(bought));
        // 150 is paid in each round: 1000 - 150 = 850, then 850 - 150 = 700.
        const std::string silver = isConfirmed ? R"("SoftCurrency":700)" : R"("SoftCurrency":850)";
        EXPECT_NE(world.OnDisk("PlayerResources").find(silver), std::string::npos) << world.OnDisk("PlayerResources");
    }
}

TEST_F(PurchaseFlow, AChosenSilverPackIsPaidWithGoldAndShownButThePurchaseIsStartedAnew) {
    // 60 gold is less than the 100 that the 12000 pack costs.
    SetWallet(100, 60);
    StartPurchase(ResourcePack({ResourceType::SoftCurrency, 8000}));
    // 7900 is lacking, so 5000 is passed over and the offers begin at 12000.
    EXPECT_EQ(Offers(), (std::vector<int64_t>{12000, 30000, 70000}));
    // The gold arrives while the popup is open. The pick must look at the wallet as it is now, not
    // as it was when the offers were made.
    SetWallet(100, 200);
    PickOffer(12000);
    EXPECT_FALSE(Shown(Popup()));
    ASSERT_TRUE(Shown(UIManager::MainLayer()->GetElement<UIPurchaseReward>()));
    // The reward is still on show, and the upgrade's callback is not answered until it has been
    // dismissed.
    EXPECT_FALSE(taken.has_value());

    TakeReward();
    EXPECT_FALSE(Shown(UIManager::MainLayer()->GetElement<UIPurchaseReward>()));
    // 100 + 12000 silver, with nothing yet taken for the upgrade; 200 - 100 gold.
    EXPECT_EQ(Wallet(ResourceType::SoftCurrency), 12100);
    EXPECT_EQ(Wallet(ResourceType::HardCurrency), 100);
    // The top-up does not finish the upgrade that asked for it.
    EXPECT_EQ(taken, false);
    StartPurchase(ResourcePack({ResourceType::SoftCurrency, 8000}));
    EXPECT_EQ(taken, true);
    // The upgrade asked for a second time is paid at once: 12100 - 8000 = 4100.
    EXPECT_EQ(Wallet(ResourceType::SoftCurrency), 4100);
}

TEST_F(PurchaseFlow, ASilverPackLackingGoldOffersGoldFirst) {
    SetWallet(0, 20);
    StartPurchase(ResourcePack({ResourceType::SoftCurrency, 150}));
    PickOffer(5000);  // 50 gold
    ASSERT_TRUE(Shown(Popup()));
    // 50 - 20 leaves 30 gold lacking, so the silver offers give way to gold ones in the same
    // popup.
    EXPECT_EQ(Offers(), (std::vector<int64_t>{100, 500, 1200}));

    PickOffer(100);
    ASSERT_TRUE(Shown(UIManager::MainLayer()->GetElement<UIPurchaseReward>()));
    TakeReward();
    EXPECT_FALSE(Shown(Popup()));
    // The 20 gold held before and the 100 bought; the 50 for the silver pack was not taken.
    EXPECT_EQ(Wallet(ResourceType::HardCurrency), 120);
    // Neither the silver pack nor the upgrade was bought on the way.
    EXPECT_EQ(Wallet(ResourceType::SoftCurrency), 0);
    EXPECT_EQ(taken, false);
}

TEST_F(PurchaseFlow, WithoutNetworkAGoldPackSaysSoOverItsPriceAndTheOffersStay) {
    // Without Production() a gold pack is granted straight away, as in the test above; with it the
    // payment goes to the store, which needs the network.
    Production();
    Engine::Network::SetReachable(false);
    SetWallet(0, 0);
    StartPurchase(ResourcePack({ResourceType::HardCurrency, 40}));
    PickOffer(100);
    EXPECT_TRUE(Shown(Popup()));
    EXPECT_FALSE(Engine::Visibility::LabelsWith("No connection to the store").empty());
    EXPECT_FALSE(Shown(UIManager::MainLayer()->GetElement<UIShop_LoadingIndicator>()));
    // The refusal leaves the player at the offers, so the upgrade stays undecided until the popup
    // is closed.
    EXPECT_FALSE(taken.has_value());
    Close();
    EXPECT_EQ(taken, false);
    EXPECT_EQ(Wallet(ResourceType::HardCurrency), 0);
    // Reachability is a global setting and would otherwise stay off for later tests.
    Engine::Network::SetReachable(true);
}

TEST_F(PurchaseFlow, APriceOfSilverAndGoldOffersOnlyTheFirstThatIsLacking) {
    SetWallet(0, 0);
    StartPurchase(ResourcePack({{ResourceType::SoftCurrency, 300}, {ResourceType::HardCurrency, 20}}));
    // Both resources are lacking, but the title speaks of the first in the price's order.
    EXPECT_EQ(Popup()->GetTitleText(), "You are 300 Silver short");
    Close();
    EXPECT_EQ(taken, false);
    // Closing the silver offers ends the purchase; no popup for the 20 gold follows.
    EXPECT_FALSE(Shown(Popup()));
}

TEST_F(PurchaseFlow, TheTopUpPutsForwardOneOfThreeCardsAndBothOfTwo) {
    std::vector<std::shared_ptr<IShopItem_Resource>> gold;
    for (const auto& item : TheShop().ShopItems()) {
        if (auto pack = std::dynamic_pointer_cast<IShopItem_Gold>(item)) gold.push_back(pack);
    }
    // The last case takes the first five packs, so a shorter catalogue must stop the test before
    // the iterators run past the end.
    ASSERT_GE(gold.size(), 5u);
    struct Case {
        size_t offers;
        std::vector<bool> big;
    };
    // Two cards are both large, three have a large middle one, and five have none.
    for (const auto& [offers, big] : {Case{2, {true, true}}, {3, {false, true, false}}, {5, std::vector(5, false)}}) {
        SCOPED_TRACE(offers);
        // The popup's state is built directly, because a purchase would settle the number of
        // offers itself. With a lack of 0 the title names no amount.
        const GameCore::UIStatePtr state = GameCore::UIStateCollection::ResourceBuy(
            ResourceType::HardCurrency, {gold.begin(), gold.begin() + static_cast<std::ptrdiff_t>(offers)}, 0);
        UIManager::MainLayer()->AddState(state);
        world.Run(0.3f);
        std::vector<bool> shown;
        for (const auto& card : Popup()->GetAllInChildren<UIResourceItemBuy>()) {
            // A width of 300 divides the large cards from the ordinary ones.
            shown.push_back(Engine::RectTransform::Of(card)->Size().x > 300);
        }
        EXPECT_EQ(shown, big);
        EXPECT_EQ(Popup()->GetTitleText(), "Not enough gold");
        UIManager::MainLayer()->CloseState(state);
        world.Run(0.3f);
    }
}

TEST_F(PurchaseFlow, AnExperiencePackTopUpTellsWhetherItsPaymentWentThrough) {
    // A catalogue whose experience pack is sold for real money, so that its payment can fail.
    world.WriteContent("configs/shop/ShopDataSource_Google.yaml", R"(
type: ShopDataSource
shopData:
  itemDescriptions:
    - {kind: ShopItemData_Resource, key: ironhowl.gold.item01, shopSectionKey: Experience, sprite: icons/experience_icon,
       price: {kind: ShopItemPrice_IAP, iapKey: ironhowl.gold.item01, offlinePrice: "$0.99"},
       consumable: {kind: Experience, amount: 500}})");
    // The restart makes the shop load the catalogue just written. The screens are placed again
    // after it, and Production() is set for the new run.
    RestartShop();
    world.Place("{use: managers/ui}");
    world.RunFrames();
    Production();
    world.AllowError("Purchase failed ironhowl.gold.item01 with result UserCancelled");
    // The cancelled payment comes first, while the experience is still 0; after a paid round its
    // check for 0 could not hold.
    for (const bool pays : {false, true}) {
        SCOPED_TRACE(pays);
        // The task stays in this scope while its coroutine runs, since its result is read from it
        // afterwards.
        auto topUp = GameCore::PurchaseHelper::SuggestBuyExperience(100);
        world.Start(topUp.Execute());
        world.Run(0.5f);
        PickOffer(500);
        touch.TapText(pays ? "Buy for free" : "Cancel");
        world.Run(1);
        if (pays) TakeReward();
        // Checked before Result(), which has a meaning once the task has ended.
        ASSERT_TRUE(topUp.IsFinished());
        EXPECT_EQ(topUp.Result(), pays);
        EXPECT_EQ(Wallet(ResourceType::PlayerEXP), pays ? 500 : 0);
    }
}

TEST_F(PurchaseFlow, LackingEnergyIsSentToTheShopsEnergyPacks) {
    std::vector<std::string> reached;
    // Subscribed before the tap, so that no scroll is missed while the shop opens.
    Template::Shop::Impl::UI::UIShopSectionScroll::ScrollToSectionEvent->SubscribeStatic(
        [&reached](const std::string& section) { reached.push_back(section); });
    StartPurchase(ResourcePack({ResourceType::EnergyCurrency, 50}));
    // Energy has no popup of packs here: the purchase is declined at once, and a window leads to
    // the shop instead.
    EXPECT_EQ(taken, false);
    touch.TapText("To the shop");
    // The shop has to open and then scroll, so the test waits for the event itself, up to 5 s,
    // rather than for a fixed time.
    ASSERT_TRUE(world.RunUntil([&reached] { return !reached.empty(); }, 5));
    EXPECT_TRUE(Shown(UIManager::MainLayer()->GetElement<UI::UIShop_Cannon>()));
    EXPECT_EQ(reached.back(), "Energy");
}

TEST_F(PurchaseFlow, AFailedStorePaymentKeepsTheGoldOffersOpenAndShowsNoReward) {
    Production();
    // The cancelled payment is logged as an error, so it is named in advance as expected.
    world.AllowError("Purchase failed ironhowl.gold.item01 with result UserCancelled");
    SetWallet(0, 0);
    const GameCore::UIStatePtr below = UIManager::MainLayer()->GetTopState();
    StartPurchase(ResourcePack({ResourceType::HardCurrency, 40}));
    PickOffer(100);
    // The store's sheet is up, over the cover of this purchase.
    EXPECT_TRUE(Shown(UIManager::MainLayer()->GetElement<UIShop_LoadingIndicator>()));
    touch.TapText("Cancel");
    world.Run(1);
    EXPECT_FALSE(Shown(UIManager::MainLayer()->GetElement<UIShop_LoadingIndicator>()));
    EXPECT_FALSE(Shown(UIManager::MainLayer()->GetElement<UIPurchaseReward>()));
    ASSERT_TRUE(Shown(Popup()));
    EXPECT_EQ(Wallet(ResourceType::HardCurrency), 0);
    // A failed payment does not decide the upgrade: the offers are still open and another pack
    // could be picked.
    EXPECT_FALSE(taken.has_value());

    Close();
    EXPECT_EQ(taken, false);
    EXPECT_EQ(UIManager::MainLayer()->GetTopState(), below);
}

TEST_F(PurchaseFlow, AStoreThatDoesNotAnswerCountsDownToAClose) {
    const auto cover = UIManager::MainLayer()->GetElement<UIShop_LoadingIndicator>();
    UIManager::MainLayer()->AddState(GameCore::UIStateCollection::ShopTransactionLoading());
    // Reads what a player would see: a timer whose parent is switched off counts as hidden, even
    // if it still holds a number.
    const auto timer = [&cover] {
        const auto text = cover->GetTransform()->Find("Timer");
        return text->GetObject()->IsActiveInHierarchy() ? text->GetObject()->Get<Engine::Label>()->Text() : "(hidden)";
    };
    const auto close = cover->GetTransform()->Find("Close");
    std::vector<std::string> seen;
    // This half second puts the samples in the middle of each second, away from the moments when
    // the number changes.
    world.Run(0.5f);
    for (int second = 0; second < 16; second++) {
        world.Run(1);
        seen.push_back(timer());
        // The close box has not come in yet: a tap there goes to the cover.
        if (second == 3) touch.Tap(close);
    }
    // From 1.5 s on, half a second into each second: from 5 s on it counts the seconds left until the close box comes
    // in.
    EXPECT_EQ(seen, (std::vector<std::string>{"(hidden)", "(hidden)", "(hidden)", "(hidden)", "10", "9", "8", "7", "6",
                                              "5", "4", "3", "2", "1", "(hidden)", "(hidden)"}));
    // The cover is still up, so the early tap on the close box's place did nothing; the same tap
    // now closes it.
    ASSERT_TRUE(Shown(cover));
    touch.Tap(close);
    world.Run(1);
    EXPECT_FALSE(Shown(cover));
}

TEST_F(PurchaseFlow, TheRewardShowsARowForEachGoodAndClosesAfterOk) {
    using Vuroza::PurchaseRewardScreen::UIPurchaseRewardItem;
    using Vuroza::PurchaseRewardScreen::UIPurchaseRewardItemDetailed;
    // Three wins reach Main 4, where that pack enters the shop and can be looked up by its key.
    Win(GameCore::MissionMode::Main, 3);  // for the first starter pack
    const auto screen = UIManager::MainLayer()->GetElement<UIPurchaseReward>();
    struct Case {
        const char* key;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {"ironhowl.gold.item02", {"500"}},
        {"ironhowl.starterpack.item01", {"300", "10,000"}},
        {"ironhowl.noads.item", {"No more ads", "100"}},
        {"ironhowl.energy.item04", {"<sprite=\"InfinityIcon\" index=0> Energy"}},
        {"ironhowl.premium.week", {}},
    };
    for (const auto& [key, rows] : cases) {
        SCOPED_TRACE(key);
        const auto item = std::dynamic_pointer_cast<IShopItem_Cannon>(Item(key));
        // The screen is run directly, with no purchase before it, so the wallet and the items'
        // prices play no part.
        world.Start(screen->ShowReward(UIPurchaseReward::SerializedShopItem(item)));
        world.Run(0.3f);
        ASSERT_TRUE(Shown(screen));
        const auto cards = screen->GetAllInChildren<UIPurchaseRewardItemDetailed>();
        // One item makes one card, and the goods inside it make the card's rows.
        ASSERT_EQ(cards.size(), 1u);
        std::vector<std::string> shown;
        for (const auto& row : cards[0]->GetAllInChildren<UIPurchaseRewardItem>()) {
            shown.push_back(row->GetTransform()->Find("Amount")->GetObject()->Get<Engine::Label>()->Text());
        }
        EXPECT_EQ(shown, rows);
        TakeReward();
        EXPECT_FALSE(Shown(screen));
    }
    // A good that the screen cannot show stops it before anything is shown.
    const auto cannon = std::dynamic_pointer_cast<IShopItem_Cannon>(Item("ironhowl.cannonbuy.tutorial.off50"));
    world.AllowError("Purchase reward display not implemented for consumable");
    world.Start(screen->ShowReward(UIPurchaseReward::SerializedShopItem(cannon)));
    world.Run(0.3f);
    EXPECT_FALSE(Shown(screen));
}

TEST_F(PurchaseFlow, ABoughtResourcePromotionIsRecordedAndSwitchesAdsOff) {
    // The item is built by hand on default data and joined to the controller's own promo
    // controller, so it need not be in the catalogue.
    const auto promo = std::make_shared<ShopItem_ResourcePromo>(Engine::Ref<Engine::Component>(&Controller()),
                                                                std::make_shared<ShopItemData_ResourcePromo>(),
                                                                Controller().GetResourcePromoController());
    int bought = 0;
    Controller().GetResourcePromoController()->OnPromoBuy.SubscribeStatic([&bought] { ++bought; });
    // Ads must still be on here, or the check at the end would prove nothing.
    ASSERT_FALSE(NoAdsPurchaseController::IsAdsDisabled());
    // Hands over the goods without a payment, which is the step where the promotion is recorded.
    Controller().TransactionImpl()->GivePurchasedConsumables(promo);
    EXPECT_EQ(bought, 1);
    EXPECT_TRUE(NoAdsPurchaseController::IsAdsDisabled());
}

using Adapter = Template::Shop::Impl::IPurchaseScenarioAdapter;

TEST_F(PurchaseFlow, TheAdapterPaysFromTheWalletAndRefusesWhatCannotBeBoughtNow) {
    PurchaseScenarioAdapter_Cannon adapter;
    SetWallet(0, 120);
    struct Case {
        int64_t price;
        float lacking;
    };
    // With 120 gold, 150 lacks 30; an equal price lacks 0, and a surplus also reads as 0, not as a
    // negative amount.
    for (const auto [price, lacking] : {Case{150, 30}, {120, 0}, {20, 0}}) {
        auto check = adapter.CheckHasEnoughInGameResources(std::make_shared<HardCurrencyPrice>(price), nullptr);
        world.Start(check.Execute());
        EXPECT_EQ(check.Result().NotEnoughAmount, lacking) << price;
    }

    // Runs the adapter's check as a task and returns its answer, which carries both the verdict
    // and the text for the player.
    const auto allowed = [&](const std::string& key) {
        auto task = adapter.CheckPurchaseAllowed(
            std::dynamic_pointer_cast<Template::Shop::Impl::IShopItemWithProperties>(Item(key)), nullptr);
        world.Start(task.Execute());
        return task.Result();
    };
    EXPECT_TRUE(allowed("ironhowl.daily.silver").IsPurchaseAllowed);
    auto& daily = *Controller().DailySilverController();
    // Three claims use up the day. Despite the method's name, the claims counted are the silver
    // offer's, since this is its controller.
    for (int claim = 0; claim < 3; ++claim) daily.ConsumeDailyGold();
    const auto reloading = allowed("ironhowl.daily.silver");
    EXPECT_FALSE(reloading.IsPurchaseAllowed);
    EXPECT_EQ(reloading.Error, "The free reward is not ready yet.");
    // A starter pack that waits for the lobby is refused without a word.
    Win(GameCore::MissionMode::Main, 3);
    Controller().StarterPackController()->SetStatus(StarterPackPurchaseController::ControllerStatus::WaitingForLobby);
    const auto pack = allowed("ironhowl.starterpack.item01");
    EXPECT_FALSE(pack.IsPurchaseAllowed);
    // The empty text matters: the refusal is told apart from the one above, which has a message to
    // show.
    EXPECT_EQ(pack.Error, "");
}

TEST_F(PurchaseFlow, TheAdapterOffersPacksForTheWholeLackAndAClosedOfferIsDeclined) {
    PurchaseScenarioAdapter_Cannon adapter;
    EXPECT_FALSE(adapter.IsCurrencyConversionSupported());
    // The lack is a fraction, and the title shows it cut down to 2,500, not rounded up to 2,501.
    auto silver = adapter.SuggestBuySoftCurrency(nullptr, nullptr, {2500.7f});
    world.Start(silver.Execute());
    world.Run(0.5f);
    ASSERT_TRUE(Shown(Popup()));
    EXPECT_EQ(Popup()->GetTitleText(), "You are 2,500 Silver short");
    EXPECT_EQ(Offers(), (std::vector<int64_t>{5000, 12000, 30000}));
    Close();
    ASSERT_TRUE(silver.IsFinished());
    // Closing the popup finishes the task with a declined answer and no offer, so the scenario is
    // not left waiting.
    EXPECT_FALSE(silver.Result().IsAccepted);
    EXPECT_FALSE(silver.Result().ChosenOffer);

    auto gold = adapter.SuggestBuyHardCurrency(nullptr, nullptr, 600.2f);
    // The hard currency suggestion may be absent, so it is checked before it is run.
    ASSERT_TRUE(gold);
    world.Start(gold->Execute());
    world.Run(0.5f);
    // 500 falls short of 600.2, so the offers begin at 1200.
    EXPECT_EQ(Offers(), (std::vector<int64_t>{1200, 2500, 6500}));
    PickOffer(2500);
    ASSERT_TRUE(gold->IsFinished());
    EXPECT_TRUE(gold->Result().IsAccepted);
    EXPECT_EQ(gold->Result().ChosenHardCurrencyOffer->Key(), "ironhowl.gold.item04");
    // Buying it is the scenario's: the offer only chose.
    EXPECT_FALSE(Shown(Popup()));
    // The balance is the one that the test began with; the 2500 picked has not been added.
    EXPECT_EQ(Wallet(ResourceType::HardCurrency), 20);
}

TEST_F(PurchaseFlow, InTheShopAPackLackingGoldIsBoughtInPlaceOfTheItem) {
    using namespace Template::Shop::Impl::PurchaseScenarioResults;
    SetWallet(0, 10);
    auto purchase = Template::Shop::Impl::PurchaseScenario::RunPurchaseScenario(
        std::make_shared<PurchaseScenarioAdapter_Cannon>(), Controller().Shop(), Item("ironhowl.exp.item01"));
    world.Start(purchase.Execute());
    // The scenario runs as a task beside the test, which answers its popup as a player would.
    world.Run(0.5f);
    EXPECT_EQ(Offers(), (std::vector<int64_t>{100, 500, 1200}));
    PickOffer(500);
    TakeReward();
    ASSERT_TRUE(purchase.IsFinished());
    // The result's type tells this ending from a purchase of the item itself.
    const auto result = std::dynamic_pointer_cast<const AdditionalHardCurrencyPurchase>(purchase.Result());
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->AdditionalHardTransactionResult->IsSuccessful());
    // 10 + 500 gold. The experience pack is neither paid for nor given, so its balance stays at 0.
    EXPECT_EQ(Wallet(ResourceType::HardCurrency), 510);
    EXPECT_EQ(Wallet(ResourceType::PlayerEXP), 0);
}

}  // namespace
}  // namespace Testing
