// What a buy press on a card does: the purchase scenario, then the reward screen, a flight or a hint.

#include <algorithm>

#include "engine/canvas/RectTransform.h"
#include "engine/content/Types.h"
#include "engine/core/Log.h"
#include "screens/header/UIHeader.h"
#include "screens/mission/ResourcesFly.h"
#include "shop/items/Goods.h"
#include "shop/purchases/PurchaseScenarioAdapter_Cannon.h"
#include "shop/purchases/TransactionResults.h"
#include "shop/screens/UIPurchaseReward.h"
#include "shop/screens/UIShop_Cannon.h"
#include "toolkit/text/Loc.h"
#include "ui/bubbles/Bubble.h"
#include "ui/elements/UILayer.h"
#include "ui/elements/UIManager.h"

using namespace Engine;
using namespace Template::Shop::Impl::PurchaseScenarioResults;
using Template::Shop::Impl::ShopItemPrices::IShopItemPrice_IAP;
using Vuroza::PurchaseRewardScreen::UIPurchaseReward;

namespace Vuroza::Shop::UI {

namespace {

constexpr float RefusalBubbleTime = 2.0f;  ///< s of real time

// A result that carries no transaction counts as not successful.
bool Succeeded(const WithTransaction& result) {
    return result.TransactionResult && result.TransactionResult->IsSuccessful();
}

// Null when the result is of another kind, which lets the callers chain the tests as conditions.
// Classes derived from Kind match too.
template <class Kind>
const Kind* As(const IPurchaseScenarioResult& result) {
    return dynamic_cast<const Kind*>(&result);
}

}  // namespace

/// Marks the item as being bought for as long as its purchase routine lives, however it ends.
class UIShop_Cannon::PurchaseMark {
public:
    PurchaseMark(Ref<UIShop_Cannon> screen, std::shared_ptr<IShopItem_Cannon> item)
        : _screen(std::move(screen)), _item(std::move(item)) {
        _screen->_purchasesInProgress.push_back(_item);
    }
    PurchaseMark(const PurchaseMark&) = delete;
    PurchaseMark& operator=(const PurchaseMark&) = delete;
    ~PurchaseMark() {
        // The screen may be destroyed before the routine's frame is, and then there is no list
        // left to clean.
        if (UIShop_Cannon* screen = _screen.Get()) std::erase(screen->_purchasesInProgress, _item);
    }

private:
    Ref<UIShop_Cannon> _screen;
    std::shared_ptr<IShopItem_Cannon> _item;
};

// Compares pointers: two separate objects for the same offer would count as different items.
bool UIShop_Cannon::IsPurchaseInProgress(const std::shared_ptr<IShopItem_Cannon>& item) const {
    return std::ranges::find(_purchasesInProgress, item) != _purchasesInProgress.end();
}

void UIShop_Cannon::OnShopItemBuyPressed(ViewModelPtr viewModel) {
    const std::shared_ptr<IShopItem_Cannon> item = viewModel->Model();
    // A second press while the first purchase of the item runs would start a second purchase of it.
    if (IsPurchaseInProgress(item)) return;
    // The view model may have no view by now; the purchase still runs, just without an origin.
    const Ref<UIShopItemView> view = viewModel->View();
    StartRoutine(DisplayShopPurchaseResult(item, view ? view->FlyResourcesOrigin() : nullptr));
}

Routine UIShop_Cannon::DisplayShopPurchaseResult(std::shared_ptr<IShopItem_Cannon> shopItem, RectRef origin) {
    // Repeats the check of the button handler because this routine is public and can be started
    // without a press.
    if (IsPurchaseInProgress(shopItem)) co_return;
    // Lives in the coroutine's frame, so the item stays marked through the scenario and also
    // through the reward screen or flight awaited below. An early co_return or an exception
    // removes the mark as well.
    const PurchaseMark mark(Ref(this), shopItem);
    // Taken before the scenario runs, so the reward screen is given what was captured ahead of the
    // purchase.
    const UIPurchaseReward::SerializedShopItem snapshot(shopItem);

    const ScenarioResultPtr result =
        co_await Template::Shop::Impl::PurchaseScenario::RunPurchaseScenario(_purchaseAdapter, _shop, shopItem);
    if (!result) {
        Log::Info("Purchase scenario finished: none");
        co_return;
    }
    // typeid on a reference to a polymorphic object gives its actual class, so the log names the
    // concrete outcome and not the interface.
    const IPurchaseScenarioResult& outcome = *result;
    Log::Info("Purchase scenario finished: " + PlainTypeName(typeid(outcome)));

    // The first kind that matches handles the outcome, and an outcome of no listed kind ends
    // silently, with just the log line above.
    if (const auto* generic = As<GenericTransactionResult>(*result)) {
        if (Succeeded(*generic)) {
            // Something bought with an in-app purchase gets the reward screen; any other price in
            // this branch gets the flight to the header.
            if (std::dynamic_pointer_cast<IShopItemPrice_IAP>(snapshot.ShopItem->Price())) {
                co_await ShowPurchaseRewardScreen(snapshot);
            } else {
                co_await StartShowFlyResources(shopItem, origin);
            }
        } else if (dynamic_cast<const TransactionResult_IAP_NoInternet*>(generic->TransactionResult.get())) {
            ShowBubble(origin, Loc::Localized("Bubbles/ShopNoInternet"));
        }
    } else if (const auto* hard = As<UsedHardCurrencyOnly>(*result)) {
        if (Succeeded(*hard)) co_await StartShowFlyResources(shopItem, origin);
    } else if (const auto* additional = As<AdditionalHardCurrencyPurchase>(*result)) {
        // Here the player was led to buy a further offer for hard currency. The reward screen
        // shows that offer, not the item whose button was pressed, and no flight follows.
        const auto offer = std::dynamic_pointer_cast<IShopItem_Cannon>(additional->AdditionalHardOffer);
        if (!offer) throw std::bad_cast();
        if (additional->AdditionalHardTransactionResult &&
            additional->AdditionalHardTransactionResult->IsSuccessful()) {
            co_await ShowPurchaseRewardScreen(UIPurchaseReward::SerializedShopItem(offer));
        }
    } else if (const auto* ads = As<WatchAdsResult>(*result)) {
        const auto* adsTransaction = dynamic_cast<const TransactionResult_ViewAds*>(ads->TransactionResult.get());
        if (Succeeded(*ads)) {
            co_await StartShowFlyResources(shopItem, origin);
        } else if (adsTransaction && adsTransaction->AdsResult == GameCore::AdsResult::Failed) {
            ShowBubble(origin, Loc::Localized("Bubbles/AdvertisementNotAvailable"));
        }
    } else if (const auto* soft = As<UsedSoftCurrencyOnly>(*result)) {
        // Only what was paid for flies.
        if (Succeeded(*soft)) co_await StartShowFlyResources(shopItem, origin);
    } else if (const auto* converted = As<UsedHardCurrencyForConversion>(*result)) {
        if (Succeeded(*converted)) co_await StartShowFlyResources(shopItem, origin);
    } else if (const auto* refused = As<PurchaseNotAllowed>(*result)) {
        // A refusal without a text shows nothing. This is the one bubble here with its own
        // duration.
        if (!refused->CheckResult.Error.empty()) ShowBubble(origin, refused->CheckResult.Error, RefusalBubbleTime);
    }
}

Routine UIShop_Cannon::StartShowFlyResources(std::shared_ptr<IShopItem_Cannon> shopItem, RectRef origin) {
    ResourcePack pack;
    if (const auto unlimited = std::dynamic_pointer_cast<IShopItem_UnlimitedResource>(shopItem)) {
        // The time bought has no amount to fly; a handful of its resource stands for it.
        pack.Add(Resource(unlimited->ResourceType(), UnlimitedFlightAmount));
    } else {
        pack = ResourceToShopCasting::ConsumablesToResourcePack(*shopItem);
    }
    // Both early returns come before the header is touched, so its numbers are never lowered
    // without a flight being started.
    if (pack.Count() == 0) co_return;
    const auto header = GameCore::UIManager::MainLayer()->GetElement<GameCore::UIHeader>();
    if (!header) co_return;
    // Takes the pack off the displayed amounts before the flight begins, so the header does not
    // show the gain ahead of the flying resources.
    header->SubtractItemPackFromView(pack);
    // On the header, which stays when the shop closes during the flight.
    const auto flight = std::make_shared<GameCore::Sq_ResourcesFly>(
        pack, origin ? Ref<Transform>(origin) : Ref<Transform>(GetTransform()));
    const RoutineHandle flying = header->StartRoutine(flight->Routine());
    // Waiting here keeps the purchase mark in place until the flight is over, so the same item
    // cannot be bought again meanwhile.
    co_await flying;
}

Routine UIShop_Cannon::ShowPurchaseRewardScreen(UIPurchaseReward::SerializedShopItem snapshot) {
    const auto rewardScreen = GameCore::UIManager::MainLayer()->GetElement<UIPurchaseReward>();
    co_await rewardScreen->ShowReward(std::move(snapshot));
}

void UIShop_Cannon::ShowBubble(const RectRef& origin, const std::string& text, std::optional<float> timeout) {
    // A bubble needs something to point at, so unlike the flight it has no fallback and the
    // message is dropped.
    if (!origin) return;
    GameCore::BubbleSettings settings(
        GameCore::RectTransformBubbleTarget(origin, GameCore::RectTransformBubbleTarget::RectSide::Top));
    settings.direction = Vector2(0, 1);
    settings.text = text;
    // Without a timeout the default of BubbleSettings stays in force.
    if (timeout) settings.timeOut = *timeout;
    GameCore::Bubble::Set(settings);
}

}  // namespace Vuroza::Shop::UI
