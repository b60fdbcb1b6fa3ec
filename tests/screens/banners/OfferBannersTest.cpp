/*
 * Fills the offer banners with Set, shows them through their states on the main layer, and reads
 * their texts back by path. The earlier tests look at what a filled banner displays; the later
 * ones start a routine of the lobby, State_Menu, and follow the banner through Buy, Close or a
 * restored purchase until it is gone. Where a banner is shown, Set comes before its state is
 * added. The shop, its controllers, the preferences and the network are reached through shared
 * state, which tests put in place before they act.
 */
#include <gtest/gtest.h>

#include "engine/canvas/Visibility.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/text/Label.h"
#include "engine/content/Fields.h"
#include "engine/net/Network.h"
#include "engine/storage/Preferences.h"
#include "game/configs/CannonConfigs.h"
#include "game/flow/UIStateCollection.h"
#include "game/flow/states/State_Menu.h"
#include "meta/upgrades/CannonData.h"
#include "screens/banners/OfferBanners.h"
#include "shop/PurchaseHelper.h"
#include "shop/controllers/ResourcePromoController.h"
#include "shop/controllers/StarterPackPurchaseController.h"
#include "shop/items/Goods.h"
#include "shop/items/ShopItemRecords.h"
#include "shop/items/ShopItems.h"
#include "support/Rules.h"
#include "support/Shop.h"
#include "ui/elements/UILayer.h"
#include "ui/elements/UIManager.h"

namespace Testing {
namespace {

using namespace GameCore;
using Engine::Label;
using Engine::Ref;

/// The banners on the main layer, over the shop of the fixed balance.
class OfferBanners : public ShopTest {
protected:
    // Done before any test body runs, because Element looks the banners up on the main layer.
    OfferBanners() { world.Place("{use: managers/ui}"); }

    template <class Banner>
    static Ref<Banner> Element() {
        return UIManager::MainLayer()->GetElement<Banner>();
    }

    // The path starts at root and has to lead to an object with a Label, since neither lookup is
    // checked.
    static std::string TextAt(const Ref<Engine::Component>& root, std::string_view path) {
        return root->GetTransform()->Find(path)->GetObject()->Get<Label>()->PlainText();
    }

    static CannonData Gun(int id) { return CannonsConfig::Instance()->GetData({CannonType::Artillery, id}); }
    static std::shared_ptr<Vuroza::Shop::HardCurrencyPrice> Gold(int64_t amount) {
        return std::make_shared<Vuroza::Shop::HardCurrencyPrice>(amount);
    }
};

TEST_F(OfferBanners, ACannonOfferShowsItsOldPriceOnlyWhenThereIsOneAndCountsDown) {
    const auto banner = Element<UICannonOfferBanner>();
    // Varies the old price alone. The time left is given as a function and not as a number, so the
    // banner can ask again as it counts down; here it stays at 3725 s, which is 1 h, 2 min and 5
    // s.
    const auto set = [&](int64_t oldPrice) {
        banner->Set(Gun(2), oldPrice, Gold(630), 30, [] { return Engine::TimeSpan::FromSeconds(3725); });
    };
    set(1200);
    UIManager::MainLayer()->AddState(UIStateCollection::CannonOfferBanner());
    world.RunFrames(2);
    EXPECT_EQ(TextAt(banner, "Panel/Body/Bonus"), "+15% silver for every battle");
    EXPECT_EQ(TextAt(banner, "Panel/Body/Picture/Sticker/Caption"), "Discount 30%");
    // Only the end is compared, as the label may have words before the time. The whole text is
    // printed on a failure.
    EXPECT_TRUE(TextAt(banner, "Panel/Body/Timer").ends_with("01:02:05")) << TextAt(banner, "Panel/Body/Timer");

    struct Case {
        int64_t oldPrice;
        const char* shown;
    };
    // Without an old price the crossed-out look shows nothing, not even its stroke over the button.
    for (const auto [oldPrice, shown] : {Case{1200, "1200"}, Case{0, ""}, Case{900, "900"}}) {
        set(oldPrice);
        // The banner is refilled while it is on the screen, so a price left from the round before
        // would show up here. The order of the cases, with the 0 between two prices, tests both
        // hiding and showing again.
        world.RunFrames(1);
        const auto old = banner->GetTransform()->Find("Panel/Buttons/Buy/Discount")->GetObject();
        EXPECT_EQ(old->Get<Label>()->PlainText(), shown);
        // An empty text is not enough, since the object may draw more than its text, so its
        // visibility is checked too.
        EXPECT_EQ(Engine::Visibility::IsShown(old), oldPrice > 0) << oldPrice;
    }
}

TEST_F(OfferBanners, ACannonOfferWhoseTimeIsUpWritesNoCountDown) {
    const auto banner = Element<UICannonOfferBanner>();
    // A default TimeSpan is zero, which stands for an offer that has just run out. The timer has
    // to be empty then and not read 00:00:00.
    banner->Set(Gun(2), 0, Gold(630), 30, [] { return Engine::TimeSpan(); });
    UIManager::MainLayer()->AddState(UIStateCollection::CannonOfferBanner());
    world.RunFrames(2);
    EXPECT_EQ(TextAt(banner, "Panel/Body/Timer"), "");
}

TEST_F(OfferBanners, AGunWithoutAPremiumRowOffersNoBonusAndSaysSo) {
    // Announced before Set, which is where the missing row is logged.
    world.AllowError("No premium modifier");
    const auto banner = Element<UICannonOfferBanner>();
    // No clock is passed and no frame is run: the bonus is read straight after Set, which writes
    // it.
    banner->Set(Gun(3), 0, Gold(100), 10, nullptr);
    // Without a row the bonus falls back to zero per cent and to silver.
    EXPECT_EQ(TextAt(banner, "Panel/Body/Bonus"), "+0% silver for every battle");
    EXPECT_EQ(world.Logged("No premium modifier"), 1);
}

TEST_F(OfferBanners, ACannonOfferNamesTheCurrencyThatTheGunEarns) {
    // The table is replaced before the restart, so that the shop comes up with the new rows. The
    // UI is then placed again, and the banner is looked up only after that.
    world.WriteContent("tables/CannonsPremiumModifiersConfig.csv",
                       "cannonID,CannonPremiumModifier,Value\n2,Income_Silver,15\n3,Income_Gold,40\n");
    RestartShop();
    world.Place("{use: managers/ui}");
    const auto banner = Element<UICannonOfferBanner>();
    struct Case {
        int gun;
        const char* bonus;
    };
    // The modifier's name chooses the currency and its value the percentage: Income_Gold with 40
    // becomes "+40% gold". Gun 3 has a row here, unlike in the test above.
    for (const auto [gun, bonus] : {Case{2, "+15% silver for every battle"}, Case{3, "+40% gold for every battle"}}) {
        banner->Set(Gun(gun), 0, Gold(630), 30, nullptr);
        EXPECT_EQ(TextAt(banner, "Panel/Body/Bonus"), bonus);
    }
}

TEST_F(OfferBanners, ShowingTheNoAdsBannerRestartsTheCountOfInterstitials) {
    // Any count other than zero will do, so that the reset can be seen.
    Engine::Preferences::SetInt("InterstitialCount", 6);
    const auto banner = Element<UINoADSBanner>();
    // The cast yields null for another kind of item and is dereferenced at once, so the key has to
    // name a no-ads item.
    banner->Set(*std::dynamic_pointer_cast<Vuroza::Shop::IShopItem_NoAds>(Item("ironhowl.noads.item")));
    UIManager::MainLayer()->AddState(UIStateCollection::NoADSBanner());
    world.RunFrames();
    // The default of -1 tells a stored zero from a key that has been deleted.
    EXPECT_EQ(Engine::Preferences::GetInt("InterstitialCount", -1), 0);
    EXPECT_EQ(TextAt(banner, "Panel/Body/Reward"), "+100  as a gift");
    EXPECT_EQ(TextAt(banner, "Panel/Buttons/Buy/Caption"), "$2.99 USD");
}

TEST_F(OfferBanners, AStarterPackListsGoldThenSilverThenExperience) {
    const auto banner = Element<UIStarterPackBanner>();
    // Built directly from the controller's data for this key, so the test does not depend on which
    // pack is on offer at the moment.
    banner->Set(*std::dynamic_pointer_cast<Vuroza::Shop::IShopItem_StarterPack>(
        std::make_shared<Vuroza::Shop::ShopItem_StarterPack>(
            Ref<Engine::Component>(&Controller()),
            Controller().StarterPackController()->GetShopItemDataByKey("ironhowl.starterpack.item03"),
            Controller().StarterPackController())));
    std::vector<std::string> amounts;
    for (const auto& cell : banner->GetTransform()->Find("Panel/Body/Rewards")->Children()) {
        // Cells that are switched off are skipped, as the row may hold more of them than the pack
        // has rewards. The children's order is the order being tested.
        if (cell->GetObject()->IsActiveSelf()) amounts.push_back(TextAt(cell, "Amount"));
    }
    EXPECT_EQ(amounts, (std::vector<std::string>{"1,800", "70,000", "2,000"}));
    EXPECT_EQ(TextAt(banner, "Panel/Body/Picture/Sticker/Caption"), "200%");
    // The pack's picture in its own colours, as on its card in the shop: a tint would turn its silver to gold.
    const auto picture = banner->GetTransform()->Find("Panel/Body/Picture/Image")->GetObject()->Get<Engine::Image>();
    // Checked before the colour, because an image without a sprite could be white as well and
    // would pass.
    EXPECT_TRUE(static_cast<bool>(picture->GetSprite()));
    EXPECT_EQ(picture->GetColor(), Engine::Color::White);
}

TEST_F(OfferBanners, AStorePurchaseLostForLackOfInternetKeepsTheBannerOpenWithAHint) {
    Production();
    Engine::Network::SetReachable(false);
    const auto item = std::dynamic_pointer_cast<Vuroza::Shop::IShopItem_NoAds>(Item("ironhowl.noads.item"));
    const auto banner = Element<UINoADSBanner>();
    banner->Set(*item);
    // Kept in a variable because the layer and the lobby's routine have to be given the same
    // state.
    const UIStatePtr state = UIStateCollection::NoADSBanner();
    UIManager::MainLayer()->AddState(state);
    const auto lobby = std::make_shared<State_Menu>(std::vector<UIStatePtr>{});
    // The routine handles what is pressed on the banner, so it is started and given two frames
    // before the first press.
    const auto answers = world.Start(lobby->BannerRoutine(banner, item, state));
    world.RunFrames(2);

    banner->OnBuyPressed();
    world.RunFrames(5);
    // The failed purchase must not be taken for an answer that closes the banner.
    EXPECT_TRUE(banner->IsActive());
    EXPECT_FALSE(Engine::Visibility::LabelsWith("No connection to the store").empty());

    // Close still has to work after the failure, which shows that the routine went on listening
    // and did not end with the first press.
    banner->OnClosePressed();
    world.Run(1);
    EXPECT_FALSE(banner->IsActive());
    EXPECT_FALSE(answers.IsRunning());
    // Reachability is set through a static call, so it is put back for whatever runs next.
    Engine::Network::SetReachable(true);
}

/// An offer bought while its banner is up, as when a payment of an earlier run is restored under it, is not sold again:
/// the banner goes by itself, and a Buy pressed in that very frame starts no purchase.
TEST_F(OfferBanners, AnOfferBoughtUnderItsBannerClosesIt) {
    Production();
    Win(MissionMode::Main, 3);  // the starter pack is on offer from Main 4
    world.RunFrames(2);
    const auto noAds = Element<UINoADSBanner>();
    noAds->Set(*std::dynamic_pointer_cast<Vuroza::Shop::IShopItem_NoAds>(Item("ironhowl.noads.item")));
    const auto pack = Element<UIStarterPackBanner>();
    pack->Set(*std::dynamic_pointer_cast<Vuroza::Shop::IShopItem_StarterPack>(Item("ironhowl.starterpack.item01")));
    struct Case {
        const char* key;
        Ref<UIBanner> banner;
        UIStatePtr state;
        bool buyPressed;  ///< in the frame of the restore
    };
    // The first case lets the banner notice the restore undisturbed, the second adds a press of
    // Buy in the same frame.
    const Case cases[] = {{"ironhowl.noads.item", noAds, UIStateCollection::NoADSBanner(), false},
                          {"ironhowl.starterpack.item01", pack, UIStateCollection::StarterPackBanner(), true}};
    const auto lobby = std::make_shared<State_Menu>(std::vector<UIStatePtr>{});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // The routine is given both kinds of item through this one interface. The check below
        // stops the test if an item does not implement it.
        const auto item = std::dynamic_pointer_cast<Vuroza::Shop::IShopItem_Cannon>(Item(c.key));
        ASSERT_TRUE(item);
        UIManager::MainLayer()->AddState(c.state);
        const auto answers = world.Start(lobby->BannerRoutine(c.banner, item, c.state));
        world.RunFrames(2);
        // Grants the product without the banner's button, as a payment restored from an earlier
        // run does.
        ASSERT_TRUE(PurchaseHelper::TryRestoreBuyProduct(c.key));
        // No frame runs between the restore and this press, so the routine meets both at once and
        // has to let the restore win.
        if (c.buyPressed) c.banner->OnBuyPressed();
        world.Run(1);
        EXPECT_FALSE(c.banner->IsActive());
        EXPECT_FALSE(answers.IsRunning());
        EXPECT_TRUE(Engine::Visibility::LabelsWith("Buy for free").empty()) << "the store asked to sell it again";
    }
}

/// A promotion of 12,500 experience read as the catalogue reads its records; `price` is its price's YAML.
std::shared_ptr<Vuroza::Shop::ShopItem_ResourcePromo> Promotion(std::string_view price) {
    // The price's YAML is pasted into the record's text, so its kind field decides which type of
    // price the record gets. The added brace closes the record, and price has to be a complete
    // node of its own.
    const auto record = Engine::ContentNode::ParseYaml(
                            "{kind: ShopItemData_ResourcePromo, key: test.promo.exp, index: 0, benefit: 40,"
                            " promoTitleKey: UI/Shop.Section.Experience, consumable: {kind: Experience, amount: 12500},"
                            " price: " +
                                std::string(price) + "}",
                            "test.yaml")
                            .As<std::shared_ptr<Vuroza::Shop::ShopItemData_ResourcePromo>>();
    // The function stands outside the fixture but uses its static controller, so it can be called
    // only while a ShopTest is running.
    auto& controller = ShopTest::Controller();
    // The controller and the item below share one record. Each call hands the controller a new
    // list with its own record.
    controller.GetResourcePromoController()->Init({record});
    return std::make_shared<Vuroza::Shop::ShopItem_ResourcePromo>(Ref<Engine::Component>(&controller), record,
                                                                  controller.GetResourcePromoController());
}

TEST_F(OfferBanners, AResourcePromotionShowsItsExperienceBenefitAndStorePriceOnly) {
    const auto banner = Element<UIResourcePromoBanner>();
    // The store has given no price for this key, so the record's offline price is what the button
    // shows.
    banner->Set(*Promotion("{kind: ShopItemPrice_IAP, iapKey: test.promo.exp, offlinePrice: '$4.99'}"));
    EXPECT_EQ(TextAt(banner, "Panel/Body/Reward/Amount"), "12,500");
    EXPECT_EQ(TextAt(banner, "Panel/Buttons/Buy/Caption"), "$4.99");
    EXPECT_EQ(TextAt(banner, "Panel/TitleBar/Title"), "EXPERIENCE");  // the title bar writes in capitals
    EXPECT_EQ(TextAt(banner, "Panel/Body/Picture/Sticker/Caption"), "40%");
    // The banner sells for store money alone, and a promotion priced in gold is refused with an
    // exception.
    EXPECT_THROW(banner->Set(*Promotion("{kind: HardCurrencyPrice, amount: 50}")), std::logic_error);
}

TEST_F(OfferBanners, TheLobbyShowsAResourcePromotionOfTheShopAndRecordsItAsShown) {
    const auto lobby = std::make_shared<State_Menu>(std::vector<UIStatePtr>{});
    const auto banner = Element<UIResourcePromoBanner>();
    // Without a promotion in the shop nothing shows and nothing is recorded.
    world.Start(lobby->ShowResourcePromo());
    // Time enough for a banner to appear, as the same two frames suffice further down when there
    // is a promotion.
    world.RunFrames(2);
    EXPECT_FALSE(banner->IsActive());

    const auto promo = Promotion("{kind: ShopItemPrice_IAP, iapKey: test.promo.exp, offlinePrice: '$4.99'}");
    // The mark has to be clear beforehand, or the check after the routine's start would prove
    // nothing.
    ASSERT_FALSE(Controller().GetResourcePromoController()->GetPromoItem()->WasShown);
    // Promotion prepares only the controller and the item; adding it to the shop's list puts it on
    // offer to the lobby.
    TheShop().Items().Add(promo);
    const auto shown = world.Start(lobby->ShowResourcePromo());
    world.RunFrames(2);
    EXPECT_TRUE(banner->IsActive());
    // Recorded while the banner is still open, so the mark does not depend on how the player
    // answers.
    EXPECT_TRUE(Controller().GetResourcePromoController()->GetPromoItem()->WasShown);
    banner->OnClosePressed();
    world.Run(1);
    EXPECT_FALSE(banner->IsActive());
    EXPECT_FALSE(shown.IsRunning());
    // Takes the item out again, so the shop's list is left as it was found.
    TheShop().Items().Remove(promo);
}

}  // namespace
}  // namespace Testing
