/*
 * Drives the offer of one artillery gun from level check to sale. Most tests go through Run, which
 * sets the campaign level, starts the offer's routine on the fixture's world and lets two frames
 * pass, so the window's state and texts are read only after it. The returned handle tells whether
 * the offer still waits for an answer, while the profile, the shop's item list and the callback
 * counter show what the answer did. The last three tests put windows on the main layer themselves
 * and need no such routine.
 */
#include <gtest/gtest.h>

#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Visibility.h"
#include "engine/canvas/text/Label.h"
#include "engine/content/Fields.h"
#include "engine/net/Network.h"
#include "engine/scene/Scenes.h"
#include "engine/storage/Preferences.h"
#include "game/campaign/CampaignManager.h"
#include "game/profile/Player.h"
#include "meta/promotions/StartCannonOffer.h"
#include "meta/promotions/UISpecialOffer_CloseDialog.h"
#include "meta/promotions/UIStartCannon.h"
#include "screens/map/UnlockPopups.h"
#include "screens/widgets/buttons/UICommonButton.h"
#include "shop/items/ShopItemRecords.h"
#include "shop/items/ShopItems.h"
#include "shop/model/Prices.h"
#include "support/Rules.h"
#include "support/Shop.h"
#include "support/Touch.h"
#include "toolkit/text/Loc.h"
#include "ui/bubbles/UIBubble.h"
#include "ui/elements/UILayer.h"
#include "ui/elements/UIManager.h"

namespace Testing {
namespace {

using namespace GameCore;
using Engine::Ref;

// The ID comes from the controller, so the profile checks follow whichever gun the offer hands
// over.
constexpr CannonKey OfferedGun{CannonType::Artillery, StartCannonOfferController::OfferedCannonID};

/// On the shipped balance, whose campaign is long enough for the offer's level.
class StartCannonOffer : public testing::Test {
protected:
    StartCannonOffer() {
        world.Place("{use: managers/ui}");
        StartRules(world);
        // An EXPECT, because ASSERT macros return from the function and cannot stand in a
        // constructor. If the shop fails to start, the failure is recorded and the test body still
        // runs.
        EXPECT_TRUE(StartShop(world));
    }

    /// Starts the offer as the lobby does, with a callback that counts.
    Engine::RoutineHandle Run(int level) {
        CampaignManager::TrySetMissionProgress(1, MissionMode::Main, level);
        const auto offer = std::make_shared<StartCannonOfferController>();
        // The callback raises a member of the fixture, not a local of Run, because the routine may
        // call it long after Run has returned.
        const auto handle = world.Start(offer->Initialize([this] { ++chosen; }));
        world.RunFrames(2);
        return handle;
    }

    // The element is found even while it is not on show, so a result here does not mean that the
    // offer is open; ask IsActive for that.
    static Ref<UIStartCannonOffer> Window() { return UIManager::MainLayer()->GetElement<UIStartCannonOffer>(); }
    static bool HasItem() {
        for (const auto& item : ShopTest::TheShop().ShopItems()) {
            // Items are matched by interface, not by key: the cast gives null for every other kind
            // of item, and one match is enough.
            if (std::dynamic_pointer_cast<Vuroza::Shop::IShopItem_StartCannon>(item)) return true;
        }
        return false;
    }
    // The path starts below the offer's window and must name an object that carries a label, since
    // each result is used directly.
    static std::string TextAt(std::string_view path) {
        return Window()->GetTransform()->Find(path)->GetObject()->Get<Engine::Label>()->PlainText();
    }

    World world;
    // Counts the purchases reported to the offer's caller; closing the window leaves it at 0.
    int chosen = 0;
};

TEST_F(StartCannonOffer, BelowMain5ItWaitsAndAtMain5ItIsRecordedBeforeThePlayerAnswers) {
    // Level 4 is one short, so the routine ends within Run's two frames. The key must stay absent,
    // because it marks the offer as already shown and the second Run still has to open it.
    EXPECT_FALSE(Run(4).IsRunning());
    EXPECT_FALSE(Engine::Preferences::HasKey(Player::StartCannonOfferPref));

    const auto running = Run(5);
    EXPECT_TRUE(running.IsRunning());
    EXPECT_TRUE(Window()->IsActive());
    // Read while the routine is still running: an offer that the player never answers already
    // counts as shown.
    EXPECT_TRUE(Player::Instance()->IsStartCannonOfferShown());
    EXPECT_EQ(TextAt("Panel/Body/Bonus"), "+25% silver for every battle");
    EXPECT_EQ(TextAt("Panel/Body/Picture/Sticker/Caption"), "Discount 50%");
}

TEST_F(StartCannonOffer, ClosedItIsGoneForGood) {
    const auto running = Run(5);
    Touch(world).Tap(Window()->GetTransform()->Find("Panel/TitleBar/Close")->GetObject());
    world.Run(1);
    EXPECT_FALSE(running.IsRunning());
    // Closing counts as an answer, so the item leaves the shop although nothing was bought.
    EXPECT_FALSE(HasItem());
    EXPECT_EQ(chosen, 0);
    EXPECT_FALSE(Player::Instance()->IsCannonAcquired(OfferedGun));
}

TEST_F(StartCannonOffer, BoughtItHandsOverGun2AndSelectsIt) {
    const auto running = Run(5);
    // One tap is enough here. After ShopTest::Production the same button leads to a second step,
    // the "Buy for free" tap of the next test.
    Touch(world).Tap(Window()->GetTransform()->Find("Panel/Buttons/Buy")->GetObject());
    world.Run(1);
    EXPECT_FALSE(running.IsRunning());
    EXPECT_TRUE(Player::Instance()->IsCannonAcquired(OfferedGun));
    EXPECT_EQ(Player::Instance()->GetCurrentCannonID(CannonType::Artillery), OfferedGun.ID);
    EXPECT_TRUE(UIManager::MainLayer()->GetElement<UICannonUnlocked>()->IsActive());
    EXPECT_EQ(chosen, 1);
    EXPECT_FALSE(HasItem());
    // The unlock window is already open at this point, so no announcement may be left over for
    // later.
    EXPECT_FALSE(Player::IsStartCannonUnannounced());
}

TEST_F(StartCannonOffer, BoughtWithoutAConnectionItStaysOpenAndSaysWhy) {
    ShopTest::Production();
    // Cut before the offer starts: the window must open without a connection too, and only the tap
    // on Buy reports the problem.
    Engine::Network::SetReachable(false);
    const auto running = Run(5);
    const Ref<Engine::Transform> buy = Window()->GetTransform()->Find("Panel/Buttons/Buy");
    Touch(world).Tap(buy->GetObject());
    world.Run(1);
    EXPECT_TRUE(running.IsRunning());
    EXPECT_TRUE(Window()->IsActive());
    EXPECT_FALSE(Engine::Visibility::LabelsWith("No connection to the store").empty());
    // Its tail ends on the button's top edge, not inside the button.
    const Ref<UIBubble> hint = Engine::Scenes::Find<UIBubble>();
    ASSERT_TRUE(hint && hint->IsActive());
    const Engine::Rect button = Engine::RectTransform::Of(buy)->ScreenRect();
    EXPECT_NEAR(hint->GetTransform()->Position().y, button.YMax(), 0.5f);
    EXPECT_NEAR(hint->GetTransform()->Position().x, button.Center().x, 0.5f);
    EXPECT_FALSE(Player::Instance()->IsCannonAcquired(OfferedGun));
    EXPECT_EQ(chosen, 0);

    // Once the connection is back, the same window sells the gun.
    Engine::Network::SetReachable(true);
    world.Run(3);
    Touch(world).Tap(Window()->GetTransform()->Find("Panel/Buttons/Buy")->GetObject());
    world.Run(1);
    Touch(world).TapText("Buy for free");
    world.Run(1);
    // This is still the handle of the refused attempt. No second Run took place, so the same
    // routine outlived the refusal and ends with the sale.
    EXPECT_FALSE(running.IsRunning());
    EXPECT_TRUE(Player::Instance()->IsCannonAcquired(OfferedGun));
    EXPECT_EQ(chosen, 1);
}

TEST_F(StartCannonOffer, APriceThatReadsAsANumberShowsTwiceItCrossedOut) {
    struct Case {
        const char* price;
        bool oldShown;
        const char* old;
    };
    // Both cases pass the number 4.99 to SetPrice, and the text alone decides. "4.99" reads as a
    // number, so the old price is 2 x 4.99 = 9.98; "$4.99" does not, so the old price stays
    // hidden.
    for (const auto [price, oldShown, old] : {Case{"4.99", true, "9.98"}, Case{"$4.99", false, ""}}) {
        SCOPED_TRACE(price);
        for (const auto& item : ShopTest::TheShop().ShopItems()) {
            if (!std::dynamic_pointer_cast<Vuroza::Shop::IShopItem_StartCannon>(item)) continue;
            const auto iap = std::dynamic_pointer_cast<Template::Shop::Impl::ShopItemPrices::ShopItemPrice_IAP>(
                std::dynamic_pointer_cast<Vuroza::Shop::IShopItem_Cannon>(item)->Price());
            iap->SetPrice(4.99, price);
        }
        // The previous pass left the key behind, and with it the offer would count as already
        // shown.
        Engine::Preferences::DeleteKey(Player::StartCannonOfferPref);
        Run(5);
        const auto discount = Window()->GetTransform()->Find("Panel/Buttons/Buy/Discount")->GetObject();
        EXPECT_EQ(discount->IsActiveSelf(), oldShown);
        // The text is compared only when it is on show; a hidden label may hold anything.
        if (oldShown) EXPECT_EQ(TextAt("Panel/Buttons/Buy/Discount"), old);
        EXPECT_EQ(TextAt("Panel/Buttons/Buy/Caption"), price);
        // Ends this pass as a refusal, which takes the item out of the shop. The world runs before
        // the pack is added again, so that the routine is over by then and the next case finds an
        // item to price.
        UIManager::MainLayer()->CloseTopState();
        world.Run(1);
        ShopTest::Controller().AddStartCannonPack();
    }
}

/// A price set before the store's back-end is ready (an approximation, a number) is followed once the back-end sets its
/// own: the window shows what the shop charges.
TEST_F(StartCannonOffer, AnOpenWindowFollowsThePriceSetLater) {
    // Kept outside the loop because the test goes on changing this same price object while the
    // window is open.
    std::shared_ptr<Template::Shop::Impl::ShopItemPrices::ShopItemPrice_IAP> iap;
    for (const auto& item : ShopTest::TheShop().ShopItems()) {
        if (!std::dynamic_pointer_cast<Vuroza::Shop::IShopItem_StartCannon>(item)) continue;
        iap = std::dynamic_pointer_cast<Template::Shop::Impl::ShopItemPrices::ShopItemPrice_IAP>(
            std::dynamic_pointer_cast<Vuroza::Shop::IShopItem_Cannon>(item)->Price());
    }
    // Stays null if the shop lists no such item, and every later step goes through it.
    ASSERT_TRUE(iap);
    iap->SetPrice(149, "149");
    Run(5);
    const auto discount = Window()->GetTransform()->Find("Panel/Buttons/Buy/Discount")->GetObject();
    EXPECT_EQ(TextAt("Panel/Buttons/Buy/Caption"), "149");
    EXPECT_TRUE(discount->IsActiveSelf());
    iap->SetPrice(149, "149 ₽ RUB");
    world.RunFrames(1);
    EXPECT_EQ(TextAt("Panel/Buttons/Buy/Caption"), "149 ₽ RUB");
    EXPECT_FALSE(discount->IsActiveSelf()) << "no number, so no old price crossed out";
    // No frame runs between this change and the checks, so the window has to update its texts
    // inside the SetPrice call.
    iap->SetPrice(4.99, "4.99");
    EXPECT_EQ(TextAt("Panel/Buttons/Buy/Caption"), "4.99");
    EXPECT_EQ(TextAt("Panel/Buttons/Buy/Discount"), "9.98");
}

TEST_F(StartCannonOffer, AGunTheStoreAlreadyHoldsIsHandedOverWithoutTheOffer) {
    ShopTest::Production();
    const auto purchase =
        ShopTest::TheShop().StartTransaction(ShopTest::Item("ironhowl.cannonbuy.tutorial.off50"), nullptr);
    // The gun is bought straight from the shop, without the offer's window, so the offer has not
    // been shown when Run(5) comes.
    world.Start(purchase.Execute());
    world.RunFrames(2);
    Touch(world).TapText("Buy for free");
    ASSERT_TRUE(world.RunUntil([&] { return purchase.IsFinished(); }, 5));
    // The store's record must outlast the purchase: it is all that the offer can go by once the
    // gun is taken away below.
    ASSERT_TRUE(ShopTest::Controller().IsStartCannonRequireRestore());
    EXPECT_TRUE(Player::Instance()->IsCannonAcquired(OfferedGun)) << "the gun comes with its payment";
    // As a game killed between the payment and the gun left it before the gun came with the payment.
    Player::Instance()->SetCannonAcquired(OfferedGun, false, true);

    // The routine is over within two frames because there is nothing to ask: it hands over the
    // gun, selects it and opens the unlock window.
    EXPECT_FALSE(Run(5).IsRunning());
    EXPECT_FALSE(Window()->IsActive());
    EXPECT_TRUE(Player::Instance()->IsCannonAcquired(OfferedGun));
    EXPECT_EQ(Player::Instance()->GetCurrentCannonID(CannonType::Artillery), OfferedGun.ID);
    EXPECT_TRUE(UIManager::MainLayer()->GetElement<UICannonUnlocked>()->IsActive());
    // Handing over uses up the offer as a sale would: it is marked as shown and its item is gone.
    EXPECT_TRUE(Player::Instance()->IsStartCannonOfferShown());
    EXPECT_FALSE(HasItem());
}

}  // namespace
}  // namespace Testing

namespace Testing {
namespace {

/// A store item read as the catalogue reads its records, with a price the store does not know yet.
std::shared_ptr<Vuroza::Shop::IShopItem_StartCannon> UnpricedStartCannon() {
    // The offline price is the caption's text until SetPrice gives another, so the test below sees
    // "$1.99" first and "1.99 USD" afterwards.
    const auto record = Engine::ContentNode::ParseYaml(
                            "{kind: ShopItemData_StartCannon, key: test.start, consumable: {kind: StartCannon},"
                            " price: {kind: ShopItemPrice_IAP, iapKey: test.start, offlinePrice: '$1.99'}}",
                            "test.yaml")
                            .As<std::shared_ptr<Vuroza::Shop::ShopItemData_StartCannon>>();
    return std::make_shared<Vuroza::Shop::ShopItem_StartCannon>(Engine::Ref<Engine::Component>(&ShopTest::Controller()),
                                                                record);
}

TEST_F(StartCannonOffer, TheChoiceWindowSwitchesToItsComparisonAndRunsTheChosenPurchase) {
    const UIStatePtr state = UIState::Of({UIKey<UIStartCannon>()});
    UIManager::MainLayer()->AddState(state);
    const auto window = UIManager::MainLayer()->GetElement<UIStartCannon>();
    const auto item = UnpricedStartCannon();
    int defaults = 0, specials = 0;
    // 4500 is the caption of the Default button, 120 and 180 are the two damages, and 15 is the
    // bonus in percent. The callbacks follow in the same order, Default before Special.
    window->Initialize(4500, item, 120, 180, 15, [&] { ++defaults; }, [&] { ++specials; });
    world.RunFrames(2);
    const auto find = [&](std::string_view path) { return window->GetTransform()->Find(path)->GetObject(); };
    const auto text = [&](std::string_view path) { return find(path)->Get<Engine::Label>()->PlainText(); };

    EXPECT_TRUE(find("Panel/Body/Choice")->IsActiveSelf());
    EXPECT_FALSE(find("Panel/Body/Compared")->IsActiveSelf());
    EXPECT_FALSE(find("Panel/Body/YooMoney")->IsActiveSelf());
    EXPECT_EQ(text("Panel/Buttons/Default/Caption"), "4500");
    EXPECT_EQ(text("Panel/Buttons/Special/Caption"), "$1.99");
    std::dynamic_pointer_cast<Template::Shop::Impl::ShopItemPrices::ShopItemPrice_IAP>(item->Price())
        ->SetPrice(1.99, "1.99 USD");
    world.RunFrames(2);
    EXPECT_EQ(text("Panel/Buttons/Special/Caption"), "1.99 USD");

    Touch touch(world);
    touch.Tap(find("Panel/Body/Choice/Compare"));
    EXPECT_FALSE(find("Panel/Body/Choice")->IsActiveSelf());
    EXPECT_TRUE(find("Panel/Body/Compared")->IsActiveSelf());
    // The buttons lie outside both views, so either gun can be bought from the comparison as well.
    EXPECT_TRUE(find("Panel/Buttons")->IsActiveSelf());
    EXPECT_EQ(text("Panel/Body/Compared/Default/Damage"), "Damage 120");
    EXPECT_EQ(text("Panel/Body/Compared/Special/Damage"), "Damage 180");
    EXPECT_EQ(text("Panel/Body/Compared/Special/Bonus"), "+15% silver for every battle");
    // The choice view is hidden by now, yet its texts are filled in too.
    EXPECT_EQ(text("Panel/Body/Choice/Row/Special/Bonus"), "+15% silver for every battle");

    // Each tap runs its own callback once, and the first does not close the window, or the second
    // would find no button.
    touch.Tap(find("Panel/Buttons/Special"));
    touch.Tap(find("Panel/Buttons/Default"));
    EXPECT_EQ(specials, 1);
    EXPECT_EQ(defaults, 1);

    Loc::SetLanguage("Russian");
    EXPECT_EQ(text("Panel/Body/Compared/Special/Damage"), "Урон 180");
    // Ends the window's following of the language: the switch to English below leaves the Russian
    // text in place.
    window->DeInitialize();
    Loc::SetLanguage("English");
    EXPECT_EQ(text("Panel/Body/Compared/Special/Damage"), "Урон 180");
    window->SetDefaultWindow();
    EXPECT_TRUE(find("Panel/Body/Choice")->IsActiveSelf());
}

TEST_F(StartCannonOffer, TheChoiceWindowSellsTheSpecialGunOnlyForAStorePrice) {
    UIManager::MainLayer()->AddState(UIState::Of({UIKey<UIStartCannon>()}));
    const auto window = UIManager::MainLayer()->GetElement<UIStartCannon>();
    // With no item there is no store price to show or charge, so Initialize refuses at once and
    // opens nothing half filled.
    EXPECT_THROW(window->Initialize(4500, nullptr, 1, 2, 3, nullptr, nullptr), std::logic_error);
}

TEST_F(StartCannonOffer, LeavingAnOfferClosesTheDialogAndTheOfferBeneathItOnly) {
    const Ref<UILayer> layer = UIManager::MainLayer();
    layer->AddState(UIState::Of({UIKey<UIStartCannon>()}));
    layer->AddState(UIState::Of({UIKey<UIStartCannonOffer>()}));
    // The stack is now the choice window, the offer and the dialog on top. Leaving takes the upper
    // two and must stop there.
    layer->AddState(UIState::Of({UIKey<UISpecialOffer_CloseDialog>()}));
    world.RunFrames(2);
    const auto dialog = layer->GetElement<UISpecialOffer_CloseDialog>();
    // Both are references that the dialog's scene has to supply; the button is used right after.
    ASSERT_TRUE(dialog->CannonRepresentation());
    ASSERT_TRUE(dialog->CommonButton());
    Touch(world).Tap(dialog->CommonButton()->GetTransform());
    world.Run(1);
    EXPECT_FALSE(dialog->IsActive());
    EXPECT_FALSE(Window()->IsActive());
    EXPECT_TRUE(layer->GetElement<UIStartCannon>()->IsActive());
}

}  // namespace
}  // namespace Testing
