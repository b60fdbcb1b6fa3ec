/*
 * Offers one fixed premium gun for store money in a window of its own, and hands the gun over once
 * it is bought or restored. StartCannonOfferController::Initialize gathers the dependencies, then
 * either grants a pending gun at once or queues the window's state and waits for it to open and
 * close. The window knows nothing of the shop's flow: its buy and close buttons call back into the
 * controller, which runs the transaction. Both the purchase and the restore end in
 * SetChosenCannon.
 */
#include "meta/promotions/StartCannonOffer.h"

#include <utility>

#include "battle/cannon/records/CannonCollection.h"
#include "engine/canvas/controls/Button.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/text/Label.h"
#include "engine/content/Fields.h"
#include "engine/core/Text.h"
#include "game/campaign/CampaignManager.h"
#include "game/configs/CannonConfigs.h"
#include "game/flow/UIStateCollection.h"
#include "game/profile/Player.h"
#include "meta/promotions/CannonsPromoManager.h"
#include "meta/upgrades/CannonData.h"
#include "missions/tutorial/GameMetricsTutorial.h"
#include "screens/header/UIHeader.h"
#include "screens/widgets/buttons/UICommonButton.h"
#include "shop/ShopController.h"
#include "shop/items/IShopItem_Cannon.h"
#include "shop/model/Prices.h"
#include "shop/purchases/TransactionResults.h"
#include "toolkit/text/Loc.h"
#include "ui/bubbles/Bubble.h"
#include "ui/elements/UILayer.h"
#include "ui/elements/UIManager.h"

using namespace Engine;
using Template::Shop::Impl::ShopItemPrices::IShopItemPrice_IAP;
using Vuroza::Shop::IShopItem_Cannon;

namespace GameCore {

REGISTER_TYPE(UIStartCannonOffer, UIElement);

namespace {

// Any other kind of price is a setup error and throws, since the window relies on the store's
// price text and its change event.
std::shared_ptr<IShopItemPrice_IAP> StorePrice(const IShopItem_Cannon& item) {
    auto price = std::dynamic_pointer_cast<IShopItemPrice_IAP>(item.Price());
    if (!price) throw std::logic_error("The start offer is sold only for a store price: " + item.Key());
    return price;
}

}  // namespace

void UIStartCannonOffer::Describe(Fields<UIStartCannonOffer>& fields) {
    fields.Required("cannonText", &UIStartCannonOffer::cannonText)
        .Required("cannonIcon", &UIStartCannonOffer::_cannonIcon)
        .Required("discountText", &UIStartCannonOffer::_discountText)
        .Required("bonusText", &UIStartCannonOffer::_bonusText)
        .Required("priceText", &UIStartCannonOffer::_priceText)
        .Required("buttonDiscountText", &UIStartCannonOffer::_buttonDiscountText)
        .Required("closeButton", &UIStartCannonOffer::_closeButton)
        .Required("buyButton", &UIStartCannonOffer::buyButton);
}

void UIStartCannonOffer::OnStarted() { buyButton->SetBackground(ButtonViewPreset::green); }

void UIStartCannonOffer::Initialize(const CannonData& cannon, std::shared_ptr<IShopItem_Cannon> shopItem,
                                    int silverBonus, int discount, std::function<void()> onBuyClick,
                                    std::function<void()> onCloseClick) {
    cannonText->SetTerm(cannon.LocalizationKeyName());
    _cannonIcon->SetSprite(CannonCollection::Get()->GetCannonInfo(cannon.Key()).ShopPremiumIco());
    _discountText->SetText(Loc::Get("SpecialOffers/Discount", {{"discount", Text::Format("{0}%", discount)}}));
    _bonusText->SetText(
        Loc::Get("SpecialOffers/PremiumCannon.Shop.Income.Silver_new", {{"value", "+" + std::to_string(silverBonus)}}));
    // The price comes from a routine of its own, so the rest of the window is filled at once while
    // the store may still be getting ready.
    StartRoutine(TrySetCannonPrice(std::move(shopItem)));
    buyButton->SetClickAction(std::move(onBuyClick));
    _onCloseClick = std::move(onCloseClick);
    // Unsubscribing first keeps a single subscription if the window is initialized again;
    // otherwise one tap would run OnClose twice.
    _closeButton->OnClick.Unsubscribe(this, &UIStartCannonOffer::OnClose);
    _closeButton->OnClick.Subscribe(this, &UIStartCannonOffer::OnClose);
    GameMetricsTutorial::SendCannonOfferEvent();
}

void UIStartCannonOffer::ShowBubble(std::string text) {
    // It points at the top of the button, as the lobby's offers point at theirs, not into it at the price's line.
    BubbleSettings hint(RectTransformBubbleTarget(buyButton, RectTransformBubbleTarget::RectSide::Top));
    hint.direction = {0, 1};
    hint.text = std::move(text);
    Bubble::Set(hint);
}

void UIStartCannonOffer::OnClose() {
    if (_onCloseClick) _onCloseClick();
}

Routine UIStartCannonOffer::TrySetCannonPrice(std::shared_ptr<IShopItem_Cannon> shopItem) {
    const auto price = StorePrice(*shopItem);
    // Until the store is ready, the offline price stands in and the doubled price stays hidden.
    _priceText->SetText(price->OfflinePrice());
    _buttonDiscountText->GetObject()->SetActive(false);
    while (!price->IsPriceReady()) co_await NextFrame;
    ShowStorePrice(price.get());
    // A price set before its back-end was ready (an approximation, say) is replaced once it is: the window shows what
    // the shop charges, as its cards do.
    price->PriceChangedEvent.Unsubscribe(this, &UIStartCannonOffer::ShowStorePrice);
    price->PriceChangedEvent.Subscribe(this, &UIStartCannonOffer::ShowStorePrice);
}

// The store sells the gun at half price, so the full price is twice the number read from the
// localized text: 5 is shown against 10. If no number can be read, the full price is hidden and
// only the store's own text remains.
void UIStartCannonOffer::ShowStorePrice(IShopItemPrice_IAP* price) {
    const auto value = Text::ParseDouble(price->PriceLocalized());
    _buttonDiscountText->GetObject()->SetActive(value.has_value());
    if (value) _buttonDiscountText->SetText(Text::Format("{0}", *value * 2));
    _priceText->SetText(price->PriceLocalized());
}

Routine StartCannonOfferController::Initialize(std::function<void()> onChoseCannon) {
    _onChoseCannon = std::move(onChoseCannon);
    // Runs before the level check, as the offer and restore paths both use these members.
    InjectDependencies();
    if (CampaignManager::GetMissionLevel(1, MissionMode::Main) >= minLevelForShowUnlock)
        co_await InitializeStartCannonOffer();
}

void StartCannonOfferController::InjectDependencies() {
    _shopController = Vuroza::Shop::ShopController::Instance();
    _player = Player::Instance();
    _cannonsConfig = CannonsConfig::Instance();
    _cannonCollection = CannonCollection::Get();
    _cannonsPremiumModifiersConfig = CannonsPremiumModifiersConfig::Instance();
    _cannonsPromoConditionsConfig = CannonsPromoConditionsConfig::Instance();
}

// A gun that was paid for but not yet handed over or announced comes first, and no offer is shown
// then. Otherwise the routine lives as long as the window does, and the pack is removed from the
// shop only after the window has closed.
Routine StartCannonOfferController::InitializeStartCannonOffer() {
    if (!_shopController || !_shopController->Shop()) co_return;
    if (_shopController->IsStartCannonRequireRestore() || Player::IsStartCannonUnannounced()) {
        HandleRestorePurchase();
        co_return;
    }
    std::shared_ptr<IShopItem_Cannon> item;
    for (const auto& candidate : _shopController->Shop()->ShopItems()) {
        if (std::dynamic_pointer_cast<Vuroza::Shop::IShopItem_StartCannon>(candidate)) {
            item = std::dynamic_pointer_cast<IShopItem_Cannon>(candidate);
            break;
        }
    }
    if (!item) co_return;
    // It may wait for its turn behind another window that opened with the lobby, and is shown only once it has
    // opened: a kill or a new screen before then leaves it for the next visit.
    const Ref<UILayer> layer = UIManager::MainLayer();
    // The state is kept in a member so that CloseOffer can close it later from a button or after a
    // purchase.
    const UIStatePtr state = _offerState = UIStateCollection::StartCannonOffer();
    const std::weak_ptr<Receiver> self = weak_from_this();
    // Filled once it has opened, as its price is asked for by a routine of its own; not again when a window over it
    // closes.
    state->AfterStateAdded = [self, item, filled = false]() mutable {
        // The weak pointer is locked on each call, so a controller that is already gone leaves the
        // callback without effect. The exchange returns false the first time and true afterwards,
        // so InitializeView runs once.
        const auto offer = std::dynamic_pointer_cast<StartCannonOfferController>(self.lock());
        if (offer && !std::exchange(filled, true)) offer->InitializeView(item);
    };
    layer->AddState(state);
    co_await layer->WaitForTurn(state);
    // If the layer dropped the state while it waited, the routine ends here, before the offer is
    // marked as shown.
    if (!layer->Holds(state)) co_return;
    const Ref<UIStartCannonOffer> window = layer->GetElement<UIStartCannonOffer>();
    _player->SetStartCannonShown(1);
    co_await EndOfFrame;
    // The wait ends when the window is gone, or when the layer no longer holds the state and the
    // window is inactive. Another window over this one does not end it while the state is still
    // held.
    co_await Until([layer, state, window] { return !window || !(layer->Holds(state) || window->IsActive()); });
    _shopController->TryRemoveStartCannonPack();
}

// Must run once the state has opened, because it takes the window from the main layer and fills it
// straight away. The header is optional and is skipped when absent.
Ref<UIStartCannonOffer> StartCannonOfferController::InitializeView(std::shared_ptr<IShopItem_Cannon> item) {
    const Ref<UILayer> layer = UIManager::MainLayer();
    if (const Ref<UIHeader> header = layer->GetElement<UIHeader>()) header->SetActiveBtnItems(false);
    const Ref<UIStartCannonOffer> window = layer->GetElement<UIStartCannonOffer>();
    const CannonKey key{CannonType::Artillery, OfferedCannonID};
    const CannonData cannon = _cannonsConfig->GetData(key);
    const int silverBonus = _cannonsPremiumModifiersConfig->GetBonusValue(key);
    const int discount = _cannonsPromoConditionsConfig->StartCannonOfferDiscount();
    const std::weak_ptr<Receiver> self = weak_from_this();
    // The window's callbacks hold the controller weakly, so an open window does not keep it alive,
    // and its buttons do nothing once it is gone. The shop item is held strongly by the buy
    // callback.
    const auto controller = [self] { return std::dynamic_pointer_cast<StartCannonOfferController>(self.lock()); };
    window->Initialize(
        cannon, item, silverBonus, discount,
        [controller, item] {
            if (const auto offer = controller()) offer->OnBuySpecialCannon(item);
        },
        [controller] {
            if (const auto offer = controller()) offer->CloseOffer();
        });
    return window;
}

// Clearing the member makes a second call harmless.
void StartCannonOfferController::CloseOffer() {
    if (_offerState) UIManager::MainLayer()->CloseState(_offerState);
    _offerState = nullptr;
}

void StartCannonOfferController::HandleRestorePurchase() {
    // No offer window was opened on this path, so there is none to close.
    SetChosenCannon(OfferedCannonID, false);
    _player->SetStartCannonShown(1);
    _shopController->TryRemoveStartCannonPack();
}

// The common end of a purchase and a restore: announces the gun, equips it, marks it as owned and
// clears the unannounced flag, so the next start does not take the restore path for it again. The
// callback comes last, when the player's data is already up to date.
void StartCannonOfferController::SetChosenCannon(int cannonId, bool closeOffer) {
    const CannonKey key{CannonType::Artillery, cannonId};
    const CannonInfo& info = _cannonCollection->GetCannonInfo(key);
    const Ref<UILayer> layer = UIManager::MainLayer();
    {
        // A window waiting for the offer to close opens after the new gun, not between the two.
        const std::shared_ptr<void> turn = layer->HoldTurns();
        if (closeOffer) CloseOffer();
        layer->AddState(UIStateCollection::CannonUnlocked(info.Name(), info.Ico()));
    }
    _player->SetCurrentCannonID(key, true);
    _player->SetCannonAcquired(key, true, true);
    _player->SetStartCannonShown(1);
    Player::SetStartCannonUnannounced(false);
    if (_onChoseCannon) _onChoseCannon();
}

// Taps made while a transaction is under way are dropped. The routine is started on the shop
// controller, not on the window, which may close meanwhile.
void StartCannonOfferController::OnBuySpecialCannon(std::shared_ptr<IShopItem_Cannon> item) {
    if (_isPurchasing) return;
    _shopController->StartRoutine(Purchase(std::move(item)));
}

// The flag is lowered before the result is examined, so the player can try again after a failed or
// cancelled purchase.
Routine StartCannonOfferController::Purchase(std::shared_ptr<IShopItem_Cannon> item) {
    _isPurchasing = true;
    const Template::Shop::TransactionResultPtr result =
        co_await _shopController->Shop()->StartTransaction(item, nullptr);
    _isPurchasing = false;
    if (result && result->IsSuccessful()) {
        SetChosenCannon(OfferedCannonID, true);
        co_return;
    }
    // Without a connection to the store nothing was asked of it: the window stays, and says why, as every other place
    // that sells for money does.
    const Ref<UIStartCannonOffer> window = UIManager::MainLayer()->GetElement<UIStartCannonOffer>();
    // A null result casts to null, so it ends quietly like the other failures. The window is
    // looked up afresh and must still be active, since it may have closed during the transaction.
    if (std::dynamic_pointer_cast<const Vuroza::Shop::TransactionResult_IAP_NoInternet>(result) && window &&
        window->IsActive()) {
        window->ShowBubble(Loc::Localized("Bubbles/ShopNoInternet"));
    }
}

}  // namespace GameCore
