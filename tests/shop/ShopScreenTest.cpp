#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <regex>

#include "engine/canvas/Visibility.h"
#include "engine/canvas/text/Label.h"
#include "engine/content/Enum.h"
#include "engine/core/Screen.h"
#include "engine/scene/Scenes.h"
#include "game/campaign/CampaignManager.h"
#include "game/flow/UIStateCollection.h"
#include "game/profile/Player.h"
#include "meta/premium/SubscriptionController.h"
#include "meta/premium/UISubscription.h"
#include "screens/header/HeaderItems.h"
#include "screens/header/UIHeader.h"
#include "screens/lobby/UIResourceBuy.h"
#include "screens/mission/ResourcesFly.h"
#include "shop/items/IShopItem_Cannon.h"
#include "shop/screens/UIPurchaseReward.h"
#include "shop/screens/UIShopBottomPanel.h"
#include "shop/screens/UIShop_Cannon.h"
#include "shop/widgets/UIShopSection.h"
#include "shop/widgets/UIShopSectionScroll.h"
#include "support/Rects.h"
#include "support/Shop.h"
#include "support/Touch.h"
#include "toolkit/text/Loc.h"
#include "ui/elements/UILayer.h"
#include "ui/elements/UIManager.h"

namespace Testing {
namespace {

using namespace Vuroza::Shop;
using namespace Vuroza::Shop::UI;
using GameCore::ResourceType;
using GameCore::UIManager;
using Template::Shop::Impl::UI::IShopSectionView;
using Template::Shop::Impl::UI::ShopTopLine;
using Template::Shop::Impl::UI::UIShopSectionScroll;
using Vuroza::PurchaseRewardScreen::UIPurchaseReward;

/// The shop screen over the shipped catalogue, opened as the lobby's button opens it, and a finger.
class ShopScreen : public ShopTest {
protected:
    ShopScreen() {
        Engine::Screen::SetSize(1920, 1080);
        PlaceScreensAndAds(world);
    }

    void Open() {
        UIManager::MainLayer()->AddState(GameCore::UIStateCollection::Shop_Cannon());
        world.Run(1);
    }

    /// Opens the shop on a screen of that size, taps the section's button that many seconds after, and lets its
    /// glide end.
    void TapSectionAfterOpening(Engine::Vector2 size, float seconds, ShopSectionKeys key) {
        Engine::Screen::SetSize(static_cast<int>(size.x), static_cast<int>(size.y));
        Open();
        world.Run(seconds - 1);
        touch.Tap(SectionButton(key));
        world.Run(1.2f);
    }

    static Engine::Ref<UIShop_Cannon> Screen() { return UIManager::MainLayer()->GetElement<UIShop_Cannon>(); }
    static Engine::Ref<UIShopSectionScroll> Scroll() {
        return Screen()->GetObject()->GetInChildren<UIShopSectionScroll>();
    }

    static std::vector<std::string> Sections() {
        std::vector<std::string> keys;
        for (const auto& [key, view] : Scroll()->SectionViews()) keys.push_back(key);
        return keys;
    }

    static std::string Focused() {
        Engine::Ref<IShopSectionView> section;
        return Scroll()->TryGetFocusedSection(section) ? section->Key() : "none";
    }

    static Engine::Ref<UIShopBottomPanel_Button> SectionButton(ShopSectionKeys key) {
        for (const auto& button : Screen()->GetObject()->GetAllInChildren<UIShopBottomPanel_Button>()) {
            if (button->ShopSectionKey() == key) return button;
        }
        return nullptr;
    }

    /// The sections whose buttons are lit.
    static std::string Lit() {
        std::string lit;
        for (const auto& button : Screen()->GetObject()->GetAllInChildren<UIShopBottomPanel_Button>()) {
            if (button->IsSelected()) lit += (lit.empty() ? "" : " ") + Engine::EnumName(button->ShopSectionKey());
        }
        return lit;
    }

    /// The card of the item of that key; none when the shop shows no card of it.
    static std::shared_ptr<IShopItem_Cannon> Item(const std::string& key) {
        return std::dynamic_pointer_cast<IShopItem_Cannon>(ShopTest::Item(key));
    }

    static Engine::Ref<UIShopItemView> Card(const std::string& key) {
        for (const auto& viewModel : Screen()->ViewModels()) {
            if (viewModel->Model()->Key() == key) return viewModel->View();
        }
        return nullptr;
    }

    static std::string Text(const Engine::Ref<UIShopItemView>& card, std::string_view path) {
        const auto found = card->GetTransform()->Find(path);
        if (!found || !found->GetObject()->IsActiveSelf()) return "(hidden)";
        return found->GetObject()->Get<Engine::Label>()->Text();
    }

    /// Brings the card's section into view first, as the player would scroll to it.
    void Buy(const std::string& key, float seconds = 1.5f) {
        Screen()->GoToResource(Item(key)->ShopSectionKey());
        world.Run(0.2f);
        touch.Tap(Card(key)->GetTransform()->Find("Buy"));
        world.Run(seconds);
    }

    static bool Shown(const Engine::Ref<GameCore::UIElement>& element) { return element->IsActive(); }

    Touch touch{world};
};

TEST_F(ShopScreen, ShowsFiveSectionsInOrderAndEachButtonScrollsToItsOwn) {
    Open();
    EXPECT_EQ(Sections(), (std::vector<std::string>{"Promo", "Gold", "Coins", "Energy", "Experience"}));
    for (const ShopSectionKeys key :
         {ShopSectionKeys::Experience, ShopSectionKeys::Coins, ShopSectionKeys::Energy, ShopSectionKeys::Gold}) {
        SCOPED_TRACE(Engine::EnumName(key));
        touch.Tap(SectionButton(key));
        // The button is lit at once, before the scroll has moved.
        EXPECT_EQ(Lit(), Engine::EnumName(key));
        world.Run(1);
        EXPECT_EQ(Focused(), Engine::EnumName(key));
        EXPECT_EQ(Lit(), Engine::EnumName(key));
    }
}

TEST_F(ShopScreen, AnEndSectionThatCannotBeCentredStaysLitAfterItsButtonScrolledThere) {
    // Past the second in which the highlight follows the scroll after opening, and before the layout's second pass.
    TapSectionAfterOpening({2400, 1080}, 1.2f, ShopSectionKeys::Experience);
    // The viewport's middle lies in the energy section, but the player asked for experience.
    EXPECT_EQ(Focused(), "Energy");
    EXPECT_EQ(Lit(), "Experience");
}

// The layout's second pass, 3 s after opening, comes while the content glides to the section that the player asked
// for: it lights neither the section that the glide passes through nor the one that it left.
TEST_F(ShopScreen, TheLayoutsPassDuringAScrollToASectionLeavesThePlayersButtonLit) {
    TapSectionAfterOpening({1024, 600}, 2.6f, ShopSectionKeys::Coins);
    EXPECT_EQ(Focused(), "Coins");
    EXPECT_EQ(Lit(), "Coins");
}

TEST_F(ShopScreen, CardsKeepTheirPlacesWhenThoseOutOfSightAreSwitchedOff) {
    Win(GameCore::MissionMode::Main, 3);
    const auto places = [] {
        std::vector<Engine::Vector3> positions;
        for (const auto& viewModel : Screen()->ViewModels()) {
            positions.push_back(viewModel->View()->GetTransform()->Position());
        }
        return positions;
    };
    Open();
    const std::vector<Engine::Vector3> before = places();
    // Past the second pass of the layout, with the cards beyond the viewport culled in between.
    world.Run(4);
    EXPECT_EQ(places(), before);
    EXPECT_FALSE(Card("ironhowl.exp.item03")->GetObject()->IsActiveSelf());
}

TEST_F(ShopScreen, TheHeaderOpensTheShopAtTheSectionOfItsResource) {
    const auto header = UIManager::MainLayer()->GetElement<GameCore::UIHeader>();
    UIManager::MainLayer()->AddState({GameCore::UIKey<GameCore::UIHeader>()});
    world.Run(0.5f);
    header->GetHeaderItem(ResourceType::SoftCurrency)->OnElementPressed();
    world.Run(1);
    ASSERT_TRUE(Shown(Screen()));
    EXPECT_EQ(Focused(), "Coins");
    // Over an open shop the header's items move nothing.
    header->GetHeaderItem(ResourceType::HardCurrency)->OnElementPressed();
    world.Run(1);
    EXPECT_EQ(Focused(), "Coins");
}

TEST_F(ShopScreen, TheEnergyPopupsShopButtonOpensTheShopAtEnergy) {
    UIManager::MainLayer()->AddState(GameCore::UIStateCollection::EnergyBuy());
    world.Run(1);
    touch.TapText("To the shop");
    world.Run(1);
    ASSERT_TRUE(Shown(Screen()));
    EXPECT_EQ(Focused(), "Energy");
    // Closing the shop goes back to the popup.
    UIManager::MainLayer()->CloseTopState();
    world.Run(1);
    EXPECT_FALSE(Shown(Screen()));
    EXPECT_FALSE(Engine::Visibility::LabelsWith("To the shop").empty());
}

TEST_F(ShopScreen, DailyGoldIsFreeThenForTwoAdsThenCountsDownToTheNextDay) {
    Open();
    const std::string daily = "ironhowl.daily.gold";
    const int64_t gold = Wallet(ResourceType::HardCurrency);
    EXPECT_EQ(Text(Card(daily), "Buy/Caption"), "Free");
    EXPECT_EQ(Text(Card(daily), "Counter"), "(hidden)");

    Buy(daily);
    EXPECT_EQ(Wallet(ResourceType::HardCurrency), gold + 10);
    EXPECT_EQ(Text(Card(daily), "Counter/Amount"), "2/2");
    EXPECT_NE(Text(Card(daily), "Buy/Caption").find("AdsIcon"), std::string::npos);

    Buy(daily);
    EXPECT_EQ(Text(Card(daily), "Counter/Amount"), "1/2");
    Buy(daily);
    EXPECT_EQ(Wallet(ResourceType::HardCurrency), gold + 30);
    EXPECT_FALSE(Card(daily)->GetTransform()->Find("Buy")->GetObject()->IsActiveSelf());
    // The countdown stands in the button's place; the clock started at noon, a few seconds ago.
    EXPECT_EQ(Text(Card(daily), "Grey"), " <sprite=\"ClockIcon\" index=0> 11:59");
    world.Run(61);
    EXPECT_EQ(Text(Card(daily), "Grey"), " <sprite=\"ClockIcon\" index=0> 11:58");

    // A press on the counting card is refused with the reason in a bubble, and gives nothing.
    touch.Tap(Card(daily)->GetTransform()->Find("Grey"));
    world.Run(1);
    EXPECT_EQ(Wallet(ResourceType::HardCurrency), gold + 30);
}

TEST_F(ShopScreen, TheDailyCardsCountOfAdsLeftCoversNoLetterOfTheirCaption) {
    Open();
    const std::vector<std::string> dailies{"ironhowl.daily.gold", "ironhowl.daily.silver"};
    for (const std::string& daily : dailies) Buy(daily);
    for (const char* language : {"English", "Russian"}) {
        Loc::SetLanguage(language);
        for (const Engine::Vector2Int& size : {Engine::Vector2Int(1024, 600), Engine::Vector2Int(1920, 1080)}) {
            Engine::Screen::SetSize(size.x, size.y);
            world.Run(0.5f);
            for (const std::string& daily : dailies) {
                SCOPED_TRACE(fmt::format("{} in {} at {}x{}", daily, language, size.x, size.y));
                Screen()->GoToResource(Item(daily)->ShopSectionKey());
                world.Run(0.5f);
                const auto counter = Card(daily)->GetTransform()->Find("Counter").As<Engine::RectTransform>();
                ASSERT_TRUE(counter->GetObject()->IsActiveInHierarchy());
                EXPECT_FALSE(counter->ScreenRect().Overlaps(LettersRect(Card(daily)->GetTransform()->Find("Caption"))));
            }
        }
    }
}

TEST_F(ShopScreen, AGoldPackShowsItsRewardSwitchesAdsOffAndTheNoAdsCardGoes) {
    Win(GameCore::MissionMode::Main, 3);
    Open();
    ASSERT_TRUE(Card("ironhowl.noads.item"));
    EXPECT_EQ(Screen()->GetObject()->GetAllInChildren<ShopTopLine>().size(), 2u);
    const int64_t gold = Wallet(ResourceType::HardCurrency);

    Buy("ironhowl.gold.item02");
    ASSERT_TRUE(Shown(UIManager::MainLayer()->GetElement<UIPurchaseReward>()));
    touch.Tap(UIManager::MainLayer()->GetElement<UIPurchaseReward>()->GetTransform()->Find("Ok"));
    world.Run(2);
    EXPECT_EQ(Wallet(ResourceType::HardCurrency), gold + 500);
    EXPECT_FALSE(Card("ironhowl.noads.item"));
    // With ads off, no section says that a purchase switches them off.
    EXPECT_EQ(Screen()->GetObject()->GetAllInChildren<ShopTopLine>().size(), 0u);
}

TEST_F(ShopScreen, ASecondPressDuringAStorePurchaseStartsNoSecondAndACancelFliesNothing) {
    Production();
    world.AllowError("Purchase failed ironhowl.gold.item01 with result UserCancelled");
    Open();
    int started = 0;
    TheShop().TransactionStartedEvent.SubscribeStatic([&started](auto&&...) { started++; });
    const auto header = UIManager::MainLayer()->GetElement<GameCore::UIHeader>();
    const int64_t shownGold = header->GetHeaderItem(ResourceType::HardCurrency)->Value();

    Buy("ironhowl.gold.item01", 0.5f);
    EXPECT_EQ(started, 1);
    // The store's sheet covers the card: the second press is made as the card's button would make it.
    Card("ironhowl.gold.item01")->OnButtonPressed();
    world.Run(0.5f);
    EXPECT_EQ(started, 1);

    touch.TapText("Cancel");
    world.Run(1.5f);
    EXPECT_FALSE(Shown(UIManager::MainLayer()->GetElement<UIPurchaseReward>()));
    EXPECT_EQ(header->GetHeaderItem(ResourceType::HardCurrency)->Value(), shownGold);
    EXPECT_EQ(Wallet(ResourceType::HardCurrency), shownGold);

    // Once it has ended the item can be bought again.
    Card("ironhowl.gold.item01")->OnButtonPressed();
    world.Run(0.5f);
    EXPECT_EQ(started, 2);
}

TEST_F(ShopScreen, EnergyPaidForInSilverFliesFromItsCardWhetherTheSilverWasAtHandOrToppedUp) {
    // A catalogue with energy sold for silver, and a silver pack to make up a lack of it.
    world.WriteContent("configs/shop/ShopDataSource_Google.yaml", R"(
type: ShopDataSource
shopData:
  itemDescriptions:
    - {kind: ShopItemData_Silver, key: ironhowl.coin.item01, shopSectionKey: Coins, sprite: shop/silver_1,
       price: {kind: HardCurrencyPrice, amount: 50}, consumable: {kind: Silver, amount: 5000}}
    - {kind: ShopItemData_Resource, key: ironhowl.energy.item02, shopSectionKey: Energy, sprite: shop/energy_1,
       shopItemLayout: Vertical_2in1,
       price: {kind: SoftCurrencyPrice, amount: 800}, consumable: {kind: Energy, amount: 10}})");
    RestartShop();
    PlaceScreensAndAds(world);
    auto& wallet = GameCore::Player::Resources();
    wallet.Set({ResourceType::SoftCurrency, 1000});
    wallet.Set({ResourceType::HardCurrency, 100});
    wallet.Set({ResourceType::EnergyCurrency, 0});
    Open();
    const auto energyShown = [] {
        return UIManager::MainLayer()->GetElement<GameCore::UIHeader>()->GetHeaderItem(ResourceType::EnergyCurrency);
    };
    // The header holds the energy back until the flight lands; without a flight it counts up at once.
    const auto flying = [] { return Engine::Scenes::FindAll<GameCore::FlyingResourcesEffector>().size(); };

    // Enough silver at hand: paid from the wallet, and the energy flies up to the header.
    Buy("ironhowl.energy.item02", 0.3f);
    EXPECT_EQ(Wallet(ResourceType::SoftCurrency), 200);
    EXPECT_EQ(Wallet(ResourceType::EnergyCurrency), 10);
    EXPECT_EQ(flying(), 1u);
    EXPECT_EQ(energyShown()->Value(), 0);
    world.Run(3);
    EXPECT_EQ(flying(), 0u);
    EXPECT_EQ(energyShown()->Value(), 10);

    // Lacking 600 silver: the silver pack is offered, bought for gold, and then the energy is bought and flies.
    Buy("ironhowl.energy.item02", 0.5f);
    const auto popup = UIManager::MainLayer()->GetElement<GameCore::UIResourceBuy>();
    ASSERT_TRUE(Shown(popup));
    touch.Tap(popup->GetInChildren<GameCore::UIResourceItemBuy>()->GetTransform()->Find("Buy"));
    world.Run(0.3f);
    EXPECT_EQ(Wallet(ResourceType::HardCurrency), 50);
    EXPECT_EQ(Wallet(ResourceType::SoftCurrency), 200 + 5000 - 800);
    EXPECT_EQ(Wallet(ResourceType::EnergyCurrency), 20);
    EXPECT_EQ(flying(), 1u);
    EXPECT_EQ(energyShown()->Value(), 10);
    world.Run(3);
    EXPECT_EQ(energyShown()->Value(), 20);
}

TEST_F(ShopScreen, ThePremiumCardOpensTheSubscriptionScreen) {
    Open();
    const auto card = Card("ironhowl.premium.week");
    ASSERT_TRUE(card);
    EXPECT_EQ(Text(card, "Buy/Caption"), "More");
    touch.Tap(card->GetTransform()->Find("Buy"));
    world.Run(1);
    EXPECT_TRUE(Shown(UIManager::MainLayer()->GetElement<GameCore::UISubscription>()));
    // Nothing was bought on the way.
    EXPECT_FALSE(GameCore::BaseSubscriptionController::HasSubscriptionByTime());
}

TEST_F(ShopScreen, AnOffersWorthStaysInsideTheOrangeOfItsRoundSticker) {
    Win(GameCore::MissionMode::Main, 3);
    Open();
    for (const char* key : {"ironhowl.noads.item", "ironhowl.starterpack.item01"}) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(Card(key));
        const auto value = Card(key)->GetTransform()->Find("Benefit/Value");
        ASSERT_EQ(value->GetObject()->Get<Engine::Label>()->PlainText().back(), '%');
        const Engine::Rect sticker =
            Engine::RectTransform::Of(Card(key)->GetTransform()->Find("Benefit"))->ScreenRect();
        const Engine::Rect box = Engine::RectTransform::Of(value)->ScreenRect();
        // The letters as drawn: shrunk to their box where they are wider, and as tall as their capitals.
        const float scale = box.width / Engine::RectTransform::Of(value)->Size().x;
        const float halfWidth = std::min(LettersRect(value).width, box.width) / 2;
        const float halfHeight = value->GetObject()->Get<Engine::Label>()->FontSize() * scale * 0.35f;
        const float corner = std::hypot(halfWidth, std::abs(box.Center().y - sticker.Center().y) + halfHeight);
        // The sticker's orange face has a radius of 39 of its 96.
        EXPECT_LT(corner, sticker.width * 39 / 96) << "the worth runs into the sticker's rim";
    }
}

TEST_F(ShopScreen, CardsSayWhatTheyGive) {
    Open();
    struct Case {
        const char* key;
        const char* path;
        const char* text;
    };
    for (const auto& [key, path, text] : {
             Case{"ironhowl.gold.item03", "Title", "<sprite=\"GoldIcon_Outline\" index=0> 1,200"},
             Case{"ironhowl.gold.item02", "Popular/Caption", "Popular"},
             Case{"ironhowl.coin.item04", "Profitable/Caption", "Best value"},
             Case{"ironhowl.energy.item02", "Title", "10 energy"},
             Case{"ironhowl.energy.item04", "Top/Text", "+30 min <sprite=\"ClockIcon\" index=0>"},
             Case{"ironhowl.energy.item04", "Sticker/Value", "30"},
             Case{"ironhowl.exp.item02", "Buy/Caption", "<sprite=\"GoldIcon_Outline\" index=2> 80"},
             Case{"ironhowl.gold.item01", "Buy/Caption", "$0.99 USD"},
         }) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(Card(key));
        EXPECT_EQ(Text(Card(key), path), text);
    }
    // Hidden items get no card.
    for (const char* key : {"ironhowl.premium.month", "ironhowl.cannonbuy.tutorial.off50"}) EXPECT_FALSE(Card(key));
}

TEST_F(ShopScreen, OpenedAgainAfterALanguageSwitchItReadsInTheNewLanguage) {
    Win(GameCore::MissionMode::Main, 3);
    Open();
    UIManager::MainLayer()->CloseTopState();
    world.Run(1);
    Loc::SetLanguage("Russian");
    Open();
    // Prices are the store's and stay as it writes them.
    const std::regex englishWord("[A-Za-z]{2,}");
    int read = 0;
    for (const auto& label : Screen()->GetObject()->GetAllInChildren<Engine::Label>()) {
        std::string text = label->PlainText();
        if (text.ends_with(" USD")) continue;
        read++;
        EXPECT_FALSE(std::regex_search(text, englishWord)) << label->GetObject()->Path() << ": " << text;
    }
    EXPECT_GT(read, 15);
    // Those out of sight as well.
    EXPECT_EQ(Text(Card("ironhowl.noads.item"), "Gift"), "+100 <sprite=\"GoldIcon\" index=1> в подарок");
    EXPECT_EQ(Text(Card("ironhowl.energy.item04"), "Top/Text"), "+30 мин <sprite=\"ClockIcon\" index=0>");
}

}  // namespace
}  // namespace Testing
