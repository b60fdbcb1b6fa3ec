/*
 * Exercises the shop's timed and conditional offers: starter packs, the daily gold, the chain of
 * gun promotions, the subscription and the choice of top-up packs. Tests reach an offer by winning
 * missions, then buy it or move the clock, and read the result from the wallet, the shop's item
 * list, the controllers or the preferences. Most use the common shop fixture; the promotions start
 * the rules and the shop themselves, and repeat that after each restart. Items are looked up anew
 * after a purchase or restart, because the offer behind them may have changed.
 */
#include <gtest/gtest.h>

#include "engine/canvas/text/Label.h"
#include "engine/core/DateTime.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/storage/Preferences.h"
#include "game/campaign/CampaignManager.h"
#include "game/flow/UIStateCollection.h"
#include "game/profile/Player.h"
#include "meta/energy/EnergyManager.h"
#include "meta/premium/SubscriptionController.h"
#include "meta/promotions/CannonsPromoManager.h"
#include "meta/upgrades/DeliveryManager.h"
#include "screens/banners/OfferBanners.h"
#include "screens/map/UnlockPopups.h"
#include "shop/PurchaseHelper.h"
#include "shop/controllers/DailyPurchaseController.h"
#include "shop/controllers/NoAdsPurchaseController.h"
#include "shop/controllers/StarterPackPurchaseController.h"
#include "shop/items/IShopItem_Cannon.h"
#include "shop/purchases/TransactionResults.h"
#include "shop/screens/UIShop_Cannon.h"
#include "support/Rects.h"
#include "support/Shop.h"
#include "ui/elements/UILayer.h"
#include "ui/elements/UIManager.h"

namespace Testing {
namespace {

using namespace Vuroza::Shop;
using GameCore::MissionMode;
using GameCore::ResourceType;
using Status = StarterPackPurchaseController::ControllerStatus;

// Collects the keys in the shop's own order. The cast picks out starter packs by type, so a pack
// with an unexpected key would show up as well.
std::vector<std::string> StarterPackItems() {
    std::vector<std::string> keys;
    for (const auto& item : ShopTest::TheShop().ShopItems()) {
        if (std::dynamic_pointer_cast<IShopItem_StarterPack>(item)) keys.push_back(item->Key());
    }
    return keys;
}

using StarterPacks = ShopTest;

TEST_F(StarterPacks, AtMain4TheFirstIsOfferedAndBuyingItBringsTheNext) {
    EXPECT_EQ(StarterPackItems(), std::vector<std::string>{});
    // A campaign begins at Main 1, so two wins lead to Main 3, one short of the offer.
    Win(MissionMode::Main, 2);
    EXPECT_EQ(Controller().StarterPackController()->Status(), Status::Unavailable);

    Win(MissionMode::Main, 1);  // Main 4
    // The expected list has one key: later packs stay out of the shop until their turn, not merely
    // locked.
    EXPECT_EQ(StarterPackItems(), std::vector<std::string>{"ironhowl.starterpack.item01"});
    const int64_t gold = Wallet(ResourceType::HardCurrency);
    ASSERT_TRUE(Buy("ironhowl.starterpack.item01")->IsSuccessful());
    EXPECT_EQ(Wallet(ResourceType::HardCurrency), gold + 300);
    EXPECT_EQ(StarterPackItems(), std::vector<std::string>{"ironhowl.starterpack.item02"});

    // The offer and the purchase outlast a restart.
    RestartShop();
    EXPECT_EQ(StarterPackItems(), std::vector<std::string>{"ironhowl.starterpack.item02"});
    EXPECT_TRUE(Controller().StarterPackController()->Data().HasKeyInPurchased("ironhowl.starterpack.item01"));
}

TEST_F(StarterPacks, APackThatIsNotTheOfferCannotBeBought) {
    Win(MissionMode::Main, 3);
    const auto offered = std::dynamic_pointer_cast<IShopItem_StarterPack>(Item("ironhowl.starterpack.item01"));
    EXPECT_TRUE(offered->IsAllowedToBuy());
    // The status is set directly, with no change to the item. The pack obtained while it was on
    // offer has to ask the controller again and refuse.
    Controller().StarterPackController()->SetStatus(Status::WaitingForLobby);
    EXPECT_FALSE(offered->IsAllowedToBuy());
    // Starting the transaction anyway throws instead of returning a failed result, so callers have
    // to ask IsAllowedToBuy first.
    EXPECT_THROW((void)TheShop().StartTransaction(offered, nullptr), std::logic_error);
}

TEST_F(StarterPacks, AResetCountsEachLostMissionOnce) {
    auto& controller = *Controller().StarterPackController();
    // The controller already listens for lost missions when it is reset. If the reset added a
    // second subscription beside the first, the single event below would count as 2.
    controller.ResetAndClear();
    GameCore::CampaignManager::InvokeMissionLostEvent();
    EXPECT_EQ(controller.Data().MissionLosses, 1);
}

class DailyGold : public ShopTest {
protected:
    // The screens and ads are needed for the claims paid by watching an ad. A restart takes them
    // away, so a test that goes on to watch ads places them again.
    DailyGold() { PlaceScreensAndAds(world); }

    // Looks the item up on each call, so the helper stays valid across a restart of the shop.
    static std::shared_ptr<IShopItem_Daily> Daily() {
        return std::dynamic_pointer_cast<IShopItem_Daily>(Item("ironhowl.daily.gold"));
    }
};

TEST_F(DailyGold, GivesTenFreeThenTenForEachOfTwoAdsThenCountsDown) {
    const int64_t gold = Wallet(ResourceType::HardCurrency);
    EXPECT_TRUE(std::dynamic_pointer_cast<Template::Shop::Impl::ShopItemPrices::ShopItemPrice_Free>(Daily()->Price()));
    EXPECT_TRUE(Buy("ironhowl.daily.gold")->IsSuccessful());
    EXPECT_EQ(Daily()->Status(), DailyResourceStatus::ForAds);
    EXPECT_TRUE(
        std::dynamic_pointer_cast<Template::Shop::Impl::ShopItemPrices::ShopItemPrice_ViewAds>(Daily()->Price()));
    for (int ad = 0; ad < 2; ++ad) {
        // The result's type shows that the claim went through the ad path; a free claim that also
        // succeeded would fail the cast.
        const auto result = std::dynamic_pointer_cast<const TransactionResult_ViewAds>(Buy("ironhowl.daily.gold"));
        ASSERT_TRUE(result && result->IsSuccessful());
    }
    // One free claim and two ads at 10 gold each make 30.
    EXPECT_EQ(Wallet(ResourceType::HardCurrency), gold + 30);
    EXPECT_EQ(Daily()->Status(), DailyResourceStatus::Reloading);
    EXPECT_FALSE(Daily()->IsAllowedToBuy());

    const float left = Daily()->SecondsBeforeReload();
    world.Run(10);
    EXPECT_NEAR(Daily()->SecondsBeforeReload(), left - 10, 0.1);
}

TEST_F(DailyGold, ADayOfClaimsOutlastsARestartAndMidnightOpensTheNext) {
    // Three claims use up a day: the free one and both ads.
    for (int claim = 0; claim < 3; ++claim) Buy("ironhowl.daily.gold");
    const auto stored = Engine::JSONObject::Parse(Engine::Preferences::GetString("dailyGold"));
    ASSERT_TRUE(stored);
    // 2 is how Reloading is stored, the highest status that a load accepts.
    EXPECT_EQ(stored->GetInt("status"), 2);
    EXPECT_EQ(stored->GetInt("adsLeftToday"), 0);
    // The day is saved as its number within the year, which is what tells a later start whether
    // the claims still belong to today.
    EXPECT_EQ(stored->GetInt("today"), Engine::DateTime::Now().DayOfYear());
    // The silver offer keeps its own day, untouched by gold.
    EXPECT_FALSE(Engine::Preferences::HasKey("dailySilver"));

    // A minute later it is still the same day, so the restart must not hand out the claims again.
    RestartShop(60);
    EXPECT_EQ(Daily()->Status(), DailyResourceStatus::Reloading);
    // Midnight while the game runs, paused or not: the day's end follows the local clock.
    RestartShop(Daily()->SecondsBeforeReload() - 2);
    // With the scale at 0 the scaled game time stands still, so a countdown built on it would
    // never reach the new day.
    Engine::Time::SetScale(0);
    world.Run(4);
    EXPECT_EQ(Daily()->Status(), DailyResourceStatus::Free);
    EXPECT_EQ(Daily()->ForAdsLeft(), 2);
    // The scale is global to the engine and would otherwise stay at 0 for whatever runs next.
    Engine::Time::SetScale(1);
}

TEST_F(DailyGold, ADamagedDayReadsAsAFreshOneAndIsTold) {
    const int today = Engine::DateTime::Now().DayOfYear();
    // The day is today's, so the record is not dismissed as an old one: the two bad numbers have
    // to be caught by their own ranges.
    Engine::Preferences::SetString("dailyGold",
                                   fmt::format(R"({{"status": 7, "adsLeftToday": 50, "today": {}}})", today));
    RestartShop();
    PlaceScreensAndAds(world);
    EXPECT_EQ(Daily()->Status(), DailyResourceStatus::Free);
    // The unreadable count falls back to 0 rather than to a full day's 2. It costs the player
    // nothing, as the free claim opens the two ads, and all three claims below succeed.
    EXPECT_EQ(Daily()->ForAdsLeft(), 0);
    for (int claim = 0; claim < 3; ++claim) EXPECT_TRUE(Buy("ironhowl.daily.gold")->IsSuccessful()) << claim;
    EXPECT_EQ(Daily()->Status(), DailyResourceStatus::Reloading);
    // Each bad field is reported once under its own name, so one does not hide the other.
    EXPECT_EQ(world.Logged(R"(Skipped the saved "status": 7 is outside 0 to 2)"), 1);
    EXPECT_EQ(world.Logged(R"(Skipped the saved "adsLeftToday": 50 is outside 0 to 2)"), 1);
}

/// On the shipped balance, whose chain of promotions starts at Main 9.
class Promotions : public testing::Test {
protected:
    // The rules start before the shop, and tests that restart keep to the same order. The check is
    // an EXPECT because a fatal assertion cannot be used in a constructor.
    Promotions() {
        world.Place("{use: managers/ui}");
        StartRules(world);
        EXPECT_TRUE(StartShop(world));
    }

    // Returns the first promoted gun in the shop, or null when none is running. Callers ask again
    // after time passes or a purchase, as the chain moves on to another gun.
    static std::shared_ptr<IShopItem_PremiumCannon> Offer() {
        for (const auto& item : ShopTest::TheShop().ShopItems()) {
            if (auto cannon = std::dynamic_pointer_cast<IShopItem_PremiumCannon>(item)) return cannon;
        }
        return nullptr;
    }

    // The cast is not checked, so the offer must be priced in hard currency.
    static int64_t PriceOf(const IShopItem_PremiumCannon& offer) {
        return std::dynamic_pointer_cast<HardCurrencyPrice>(offer.Price())->Amount();
    }

    World world;
};

TEST_F(Promotions, AtMain9APromotionDiscountsAGunAndBuyingItOffersTheNext) {
    // Seven wins reach Main 8, where nothing is offered yet; the eighth reaches Main 9.
    Win(MissionMode::Main, 7);
    EXPECT_FALSE(Offer());
    Win(MissionMode::Main, 1);
    ASSERT_TRUE(Offer());
    EXPECT_EQ(Offer()->CannonData().cannonID, 6);
    EXPECT_EQ(PriceOf(*Offer()), 630);  // 900 less 30 %
    // The text has markup in front, so the test compares its tail: four hours, shown as hours and
    // minutes.
    EXPECT_TRUE(Offer()->RemainingTimeTextFunc()().ends_with("> 04:00")) << Offer()->RemainingTimeTextFunc()();

    // Adds the full price, so the purchase can be paid whatever the wallet held before.
    GameCore::Player::Resources().Add({ResourceType::HardCurrency, 630});
    (void)ShopTest::TheShop().StartTransaction(Offer(), nullptr);
    // The gun is owned as soon as the transaction returns; fitting it and showing the unlock
    // window are checked after two frames.
    EXPECT_TRUE(GameCore::Player::Instance()->IsCannonAcquired({GameCore::CannonType::Artillery, 6}));
    world.RunFrames(2);
    EXPECT_EQ(GameCore::Player::Instance()->GetCurrentCannonID(GameCore::CannonType::Artillery), 6);
    EXPECT_TRUE(GameCore::UIManager::MainLayer()->GetElement<GameCore::UICannonUnlocked>()->IsActive());
    ASSERT_TRUE(Offer());
    EXPECT_EQ(Offer()->CannonData().cannonID, 8);
    EXPECT_EQ(PriceOf(*Offer()), 900);  // 1500 less 40 %

    // Its time runs out, after less than a day, and nothing follows the chain's last gun.
    world.MoveClock(6 * 3600 + 1);
    world.RunFrames(2);
    EXPECT_FALSE(Offer());
}

TEST_F(Promotions, ARunningPromotionResumesAfterARestartWithTheTimeThatIsLeft) {
    Win(MissionMode::Main, 8);
    world.Restart(3600);
    StartRules(world);
    ASSERT_TRUE(StartShop(world));
    // No mission is won after the restart, so the promotion is set up by hand from the mission
    // where the campaign stands.
    GameCore::CannonsPromoManager::Instance()->TryToSetup(GameCore::CampaignManager::CurrentCampaignMainMissionKey());
    ASSERT_TRUE(Offer());
    EXPECT_EQ(Offer()->CannonData().cannonID, 6);
    // The promotion had four hours and the restart took one, which leaves 180 minutes. A promotion
    // begun anew would show 240.
    EXPECT_NEAR(GameCore::CannonsPromoManager::Instance()->TimeLeft().TotalMinutes(), 180, 0.1);
}

TEST_F(Promotions, AClockMovedBackHoldsAPromotionToItsOwnTime) {
    // Asks for the instance on each call, since the test goes through two restarts.
    const auto left = [] { return GameCore::CannonsPromoManager::Instance()->TimeLeft().TotalHours(); };
    Win(MissionMode::Main, 8);
    ASSERT_TRUE(Offer());
    world.RunFrames(2);

    // Moved back while it runs: the countdown shows no more than its four hours.
    world.MoveClock(-2 * 24 * 3600.0);
    world.RunFrames(2);
    EXPECT_LE(left(), 4);
    // Four hours and a second from the moved clock end the first promotion, which shows that the
    // end itself was brought nearer and not just the number displayed.
    world.MoveClock(4 * 3600 + 1);
    world.RunFrames(2);
    EXPECT_EQ(Offer()->CannonData().cannonID, 8) << "the next gun's turn";

    // Moved back while the game is shut: the next start holds the saved end.
    world.Restart(-3 * 24 * 3600.0);
    StartRules(world);
    ASSERT_TRUE(StartShop(world));
    GameCore::CannonsPromoManager::Instance()->TryToSetup(GameCore::CampaignManager::CurrentCampaignMainMissionKey());
    world.RunFrames(2);
    ASSERT_TRUE(Offer());
    EXPECT_EQ(Offer()->CannonData().cannonID, 8);
    EXPECT_LE(left(), 6);
    // A restart with no shift of the clock reads the end back, so the shortened one must have been
    // saved as well.
    world.Restart();
    StartRules(world);
    ASSERT_TRUE(StartShop(world));
    GameCore::CannonsPromoManager::Instance()->TryToSetup(GameCore::CampaignManager::CurrentCampaignMainMissionKey());
    EXPECT_LE(left(), 6) << "as saved";
}

/// A window still open on an offer that has ended shows no time, not the next gun's.
TEST_F(Promotions, AnEndedOffersCountdownShowsNoneOfTheNextOnesTime) {
    Win(MissionMode::Main, 8);
    ASSERT_TRUE(Offer());
    ASSERT_EQ(Offer()->CannonData().cannonID, 6);
    // The function is taken from the first offer and kept, as an open window would keep it. It
    // must stay bound to that offer when the manager moves on to gun 8.
    const auto countdown = Offer()->RemainingTimeTextFunc();
    EXPECT_TRUE(countdown().ends_with("> 04:00")) << countdown();
    world.MoveClock(4 * 3600 + 1);
    world.RunFrames(2);
    ASSERT_EQ(Offer()->CannonData().cannonID, 8);
    // A little of the next gun's six hours has already gone, so the minutes read 59.
    EXPECT_TRUE(Offer()->RemainingTimeTextFunc()().ends_with("> 05:59")) << Offer()->RemainingTimeTextFunc()();
    EXPECT_TRUE(countdown().ends_with("> 00:00")) << countdown();
}

// The promotion's old price is crossed out on the lobby's offer and on the shop's card alike, on its button and clear
// of the letters of the price that it charges now, on a wide screen and on a tall one.
TEST_F(Promotions, TheOldPriceIsCrossedOutBesideTheNewOneOnTheOfferAndTheCard) {
    Win(MissionMode::Main, 8);
    ASSERT_TRUE(Offer());
    const auto layer = GameCore::UIManager::MainLayer();
    const auto banner = layer->GetElement<GameCore::UICannonOfferBanner>();
    // The banner is filled by hand with the old price of 900 and the discount of 30 %, and this is
    // done before its state brings it up.
    banner->Set(Offer()->CannonData(), 900, Offer()->Price(), 30, nullptr);
    layer->AddState(GameCore::UIStateCollection::CannonOfferBanner());
    world.Run(1);
    const Engine::Ref<Engine::Transform> offer = banner->GetTransform()->Find("Panel/Buttons/Buy");
    layer->AddState(GameCore::UIStateCollection::Shop_Cannon());
    world.Run(1);
    const auto shop = layer->GetElement<UI::UIShop_Cannon>();
    Engine::Ref<Engine::Transform> card;
    for (const auto& viewModel : shop->ViewModels()) {
        // A card is recognised by holding the very item that is on offer, not by its place in the
        // list.
        if (viewModel->Model() == Offer()) card = viewModel->View()->GetTransform()->Find("Buy");
    }
    ASSERT_TRUE(card) << "the promotion has no card";
    for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{900, 1000}}) {
        Engine::Screen::SetSize(width, height);
        // Scrolls to the promotions again after each change of size, so that the card is in view
        // when its letters are measured.
        shop->GoToResource(ShopSectionKeys::Promo);
        world.Run(1);
        // The same old price sits under different child names: Discount on the banner's button and
        // Old on the card's.
        for (const auto& [button, price] : {std::pair{offer, "Discount"}, std::pair{card, "Old"}}) {
            SCOPED_TRACE(fmt::format("{} at {}x{}", price, width, height));
            EXPECT_EQ(button->Find(price)->GetObject()->Get<Engine::Label>()->PlainText(), "900");
            EXPECT_TRUE(CrossedOut(button->Find(price)));
            EXPECT_TRUE(OnItsButtonBesideThePrice(button, price));
        }
    }
}

using Premium = ShopTest;

TEST_F(Premium, ASubscriptionRefillsTheEnergyAndHalvesADelivery) {
    auto& energy = *GameCore::EnergyManager::Instance();
    // Some energy is spent first, or the refill would have nothing to show.
    GameCore::Player::Resources().Subtract(GameCore::Resource(ResourceType::EnergyCurrency, 5));
    ASSERT_LT(energy.CurrentEnergy(), energy.MaxEnergy());
    // Measured before the subscription is bought, because the same call gives the halved time
    // afterwards.
    const float plainDelivery = GameCore::DeliveryManager::Instance()->GetDeliveryTimer(
        GameCore::CannonType::Artillery, 1, GameCore::UpgradeType::Damage, 2);
    ASSERT_TRUE(Buy("ironhowl.premium.week")->IsSuccessful());

    EXPECT_TRUE(Controller().HasSubscription());
    EXPECT_TRUE(NoAdsPurchaseController::IsAdsDisabled());
    EXPECT_EQ(energy.CurrentEnergy(), energy.MaxEnergy());
    EXPECT_FLOAT_EQ(GameCore::DeliveryManager::Instance()->GetDeliveryTimer(GameCore::CannonType::Artillery, 1,
                                                                            GameCore::UpgradeType::Damage, 2),
                    plainDelivery / 2);
    const auto expiry = Engine::DateTime::Parse(Engine::Preferences::GetString("finishSubscriptionDate"));
    ASSERT_TRUE(expiry);
    // The tolerance of 0.01 day is about 14 minutes.
    EXPECT_NEAR((*expiry - Engine::DateTime::Now()).TotalDays(), 7, 0.01);
    // A second week starts where the first ends.
    ASSERT_TRUE(Buy("ironhowl.premium.week")->IsSuccessful());
    const auto extended = Engine::DateTime::Parse(Engine::Preferences::GetString("finishSubscriptionDate"));
    // 7 and 7 days make 14. Counting the second week from now would give 7 again.
    EXPECT_NEAR((*extended - Engine::DateTime::Now()).TotalDays(), 14, 0.01);
}

using TopUps = ShopTest;

TEST_F(TopUps, OfferThreePacksFromTheSmallestThatCoversTheLackOrElseTheThreeLargest) {
    // Lists the amounts of the packs suggested for a lack, in the order in which they would be
    // shown.
    const auto offers = [](ResourceType type, int64_t lack) {
        std::vector<int64_t> amounts;
        for (const auto& item : GameCore::PurchaseHelper::GetShopItemsByType(type, lack)) {
            amounts.push_back(item->ResourceConsumable()->Amount());
        }
        return amounts;
    };
    using Amounts = std::vector<int64_t>;
    EXPECT_EQ(offers(ResourceType::HardCurrency, 50), (Amounts{100, 500, 1200}));
    // A pack equal to the lack covers it, so 500 comes first and not 1200.
    EXPECT_EQ(offers(ResourceType::HardCurrency, 500), (Amounts{500, 1200, 2500}));
    EXPECT_EQ(offers(ResourceType::HardCurrency, 700), (Amounts{1200, 2500, 6500}));
    // 6500 is the smallest that covers 3000, but just two packs remain from there, so the choice
    // steps back to 2500 to keep three.
    EXPECT_EQ(offers(ResourceType::HardCurrency, 3000), (Amounts{2500, 6500, 12000}));
    // No pack covers this lack, and the three largest are offered.
    EXPECT_EQ(offers(ResourceType::HardCurrency, 100000), (Amounts{2500, 6500, 12000}));
    EXPECT_EQ(offers(ResourceType::SoftCurrency, 8000), (Amounts{12000, 30000, 70000}));
    EXPECT_EQ(offers(ResourceType::PlayerEXP, 1), (Amounts{500, 1500, 4000}));
}

TEST_F(TopUps, AnUpgradeLackingSilverTakesNothing) {
    auto& wallet = GameCore::Player::Resources();
    const int64_t silver = wallet.Amount(ResourceType::SoftCurrency);
    // Empty means that the callback has not been heard, which a plain bool could not tell from a
    // refusal.
    std::optional<bool> taken;
    const auto buy = [&](int64_t price) {
        taken.reset();
        GameCore::PurchaseHelper::TryPurchase(
            GameCore::PurchaseData("Upgrade", {}, {}, GameCore::ResourcePack({ResourceType::SoftCurrency, price})),
            [&](bool paid) { taken = paid; }, /*confirmPurchase=*/false);
        world.RunFrames(2);
    };
    // One silver too many and then the exact balance test both sides of the limit: the first takes
    // nothing, the second empties the wallet.
    buy(silver + 1);
    EXPECT_EQ(taken, false);
    EXPECT_EQ(wallet.Amount(ResourceType::SoftCurrency), silver);
    buy(silver);
    EXPECT_EQ(taken, true);
    EXPECT_EQ(wallet.Amount(ResourceType::SoftCurrency), 0);
}

}  // namespace
}  // namespace Testing
