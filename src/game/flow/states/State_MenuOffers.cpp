// The lobby's offers: the banners and the promotion button.
#include "engine/canvas/RectTransform.h"
#include "engine/core/Log.h"
#include "game/configs/CannonConfigs.h"
#include "game/flow/GameManager.h"
#include "game/flow/UIStateCollection.h"
#include "game/flow/states/State_Menu.h"
#include "meta/promotions/CannonsPromoManager.h"
#include "meta/promotions/UIPromotionButton_Cannon.h"
#include "meta/upgrades/CannonData.h"
#include "screens/banners/OfferBanners.h"
#include "screens/lobby/UILobby.h"
#include "services/analytics/adapters/FirebaseController.h"
#include "services/analytics/ads/AdsManager.h"
#include "shop/PurchaseHelper.h"
#include "shop/ShopController.h"
#include "shop/controllers/NoAdsPurchaseController.h"
#include "shop/controllers/ResourcePromoController.h"
#include "shop/controllers/StarterPackPurchaseController.h"
#include "shop/items/IShopItem_Cannon.h"
#include "shop/purchases/PurchaseScenarioAdapter_Cannon.h"
#include "shop/purchases/TransactionResults.h"
#include "shop/screens/UIShop_Cannon.h"
#include "toolkit/text/Loc.h"
#include "ui/elements/UILayer.h"
#include "ui/elements/UIManager.h"

using namespace Engine;
using namespace Vuroza::Shop;
using MetricService::FirebaseController;

namespace GameCore {

namespace {

constexpr int NoADSBannerEveryInterstitials = 6;

// Walks the shop's items in list order and returns the first that casts to Kind, so with several
// of a kind the earlier one wins. A missing shop and a shop without such an item both give null,
// which the callers take as nothing to offer.
template <class Kind>
std::shared_ptr<Kind> FirstShopItem() {
    const auto controller = ShopController::Instance();
    if (!controller || !controller->Shop()) return nullptr;
    for (const auto& item : controller->Shop()->ShopItems()) {
        if (auto found = std::dynamic_pointer_cast<Kind>(item)) return found;
    }
    return nullptr;
}

// Without a game or an ads manager the count is 0, which `IsNoADSBannerRound` never takes for a
// round.
int InterstitialCount() {
    const auto game = GameManager::Instance();
    return game && game->AdsManager() ? game->AdsManager()->InterstitialCount() : 0;
}

// Zero is ruled out by itself because 0 % 6 is 0 too, which would bring the banner before the
// first interstitial. Totals of 6 and 12 are rounds, 7 is not. The total alone decides, so the
// answer stays the same until another interstitial is counted.
bool IsNoADSBannerRound(int interstitials) {
    return interstitials != 0 && interstitials % NoADSBannerEveryInterstitials == 0;
}

}  // namespace

// The common end of the no-ads, resource and starter pack offers. The caller must have added
// `bannerState` and waited for its turn already. The parameters are taken by value because the
// routine outlives the call through its waits.
Routine State_Menu::BannerRoutine(Ref<UIBanner> banner, std::shared_ptr<IShopItem_Cannon> item,
                                  UIStatePtr bannerState) {
    const Ref<UILayer> layer = UIManager::MainLayer();
    // Bought meanwhile, as when a payment of an earlier run is restored under the banner, the offer stands no more: the
    // banner goes rather than sell it a second time.
    const auto withdrawn = [item] {
        // A shop that is gone counts as a withdrawn offer too.
        const auto controller = ShopController::Instance();
        return !controller || !controller->Shop() || !controller->Shop()->IsForSale(item);
    };
    while (banner) {
        const UIBanner::UserInput input = co_await banner->WaitUserInput(withdrawn);
        // Tested again after the answer, since the item may have left the sale by the time Buy is
        // handled. An answer other than Buy ends the offer as well.
        if (input != UIBanner::UserInput::Buy || withdrawn()) break;
        const Template::Shop::TransactionResultPtr result =
            co_await PurchaseHelper::TryPurchaseIAPAndShowReward(item, true);
        if (result && result->IsSuccessful()) break;
        // Only a lost connection is explained to the player; after other failures, or a null
        // result, the loop just waits for the next answer. The banner is tested again because the
        // purchase was awaited in between.
        if (dynamic_cast<const TransactionResult_IAP_NoInternet*>(result.get()) && banner)
            banner->ShowBubble(Loc::Localized("Bubbles/ShopNoInternet"));
    }
    // Reached by each break and also when the banner itself is gone, so that its state does not
    // stay behind in the layer.
    layer->CloseState(bannerState);
}

// Null when the lobby or the button is not there, so callers test it. The button is moved under
// the panel when it is found elsewhere; later calls find it in place and leave it.
Ref<UIPromotionButton_Cannon> State_Menu::PromotionButton() {
    const Ref<UILobby> lobby = LobbyView();
    if (!lobby) return nullptr;
    const Ref<UIPromotionButton_Cannon> button = UIManager::MainLayer()->GetElement<UIPromotionButton_Cannon>();
    const Ref<Transform> panel = lobby->RightPanelContainer()->GetTransform();
    if (button && button->GetTransform()->Parent() != panel) button->GetTransform()->SetParent(panel, false);
    return button;
}

Routine State_Menu::BuyPromotedCannon(std::shared_ptr<IShopItem_PremiumCannon> item) {
    const Ref<UI::UIShop_Cannon> shop = UIManager::MainLayer()->GetElement<UI::UIShop_Cannon>();
    const auto controller = ShopController::Instance();
    // The promotion can be bought before the shop screen was ever set up, so it is given its shop
    // and purchase scenario here. A screen already set keeps what it has.
    if (!shop->IsSet() && controller && controller->Shop())
        shop->Set(controller->Shop(), std::make_shared<PurchaseScenarioAdapter_Cannon>(),
                  controller->IsUsingYoomoney());
    co_await shop->DisplayShopPurchaseResult(item, nullptr);
}

// Either reason is enough: at 12 interstitials the banner is due even if the controller declines,
// and without a controller the count decides alone.
bool State_Menu::ShouldShowNoADSBanner() {
    const auto controller = ShopController::Instance();
    const bool controllerSays =
        controller && controller->NoAdsController() && controller->NoAdsController()->ShouldDisplayBanner();
    return controllerSays || IsNoADSBannerRound(InterstitialCount());
}

Routine State_Menu::ShowNoADSBanner() {
    const auto controller = ShopController::Instance();
    const int interstitials = InterstitialCount();
    Log::Info("InterstitialCount: {0}", interstitials);
    Log::Info("NoAdsPurchaseController.ShouldDisplayBanner: {0}",
              controller && controller->NoAdsController() && controller->NoAdsController()->ShouldDisplayBanner());
    Log::Info("InterstitialCount.ShouldDisplayBanner: {0}", IsNoADSBannerRound(interstitials));
    const auto item = FirstShopItem<IShopItem_NoAds>();
    if (!item) co_return;
    const Ref<UILayer> layer = UIManager::MainLayer();
    const Ref<UINoADSBanner> banner = layer->GetElement<UINoADSBanner>();
    banner->Set(*item);
    const UIStatePtr state = UIStateCollection::NoADSBanner();
    layer->AddState(state);
    co_await layer->WaitForTurn(state);
    // The state may be dropped while it waits behind another window. The banner then never had its
    // turn, so it is neither waited on nor marked as introduced.
    if (!layer->Holds(state)) co_return;
    co_await BannerRoutine(banner, item, state);
    controller->NoAdsController()->MarkAsIntroduced();
}

// Run on entry to the lobby and again from the right panel's action, so it looks the item up
// afresh and ends quietly if the promotion has left the shop.
Routine State_Menu::ShowResourcePromo() {
    const auto item = FirstShopItem<IShopItem_ResourcePromo>();
    if (!item) co_return;
    const Ref<UILayer> layer = UIManager::MainLayer();
    const Ref<UIResourcePromoBanner> banner = layer->GetElement<UIResourcePromoBanner>();
    banner->Set(*item);
    const UIStatePtr state = UIStateCollection::ResourcePromoBanner();
    layer->AddState(state);
    co_await layer->WaitForTurn(state);
    if (!layer->Holds(state)) co_return;
    if (const auto controller = ShopController::Instance(); controller->GetResourcePromoController())
        controller->GetResourcePromoController()->MarkAsShown();
    co_await BannerRoutine(banner, item, state);
}

// Takes a single answer, unlike `BannerRoutine`: the banner closes before the purchase starts, so
// a failed purchase does not lead back to it.
Routine State_Menu::ShowCannonOfferBanner(CannonData cannonData, float discount,
                                          std::function<TimeSpan()> timeFunction) {
    const auto item = FirstShopItem<IShopItem_PremiumCannon>();
    if (!item) co_return;
    const Ref<UILayer> layer = UIManager::MainLayer();
    const Ref<UICannonOfferBanner> banner = layer->GetElement<UICannonOfferBanner>();
    // A promotion that starts again while its banner is open does not open a second one over it.
    if (banner->IsActive()) co_return;
    const auto& discountCost = item->DiscountCostData();
    // An item without discount cost data still gets its banner, with 0 as this amount.
    const int64_t oldGold = discountCost ? discountCost->GetResourcePack().Amount(ResourceType::HardCurrency) : 0;
    banner->Set(cannonData, oldGold, item->Price(), discount, std::move(timeFunction));
    const UIStatePtr state = UIStateCollection::CannonOfferBanner();
    layer->AddState(state);
    co_await layer->WaitForTurn(state);
    if (!layer->Holds(state)) co_return;
    // No withdrawal test is passed here, so an offer that ends meanwhile is noticed only once the
    // player has answered.
    const UIBanner::UserInput input = co_await banner->WaitUserInput();
    // The offer may have left the shop while its banner was up: bought through another banner, or replaced by the
    // next promotion.
    const bool buying = input == UIBanner::UserInput::Buy && FirstShopItem<IShopItem_PremiumCannon>() == item;
    // The windows that wait for their turn, the next gun's offer among them, open after the new gun is shown.
    const std::shared_ptr<void> turn = buying ? layer->HoldTurns() : nullptr;
    // The hold on turns has to be taken before this close, or a waiting window could open ahead of
    // the purchase. It lasts until the routine ends, and so covers `BuyPromotedCannon`.
    layer->CloseState(state);
    if (buying) co_await BuyPromotedCannon(item);
    if (const auto promotions = CannonsPromoManager::Instance()) promotions->SetShouldDisplayBanner();
}

Routine State_Menu::ShowStarterPack() {
    FirebaseController::Log("State_Menu, showing starter pack...");
    const auto controller = ShopController::Instance();
    if (!controller || !controller->Shop() || !controller->StarterPackController()) co_return;
    const Ref<StarterPackPurchaseController> starterPacks = controller->StarterPackController();
    std::shared_ptr<IShopItem_StarterPack> pack;
    for (const auto& item : controller->Shop()->ShopItems()) {
        // The pack is chosen by the current offer's key, not by type as in `FirstShopItem`, since
        // the shop may list several packs.
        if (item->Key() != starterPacks->CurrentOffer()) continue;
        pack = std::dynamic_pointer_cast<IShopItem_StarterPack>(item);
        // A key that names another kind of item is a mistake in content and throws, while a key
        // that matches nothing just ends the routine below.
        if (!pack) throw std::logic_error(fmt::format("The shop item {} is no starter pack", item->Key()));
        break;
    }
    if (!pack) co_return;
    const Ref<UILayer> layer = UIManager::MainLayer();
    const Ref<UIStarterPackBanner> banner = layer->GetElement<UIStarterPackBanner>();
    banner->Set(*pack);
    const UIStatePtr state = UIStateCollection::StarterPackBanner();
    layer->AddState(state);
    co_await layer->WaitForTurn(state);
    if (!layer->Holds(state)) co_return;
    // Placed after the turn is won and before the answer: a banner that lost its turn is not
    // counted, one closed without buying is.
    starterPacks->MarkBannerShown();
    co_await BannerRoutine(banner, pack, state);
    FirebaseController::Log("State_Menu, starter pack introduced.");
}

// The badge and the banner are decided separately, so one promotion may bring both, either or
// neither.
void State_Menu::CannonsPromoManager_OnSetupPromo(const CannonPromoTemplateData& promo,
                                                  std::function<TimeSpan()> timeFunction) {
    // Copied, because the button's action and the banner's routine use it after this event has
    // returned.
    const CannonData row = CannonsConfig::Instance()->GetData(promo.Key());
    const float discount = promo.DiscountCostData.Discount;
    const auto promotions = CannonsPromoManager::Instance();
    if (!promotions) return;
    if (promotions->CanShowLobbyBadge()) {
        if (const Ref<UIPromotionButton_Cannon> button = PromotionButton()) {
            // The button belongs to the main layer and may outlive this lobby. A weak pointer
            // keeps it from holding the lobby alive, and a press after the lobby is gone does
            // nothing.
            const std::weak_ptr<Receiver> self = weak_from_this();
            button->SetData(row, timeFunction, discount, [self, row, discount, timeFunction] {
                if (const auto lobby = std::dynamic_pointer_cast<State_Menu>(self.lock()))
                    lobby->StartCoroutine(lobby->ShowCannonOfferBanner(row, discount, timeFunction));
            });
            button->SetActive(true);
        }
    }
    if (promotions->ShouldDisplayBanner()) StartCoroutine(ShowCannonOfferBanner(row, discount, timeFunction));
}

// The button goes whichever gun the promotion was for and whether or not it was acquired.
void State_Menu::CannonsPromoManager_OnComplete(CannonKey, bool) {
    if (const Ref<UIPromotionButton_Cannon> button = PromotionButton()) button->Disable();
}

}  // namespace GameCore
