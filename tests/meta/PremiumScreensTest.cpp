/*
 * Drives the premium screen, the energy popup that links to it and the cannon promotion tile
 * through real taps, then reads the labels and active flags of their parts by path. Screens are
 * opened as states on the main UI layer, and the world has to run for a while after each change
 * before the result is read. Whether a subscription is held decides what the screen and the popup
 * show, so the tests change it before a screen opens as well as while it is open.
 */
#include <gtest/gtest.h>

#include "engine/canvas/Visibility.h"
#include "engine/canvas/text/Label.h"
#include "engine/net/Network.h"
#include "engine/storage/Preferences.h"
#include "game/configs/CannonConfigs.h"
#include "game/economy/ResourceHelper.h"
#include "game/flow/UIStateCollection.h"
#include "meta/premium/UISubscription.h"
#include "meta/promotions/UIPromotionButton_Cannon.h"
#include "meta/upgrades/CannonData.h"
#include "screens/energy/UIEnergyBuy.h"
#include "shop/PurchaseHelper.h"
#include "shop/items/IShopItem_Cannon.h"
#include "shop/widgets/UIShopSectionScroll.h"
#include "support/Shop.h"
#include "support/Touch.h"
#include "toolkit/text/Loc.h"
#include "ui/elements/UILayer.h"
#include "ui/elements/UIManager.h"

namespace Testing {
namespace {

using namespace GameCore;
using Engine::Ref;

class PremiumScreens : public ShopTest {
protected:
    PremiumScreens() { world.Place("{use: managers/ui}"); }

    static Ref<UISubscription> Subscription() { return UIManager::MainLayer()->GetElement<UISubscription>(); }
    // The path starts at the screen's own transform and has to name an existing part. Parts that
    // are switched off are looked up this way too, since several tests check that a part is
    // hidden.
    static Ref<Engine::SceneObject> Part(const Ref<Engine::Component>& screen, std::string_view path) {
        return screen->GetTransform()->Find(path)->GetObject();
    }
    // The label has to sit on the named part itself, not on a child of it.
    static std::string TextAt(const Ref<Engine::Component>& screen, std::string_view path) {
        return Part(screen, path)->Get<Engine::Label>()->PlainText();
    }
    // Adds the state on top of those already open, so CloseTopState takes it off again. The half
    // second lets the screen open before a test taps it.
    void OpenSubscription() {
        UIManager::MainLayer()->AddState(UIStateCollection::PremiumSubscription());
        world.Run(0.5f);
    }
};

// The price is the one the store charges, cents and all, as the shop's cards write it.
TEST_F(PremiumScreens, EachPeriodShowsItsTitleAndStorePriceAndOnlyTheWeekHasAHeadline) {
    OpenSubscription();
    const auto screen = Subscription();
    struct Case {
        const char* period;
        const char* title;
        const char* line;
        bool headline;
    };
    // The week is what the screen shows before any tap, so it comes last: each first tap then
    // changes the choice, and the headline read after the loop is the week's.
    for (const auto [period, title, line, headline] :
         {Case{"Month", "PREMIUM FOR A MONTH", "$4.99 USD for 30 days", false},
          Case{"Year", "PREMIUM FOR A YEAR", "$29.99 USD for 365 days", false},
          Case{"Week", "PREMIUM FOR 7 DAYS", "$1.99 USD for 7 days", true}}) {
        SCOPED_TRACE(period);
        Touch(world).Tap(Part(screen, std::string("Panel/Body/Periods/") + period));
        world.RunFrames();
        EXPECT_EQ(TextAt(screen, "Panel/TitleBar/Title"), title);
        EXPECT_EQ(TextAt(screen, "Panel/Body/Price"), line);
        EXPECT_EQ(Part(screen, "Panel/Body/PriceTitle")->IsActiveSelf(), headline);
        // The choice is one of three, and a second tap keeps it.
        Touch(world).Tap(Part(screen, std::string("Panel/Body/Periods/") + period));
        world.RunFrames();
        for (const char* other : {"Week", "Month", "Year"}) {
            // The string_view compares the characters; two plain char pointers would compare
            // addresses. After a tap on "Year", only "Year/On" may be active.
            EXPECT_EQ(Part(screen, std::string("Panel/Body/Periods/") + other + "/On")->IsActiveSelf(),
                      std::string_view(other) == period);
        }
    }
    EXPECT_EQ(TextAt(screen, "Panel/Body/PriceTitle"), "Only $1.99 USD a week");
}

// One price looks one way on every screen, in either language: as the store writes it, with its currency code.
TEST_F(PremiumScreens, APriceIsWrittenAsTheShopsCardsWriteItInEitherLanguage) {
    // Written before the restart so that the restarted shop reads these products. The texts are
    // chosen to differ from the bare numbers: 0.5 must appear as "$0.50" and 2290 as "$2,290",
    // which shows that the screen uses priceText and adds the currency code.
    world.WriteContent("configs/billing/StoreCatalogue.yaml", R"(type: StoreCatalogue
products:
  - {id: ironhowl.premium.week, title: Store/PremiumWeek, price: 2, priceText: "$2", currency: USD}
  - {id: ironhowl.premium.month, title: Store/PremiumMonth, price: 0.5, priceText: "$0.50", currency: USD}
  - {id: ironhowl.premium.year, title: Store/PremiumYear, price: 2290, priceText: "$2,290", currency: USD})");
    RestartShop();
    // The constructor placed the UI before the restart, so it is placed again for the screens
    // opened below.
    world.Place("{use: managers/ui}");
    Loc::SetLanguage("Russian");
    OpenSubscription();
    const auto screen = Subscription();
    // No period has been tapped yet, so these two lines also fix the week as the first choice.
    EXPECT_EQ(TextAt(screen, "Panel/Body/PriceTitle"), "Всего $2 USD в неделю");
    EXPECT_EQ(TextAt(screen, "Panel/Body/Price"), "$2 USD за 7 дней");
    for (const auto& [period, line] :
         {std::pair{"Month", "$0.50 USD за 30 дней"}, {"Year", "$2,290 USD за 365 дней"}}) {
        Touch(world).Tap(Part(screen, std::string("Panel/Body/Periods/") + period));
        world.RunFrames();
        EXPECT_EQ(TextAt(screen, "Panel/Body/Price"), line) << period;
    }
    // The shop's card of the week.
    const auto card = std::dynamic_pointer_cast<Vuroza::Shop::IShopItem_Cannon>(Item("ironhowl.premium.week"));
    // The cast gives null when the item is of another type, and the next line dereferences it.
    ASSERT_TRUE(card);
    EXPECT_EQ(GameCore::ResourceHelper::GetPriceText(*card->Price()), "$2 USD");
}

TEST_F(PremiumScreens, BuyingAWeekClosesTheScreenAndSaysItWasBought) {
    OpenSubscription();
    // Continue buys the period chosen at opening, the week.
    Touch(world).Tap(Part(Subscription(), "Panel/Buttons/Continue"));
    world.Run(1);
    EXPECT_TRUE(Controller().HasSubscription());
    // A closed screen can still be fetched from the layer, so it is the active flag that tells
    // whether it is shown.
    EXPECT_FALSE(Subscription()->IsActive());
    const auto success = UIManager::MainLayer()->GetElement<UISubscriptionSuccess>();
    EXPECT_TRUE(success->IsActive());
    Touch(world).Tap(Part(success, "Panel/Buttons/Continue"));
    world.Run(1);
    EXPECT_FALSE(success->IsActive());
}

TEST_F(PremiumScreens, BuyingWithoutAConnectionSaysSoAndThatNothingWasPaid) {
    Production();
    OpenSubscription();
    // The connection goes only once the screen is open, so it is the purchase that meets its loss
    // and not the opening.
    Engine::Network::SetReachable(false);
    Touch(world).Tap(Part(Subscription(), "Panel/Buttons/Continue"));
    world.Run(1);
    EXPECT_FALSE(Controller().HasSubscription());
    EXPECT_FALSE(
        Engine::Visibility::LabelsWith("No connection to the store, so the purchase has not started.").empty());
    // Reachability is a static switch and not part of the fixture, so it is turned back on. The
    // checks above are EXPECT rather than ASSERT, so a failed one still gets here.
    Engine::Network::SetReachable(true);
}

TEST_F(PremiumScreens, WhileSubscribedTheScreenOnlySaysSo) {
    // Subscribed before the opening, so the screen has to choose its parts as it opens; a
    // subscription that arrives while it is open is tested further down.
    Subscribe();
    OpenSubscription();
    const auto screen = Subscription();
    EXPECT_EQ(TextAt(screen, "Panel/TitleBar/Title"), "YOUR PREMIUM IS ACTIVE");
    for (const char* part :
         {"Panel/Buttons/Continue", "Panel/Body/Periods", "Panel/Body/PriceTitle", "Panel/Body/Price"})
        EXPECT_FALSE(Part(screen, part)->IsActiveSelf()) << part;
}

TEST_F(PremiumScreens, TheEnergyPopupLinksToTheSubscriptionOnlyWithoutOne) {
    const auto popup = UIManager::MainLayer()->GetElement<UIEnergyBuy>();
    UIManager::MainLayer()->AddState(UIStateCollection::EnergyBuy());
    world.Run(0.5f);
    ASSERT_TRUE(Part(popup, "Panel/Body/Premium")->IsActiveSelf());
    Touch(world).Tap(Part(popup, "Panel/Body/Premium"));
    world.Run(0.5f);
    EXPECT_FALSE(popup->IsActive());
    EXPECT_TRUE(Subscription()->IsActive());

    // Takes off the premium screen that the link opened. The popup is then opened anew, since the
    // link is expected to follow the subscription held at that opening.
    UIManager::MainLayer()->CloseTopState();
    Subscribe();
    UIManager::MainLayer()->AddState(UIStateCollection::EnergyBuy());
    world.Run(0.5f);
    EXPECT_FALSE(Part(popup, "Panel/Body/Premium")->IsActiveSelf());
}

// A payment of an earlier run that its restore grants late, while a way to buy premium is open: neither the screen nor
// the energy popup's link to it offers the subscription again.
TEST_F(PremiumScreens, APremiumRestoredWhileItIsOnOfferIsNotOfferedAgain) {
    const auto offered = [](const Ref<UISubscription>& screen) {
        return Part(screen, "Panel/Buttons/Continue")->IsActiveSelf();
    };
    OpenSubscription();
    ASSERT_TRUE(offered(Subscription()));
    // The grant arrives with the screen already open, and the screen has to change without being
    // opened again.
    ASSERT_TRUE(PurchaseHelper::TryRestoreBuyProduct("ironhowl.premium.week"));
    world.Run(0.5f);
    EXPECT_EQ(TextAt(Subscription(), "Panel/TitleBar/Title"), "YOUR PREMIUM IS ACTIVE");
    for (const char* part : {"Panel/Buttons/Continue", "Panel/Body/Periods", "Panel/Body/Price"})
        EXPECT_FALSE(Part(Subscription(), part)->IsActiveSelf()) << part;
    UIManager::MainLayer()->CloseTopState();
    world.Run(0.5f);

    // Removing the saved end date leaves the player without a subscription for the second half.
    // The ASSERT on the link below confirms it, as the link is shown only to such a player.
    Engine::Preferences::DeleteKey("finishSubscriptionDate");
    const auto popup = UIManager::MainLayer()->GetElement<UIEnergyBuy>();
    UIManager::MainLayer()->AddState(UIStateCollection::EnergyBuy());
    world.Run(0.5f);
    ASSERT_TRUE(Part(popup, "Panel/Body/Premium")->IsActiveSelf());
    ASSERT_TRUE(PurchaseHelper::TryRestoreBuyProduct("ironhowl.premium.week"));
    world.Run(0.5f);
    // The link may still be there to tap after the late grant; what counts is that the screen
    // behind it makes no offer.
    Touch(world).Tap(Part(popup, "Panel/Body/Premium"));
    world.Run(0.5f);
    // Without this, the next check could pass on a screen that never opened.
    ASSERT_TRUE(Subscription()->IsActive());
    EXPECT_FALSE(offered(Subscription()));
}

TEST_F(PremiumScreens, APromotionTilesMarkerGoesAtTheFirstTapOrWhenTheShopShowsItsOffers) {
    const CannonData gun = CannonsConfig::Instance()->GetData({CannonType::Artillery, 2});
    const auto tile = UIManager::MainLayer()->GetElement<UIPromotionButton_Cannon>();
    int clicks = 0;
    // The callback gives the time left, 90 seconds, shown as 00:01:30; the 30 is the discount,
    // shown as -30%.
    tile->SetData(gun, [] { return Engine::TimeSpan::FromSeconds(90); }, 30, [&] { ++clicks; });
    tile->SetActive(true);
    world.RunFrames();
    EXPECT_TRUE(Part(tile, "Mark")->IsActiveSelf());
    EXPECT_EQ(TextAt(tile, "Timer/Text"), "00:01:30");
    EXPECT_EQ(TextAt(tile, "Sticker/Caption"), "-30%");

    // Only the section with the offers clears the marker; a scroll to any other, here "Gold", has
    // to leave it.
    Template::Shop::Impl::UI::UIShopSectionScroll::ScrollToSectionEvent->Raise("Gold");
    EXPECT_TRUE(Part(tile, "Mark")->IsActiveSelf());
    Template::Shop::Impl::UI::UIShopSectionScroll::ScrollToSectionEvent->Raise("Promo");
    EXPECT_FALSE(Part(tile, "Mark")->IsActiveSelf());
    // The key is built from the cannon's type and number, and the stored 1 keeps the marker off
    // for this cannon.
    EXPECT_EQ(Engine::Preferences::GetInt("CannonPromoArtillery 2"), 1);

    // With the stored flag gone, SetData brings the marker back at once, with no frame run in
    // between. It also accepts no timer callback, and a discount of 0 hides the sticker.
    Engine::Preferences::DeleteKey("CannonPromoArtillery 2");
    tile->SetData(gun, nullptr, 0, [&] { ++clicks; });
    EXPECT_TRUE(Part(tile, "Mark")->IsActiveSelf());
    EXPECT_FALSE(Part(tile, "Sticker")->IsActiveSelf());
    Touch(world).Tap(tile);
    // One click in all: the scroll to the offers cleared the marker without running the click
    // callback, and the tap does both.
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(Part(tile, "Mark")->IsActiveSelf());
    EXPECT_TRUE(tile->WasOpened());
}

}  // namespace
}  // namespace Testing
