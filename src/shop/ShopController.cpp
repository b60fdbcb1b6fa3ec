/*
 * Builds the list of goods on sale and keeps it in step with purchases, promotions, the
 * subscription and payments restored from earlier runs. Init ties the payment back-end, the
 * controllers and the transaction object together, then turns data records into listed items
 * unless a controller or the player's profile rules them out. After that the list changes through
 * event handlers, which find an item by kind or key and add or remove it. Finished shop
 * transactions come back through OnShopTransactionFinished for metrics and follow-up screens,
 * while restored payments go through HandleRestoredTransaction and may concern goods that are not
 * listed. Init has to run first, because the item methods work on the shop it creates.
 */
#include "shop/ShopController.h"

#include <algorithm>
#include <stdexcept>

#include "battle/cannon/records/CannonCollection.h"
#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/storage/Preferences.h"
#include "game/configs/CannonConfigs.h"
#include "game/configs/EconomyConfigs.h"
#include "game/flow/GameManager.h"
#include "game/flow/UIStateCollection.h"
#include "game/profile/Player.h"
#include "meta/hangar/HangarManager.h"
#include "meta/premium/SubscriptionController.h"
#include "meta/promotions/CannonsPromoManager.h"
#include "platform/StoreProduct.h"
#include "services/analytics/GameMetrics.h"
#include "services/analytics/adapters/AppsMetricaImpl.h"
#include "services/analytics/trackers/RevenueMilestoneController.h"
#include "services/analytics/trackers/RevenueRetentionController.h"
#include "shop/controllers/DailyPurchaseController.h"
#include "shop/controllers/ResourcePromoController.h"
#include "shop/controllers/StarterPackPurchaseController.h"
#include "shop/items/ShopItems.h"
#include "shop/purchases/ShopTransactionImpl_Cannon.h"
#include "shop/purchases/TransactionResults.h"
#include "toolkit/configs/ConfigsProvider.h"
#include "toolkit/text/Loc.h"
#include "ui/elements/UILayer.h"
#include "ui/elements/UIManager.h"

using namespace Engine;
using GameCore::GameMetrics::RewardedAdsType;
using Template::Purchasing::IPurchaseSuccessful;
using Template::Purchasing::TransactionPtr;
using Template::Shop::ShopItemPtr;
using Template::Shop::TransactionResultPtr;
using Template::Shop::Impl::ShopItemPrices::ShopItemPrice_IAP;

namespace Vuroza::Shop {

REGISTER_TYPE(ShopController, GameCore::GameSingleton<ShopController>);

// Init calls into these controllers without null checks, so they must be set before it runs.
void ShopController::Describe(Fields<ShopController>& fields) {
    fields.Required("starterPackController", &ShopController::_starterPackController)
        .Required("noAdsPurchaseController", &ShopController::_noAdsPurchaseController)
        .Required("dailyGoldController", &ShopController::_dailyGoldController)
        .Required("dailySilverController", &ShopController::_dailySilverController)
        .Required("resourcePromoController", &ShopController::_resourcePromoController)
        .Required("subscriptionController", &ShopController::_subscriptionController)
        .Required("yoomoneySubscriptionController", &ShopController::_yoomoneySubscriptionController);
}

// Derived from the type of the back-end rather than from a flag, so the answer is settled once
// Init has stored the back-end.
bool ShopController::IsUsingYoomoney() const { return Yoomoney() != nullptr; }

Ref<Template::Purchasing::Yoomoney::Purchasing_Yoomoney> ShopController::Yoomoney() const {
    return _purchasing.As<Template::Purchasing::Yoomoney::Purchasing_Yoomoney>();
}

// Reads Disabled until Init has made the transaction object, since the mode is kept there.
ShopController::PurchasingTestMode ShopController::TestMode() const {
    return _transactionImpl ? _transactionImpl->TestMode : PurchasingTestMode::Disabled;
}

// The mode lives in two places: the transaction object, and the Yoomoney back-end when that one is
// in use.
void ShopController::SetTestMode(PurchasingTestMode mode) {
    using YoomoneyTestMode = Template::Purchasing::Yoomoney::Purchasing_Yoomoney::YoomoneyTestMode;
    if (_transactionImpl) _transactionImpl->TestMode = mode;
    const auto yoomoney = Yoomoney();
    // SkipTransaction has no counterpart in the back-end, so the back-end keeps the mode it had.
    // The return also keeps this value away from the default branch below, which throws.
    if (mode == PurchasingTestMode::SkipTransaction || !yoomoney) return;
    switch (mode) {
        case PurchasingTestMode::Disabled: yoomoney->SetTestMode(YoomoneyTestMode::Disabled); break;
        case PurchasingTestMode::TransactionTest: yoomoney->SetTestMode(YoomoneyTestMode::TestMode); break;
        case PurchasingTestMode::TransactionTestAlwaysFail: yoomoney->SetTestMode(YoomoneyTestMode::TestFail); break;
        default: throw std::logic_error(EnumName(mode));
    }
}

// Without the Yoomoney back-end there is no stored view, and WebView is the answer. The setter
// likewise does nothing then, so a value set under another back-end is not remembered.
ShopController::YoomoneyViewType ShopController::GetYoomoneyViewType() const {
    const auto yoomoney = Yoomoney();
    return yoomoney ? yoomoney->View : YoomoneyViewType::WebView;
}

void ShopController::SetYoomoneyViewType(YoomoneyViewType view) {
    if (const auto yoomoney = Yoomoney()) yoomoney->View = view;
}

bool ShopController::HasSubscription() const {
    return _subscriptionController && _subscriptionController->HasActiveSubscription();
}

// The order of steps matters: the subscription controller is chosen before the transaction object
// takes it, the shop exists before records become items, and restored payments are watched last
// because granting them needs everything above.
Routine ShopController::Init(Ref<Template::Purchasing::IPurchasing> purchasing, Ref<const ShopDataSource> dataSource,
                             BackupPriceHandler setBackupPrice) {
    _purchasing = std::move(purchasing);
    _setBackupPrice = std::move(setBackupPrice);

    GameCore::CannonsPromoManager::OnSetupPromo->Subscribe(this, &ShopController::CannonsPromoManager_OnSetupPromo);
    GameCore::CannonsPromoManager::OnComplete->Subscribe(this, &ShopController::CannonsPromoManager_OnComplete);

    // Subscribed before Initialize, so a status change raised while initializing already reaches
    // the handler. The shop does not exist at that point, and the handler returns early for that
    // case.
    _starterPackController->StatusChanged.Subscribe(this, &ShopController::OnStarterPackControllerStatusChanged);
    _starterPackController->Initialize();
    // An event raised during this Initialize changes nothing in the list: the handler needs
    // _noAdsData, which the record loop below sets once the shop exists.
    _noAdsPurchaseController->NoAdsStatusChangedEvent.Subscribe(this, &ShopController::OnNoAdsStatusChanged);
    _noAdsPurchaseController->Initialize();
    _dailyGoldController->Initialize();
    _dailySilverController->Initialize();
    // The rouble back-end keeps its own subscription.
    if (IsUsingYoomoney()) _subscriptionController = _yoomoneySubscriptionController;
    // Runs after the possible swap above, so the controller that is initialized here is the one
    // that the transaction object, HasSubscription and the record loop use.
    _subscriptionController->Initialize(_purchasing);

    _transactionImpl = std::make_shared<ShopTransactionImpl_Cannon>(
        _purchasing, _starterPackController, _noAdsPurchaseController, _dailyGoldController, _resourcePromoController,
        _dailySilverController, _subscriptionController);
    // Must follow the creation of the transaction object, since SetTestMode has nowhere to keep
    // the mode before that. A production build starts with Disabled, other builds with
    // SkipTransaction.
    SetTestMode(GameCore::GameManager::IsProduction() ? PurchasingTestMode::Disabled
                                                      : PurchasingTestMode::SkipTransaction);
    _shop = std::make_shared<Template::Shop::Shop>(Ref<Component>(this), _transactionImpl);
    _shop->TransactionFinishedEvent.Subscribe(this, &ShopController::OnShopTransactionFinished);
    // Kept beyond Init so that FindOrCreateItem can later build goods that the loop below leaves
    // out of the list.
    _currentDataSource = dataSource;

    // Each branch either registers the record with its controller, remembers it for later, or
    // skips it with continue. Records that match no branch, such as gold or silver, go straight to
    // CreateShopItem.
    for (const auto& description : dataSource->ShopData().ItemDescriptions()) {
        const std::shared_ptr<const IShopItemData_Cannon> record = description;
        if (const auto pack = std::dynamic_pointer_cast<const ShopItemData_StarterPack>(record)) {
            // The controller decides whether the pack gets listed now. A refused pack may still
            // enter the list later through CheckStarterPackItemAvailability.
            if (!_starterPackController->AddItem(pack)) continue;
        } else if (const auto noAds = std::dynamic_pointer_cast<const ShopItemData_NoAds>(record)) {
            // Remembered before the check, so OnNoAdsStatusChanged can list the item later even if
            // ads are disabled at startup.
            _noAdsData = noAds;
            if (NoAdsPurchaseController::IsAdsDisabled()) continue;
        } else if (const auto startCannon = std::dynamic_pointer_cast<const ShopItemData_StartCannon>(record)) {
            // Remembered even when the offer was already shown, because AddStartCannonPack builds
            // its item from this record.
            _startCannon = startCannon;
            if (GameCore::Player::Instance()->IsStartCannonOfferShown()) continue;
        } else if (const auto promo = std::dynamic_pointer_cast<const ShopItemData_ResourcePromo>(record)) {
            resourcePromoItems.push_back(promo);
            continue;
        } else if (const auto premium = std::dynamic_pointer_cast<const ShopItemData_Premium>(record)) {
            // There is no continue here: the subscription controller learns of the record and the
            // shop lists it as well.
            _subscriptionController->AddItem(premium);
        }
        const auto item = CreateShopItem(record);
        if (const auto notifying = std::dynamic_pointer_cast<IShopItemWithNotification>(item)) {
            notifying->NotificationChangedEvent.Subscribe(this, &ShopController::OnNotificationChanged);
        }
        // Added with late notification, so that the list can be filled first and its changes
        // announced together by NotifyLateChanges after the loop.
        AddItem(item, true);
    }
    _starterPackController->CheckLegacyStarterPack();
    // The shop and the pack records are in place by now, so a status change raised here can add or
    // remove items, unlike one raised during Initialize above.
    _starterPackController->ValidateStatus(true);
    _shop->Items().NotifyLateChanges();

    // No promotion of resources ever becomes active, so the shop lists none.
    _resourcePromoController->Init(resourcePromoItems);
    _resourcePromoController->OnStatusChanged.Subscribe(this, &ShopController::OnResourcePromoStatusChanged);
    _resourcePromoController->OnPromoBuy.Subscribe(this, &ShopController::OnResourcePromoBuy);
    UpdateResourcePromo();

    // Items added above got a backup price, if a handler was given, when the back-end was not
    // ready. The routine replaces it with the real price later.
    if (!_purchasing || !_purchasing->IsInitialized()) StartRoutine(WaitPurchasingReadyAndSetPrices());
    UpdateNotificationsCount();

    // Comes last because a transaction that is already finished is granted at once, which needs
    // the data source and the transaction object.
    if (_purchasing) WatchRestoredTransactions(_purchasing);
    co_return;
}

// Handles the restored transactions already running, then subscribes for those added later.
// Ordinary purchases in the same list are passed over here, as the shop reports their end through
// OnShopTransactionFinished.
void ShopController::WatchRestoredTransactions(const Ref<Template::Purchasing::IPurchasing>& backEnd) {
    // A copy: a restored transaction that is finished already is granted and consumed inside the start.
    for (const TransactionPtr& transaction : std::vector(backEnd->RunningTransactions().List())) {
        if (transaction->IsRestoredTransaction()) StartRoutine(HandleRestoredTransaction(transaction, backEnd));
    }
    // The back-end is captured and handed on, so a payment is finished with the back-end that
    // restored it, which need not be the shop's own.
    backEnd->RunningTransactions().ListChangedEvent.Subscribe(
        this, [this, backEnd](const GameCore::IObservableList<TransactionPtr>::Changes& changes) {
            for (const auto& change : changes) {
                const auto* added = std::get_if<GameCore::ObservableListChange_ElementAdded<TransactionPtr>>(&change);
                if (added && added->NewItem->IsRestoredTransaction())
                    StartRoutine(HandleRestoredTransaction(added->NewItem, backEnd));
            }
        });
}

// Watches a second store beside the shop's own back-end. The own one is excluded because Init
// watches it already, and a second subscription would grant its restored payments twice.
void ShopController::GrantStoreRestores(Ref<Template::Purchasing::IPurchasing> store) {
    if (store && store != _purchasing) WatchRestoredTransactions(store);
}

// Picks the item class by the record's run-time type and does not add the result to the shop; that
// is left to the caller. The casts also match derived types and the first match wins, so a more
// specific record type has to be tested before its base.
std::shared_ptr<IShopItem_Cannon> ShopController::CreateShopItem(
    const std::shared_ptr<const IShopItemData_Cannon>& record) {
    const Ref<Component> runner(this);
    if (const auto data = std::dynamic_pointer_cast<const ShopItemData_StartCannon>(record)) {
        return std::make_shared<ShopItem_StartCannon>(runner, data);
    }
    if (const auto data = std::dynamic_pointer_cast<const ShopItemData_StarterPack>(record)) {
        return std::make_shared<ShopItem_StarterPack>(runner, data, _starterPackController);
    }
    if (const auto data = std::dynamic_pointer_cast<const ShopItemData_NoAds>(record)) {
        return std::make_shared<ShopItem_NoAds>(runner, data, _noAdsPurchaseController);
    }
    if (const auto data = std::dynamic_pointer_cast<const ShopItemData_Gold>(record)) {
        return std::make_shared<ShopItem_Gold>(runner, data);
    }
    if (const auto data = std::dynamic_pointer_cast<const ShopItemData_Silver>(record)) {
        return std::make_shared<ShopItem_Silver>(runner, data);
    }
    if (const auto data = std::dynamic_pointer_cast<const ShopItemData_UnlimitedResource>(record)) {
        return std::make_shared<ShopItem_UnlimitedResource>(runner, data);
    }
    // Stands after gold, silver and unlimited resources, so records of those types get their own
    // item class even if they also count as a plain resource record.
    if (const auto data = std::dynamic_pointer_cast<const ShopItemData_Resource>(record)) {
        return std::make_shared<ShopItem_Resource>(runner, data);
    }
    if (const auto data = std::dynamic_pointer_cast<const ShopItemData_DailyGold>(record)) {
        return std::make_shared<ShopItem_DailyGold>(runner, data, _dailyGoldController);
    }
    if (const auto data = std::dynamic_pointer_cast<const ShopItemData_DailySilver>(record)) {
        return std::make_shared<ShopItem_DailySilver>(runner, data, _dailySilverController);
    }
    if (const auto data = std::dynamic_pointer_cast<const ShopItemData_Premium>(record)) {
        return std::make_shared<ShopItem_Premium>(runner, data);
    }
    if (const auto data = std::dynamic_pointer_cast<const ShopItemData_ResourcePromo>(record)) {
        return std::make_shared<ShopItem_ResourcePromo>(runner, data, _resourcePromoController);
    }
    // A null record fails every cast above and ends up here too. The check avoids dereferencing it
    // for typeid, and the message then says none.
    const IShopItemData_Cannon* described = record.get();
    throw std::logic_error("Unkown ShopItemData type " + std::string(described ? typeid(*described).name() : "none"));
}

void ShopController::AddItem(const std::shared_ptr<IShopItem_Cannon>& item, bool lateNotify) {
    // The price is set before the item enters the list, so whoever reacts to the addition finds it
    // priced. Goods without a store price skip this step.
    if (const auto price = std::dynamic_pointer_cast<ShopItemPrice_IAP>(item->Price())) TrySetPrice(*price);
    _shop->Items().Add(item, lateNotify);
}

// Accepts null, so callers can pass the result of FindItem without checking whether anything was
// found.
void ShopController::RemoveItem(const ShopItemPtr& item) {
    if (item) _shop->Items().Remove(item);
}

// Returns the first listed item that can be cast to Kind, in list order, or null. For kinds that
// are listed once at most, this also serves as the test of whether one is present.
template <class Kind>
std::shared_ptr<Kind> ShopController::FindItem() const {
    for (const ShopItemPtr& item : _shop->ShopItems()) {
        if (auto kind = std::dynamic_pointer_cast<Kind>(item)) return kind;
    }
    return nullptr;
}

// Compares keys exactly, including case, unlike TryGetShopItemSpriteByKey.
ShopItemPtr ShopController::FindItemByKey(const std::string& key) const {
    const auto& items = _shop->ShopItems().List();
    const auto found = std::ranges::find_if(items, [&](const ShopItemPtr& item) { return item->Key() == key; });
    return found == items.end() ? nullptr : *found;
}

// Prefers the listed item and otherwise builds one from the matching record without listing it.
// That lets a restored payment be granted for goods no longer on offer. Null means that the data
// has no such key, or that Init has not stored the data yet.
std::shared_ptr<IShopItem_Cannon> ShopController::FindOrCreateItem(const std::string& key) {
    if (auto listed = std::dynamic_pointer_cast<IShopItem_Cannon>(FindItemByKey(key))) return listed;
    if (!_currentDataSource) return nullptr;
    for (const auto& record : _currentDataSource->ShopData().ItemDescriptions()) {
        if (record->ShopItemKey() == key) return CreateShopItem(record);
    }
    return nullptr;
}

// A store may know the goods under a product id that differs from the shop key. The id is first
// tried as a key; failing that, each record's key is converted to its store id and compared. The
// match goes through FindOrCreateItem again, so a listed item is still preferred.
std::shared_ptr<IShopItem_Cannon> ShopController::FindOrCreateItemOfProduct(const std::string& productId) {
    if (auto item = FindOrCreateItem(productId)) return item;
    if (!_currentDataSource) return nullptr;
    for (const auto& record : _currentDataSource->ShopData().ItemDescriptions()) {
        if (Template::Purchasing::Yoomoney::StoreProductId(record->ShopItemKey()) == productId)
            return FindOrCreateItem(record->ShopItemKey());
    }
    return nullptr;
}

std::string ShopController::PriceText(const Template::Purchasing::IProduct& product) {
    return Platform::PriceText(product.LocalizedPrice(), product.Currency());
}

// True only when the back-end supplied the price. If it is not ready or does not know the key, the
// backup handler, when there is one, fills in the price and the result is still false.
bool ShopController::TrySetPrice(ShopItemPrice_IAP& iapPrice) const {
    const std::string key = iapPrice.IAPKey();
    if (_purchasing && _purchasing->IsInitialized()) {
        if (const auto product = _purchasing->FindProduct(key)) {
            iapPrice.SetPrice(product->Price(), PriceText(*product));
            return true;
        }
        Log::Warning("IAP " + key + " is not registered in Purchasing system " +
                     (IsUsingYoomoney() ? "Purchasing_Yoomoney" : "Purchasing_StoreIAP") + ".");
    } else {
        Log::Warning("Unable to get price for IAP " + key +
                     ", because purchasing is not initialized (possibly no internet).");
    }
    if (_setBackupPrice) _setBackupPrice(iapPrice);
    return false;
}

Routine ShopController::WaitPurchasingReadyAndSetPrices() {
    Log("Purchasing is not initialized, waiting for initialization and price update...");
    // The wait has no time limit, so the routine stays suspended for as long as the back-end is
    // not ready.
    co_await Until([this] { return _purchasing && _purchasing->IsInitialized(); });
    Log("Purchasing initialization finished, updating prices.");
    // Walks a copy, so the loop does not depend on the live list staying unchanged. Items added
    // after this point get their price in AddItem.
    for (const ShopItemPtr& item : std::vector(_shop->ShopItems().List())) {
        const auto cannonItem = std::dynamic_pointer_cast<IShopItem_Cannon>(item);
        if (!cannonItem) continue;
        if (const auto price = std::dynamic_pointer_cast<ShopItemPrice_IAP>(cannonItem->Price())) TrySetPrice(*price);
    }
}

// Answers whether the store reports the start cannon as already bought. It is false while the
// back-end is not ready, with Yoomoney, or when automatic restoring is switched off.
bool ShopController::IsStartCannonRequireRestore() const {
    if (!AutoRestorePurchases || !_purchasing || !_purchasing->IsInitialized() || IsUsingYoomoney()) return false;
    const auto product = _purchasing->FindProduct(std::string(StartCannonProductId));
    bool isPurchased = false;
    // The comma runs the query for its out-parameter and then yields isPurchased. That stays false
    // if the query leaves it unset, and the query is not made at all without a product.
    return product && (_purchasing->TryCheckIsPurchased(*product, isPurchased), isPurchased);
}

// Lists one resource promotion at most: while an item of that kind is present, a further status
// change adds nothing.
void ShopController::UpdateResourcePromo() {
    if (!_resourcePromoController->IsAvailable() || FindItem<IShopItem_ResourcePromo>()) return;
    if (const auto promo = _resourcePromoController->GetActivePromo()) AddItem(CreateShopItem(promo));
}

void ShopController::OnResourcePromoStatusChanged(Vuroza::Shop::ResourcePromoController*) { UpdateResourcePromo(); }

void ShopController::OnResourcePromoBuy() { RemoveItem(FindItem<IShopItem_ResourcePromo>()); }

// Does nothing if the data held no start cannon record.
void ShopController::AddStartCannonPack() {
    if (_startCannon) AddItem(CreateShopItem(_startCannon));
}

void ShopController::TryRemoveStartCannonPack() { RemoveItem(FindItem<IShopItem_StartCannon>()); }

bool ShopController::HasPremiumCannonPack() const { return FindItem<IShopItem_PremiumCannon>() != nullptr; }

// Builds the item only; listing it is the caller's step, as CannonsPromoManager_OnSetupPromo does.
std::shared_ptr<IShopItem_PremiumCannon> ShopController::GetPremiumCannonPack(
    const GameCore::CannonData& cannonData, std::optional<GameCore::DiscountCostData> discountCostData,
    std::function<TimeSpan()> timeRemaining) {
    const GameCore::CannonKey key = cannonData.Key();
    const auto collection = GameCore::ConfigsProvider::GetConfig<GameCore::CannonCollection>();
    const Sprite sprite = collection->GetCannonInfo(key).ShopPremiumIco();
    const auto* modifier = GameCore::CannonsPremiumModifiersConfig::Instance()->GetData(key);
    // The item gets a function rather than a finished text, so the time is worked out anew at each
    // call. With 2 hours and 5 minutes left it gives 02:05. The callback is captured by value, as
    // the text is asked for after this method has returned.
    auto remainingText = [timeRemaining] {
        const TimeSpan left = timeRemaining ? timeRemaining() : TimeSpan();
        return Loc::Get("UI/Shop.AvailableTime",
                        {{"time", fmt::format("{:02}:{:02}", left.Hours(), left.Minutes())}, {"index", "2"}});
    };
    return std::make_shared<ShopItem_PremiumCannon>(Ref<Component>(this),
                                                    std::make_shared<const ShopItemData_PremiumCannon>(), cannonData,
                                                    sprite, modifier, std::move(discountCostData), remainingText);
}

// Ignores case, and spaces around the record's key. The given key is only lowercased, so it has to
// come without surrounding spaces. The first matching record decides: if it is neither a resource
// nor a starter pack, the result is empty and the search ends.
std::optional<Sprite> ShopController::TryGetShopItemSpriteByKey(const std::string& shopItemKey) const {
    if (!_currentDataSource) return std::nullopt;
    const std::string wanted = Text::ToLower(shopItemKey);
    for (const auto& record : _currentDataSource->ShopData().ItemDescriptions()) {
        if (Text::ToLower(Text::Trim(record->ShopItemKey())) != wanted) continue;
        if (const auto resource = std::dynamic_pointer_cast<const ShopItemData_Resource>(record))
            return resource->Sprite();
        if (const auto pack = std::dynamic_pointer_cast<const ShopItemData_StarterPack>(record)) return pack->Image();
        return std::nullopt;
    }
    return std::nullopt;
}

// Counts afresh from the list instead of adjusting by one, so a repeated or missed event cannot
// make the number drift.
void ShopController::UpdateNotificationsCount() {
    int count = 0;
    for (const ShopItemPtr& item : _shop->ShopItems()) {
        const auto notifying = std::dynamic_pointer_cast<IShopItemWithNotification>(item);
        if (notifying && notifying->IsNotificationActive()) ++count;
    }
    if (count == _notificationsCount) return;
    // Stored before the event is raised, so a listener that reads the count sees the new one. An
    // unchanged count raises nothing.
    _notificationsCount = count;
    OnNotificationCountChanged.Raise(this);
}

void ShopController::OnNotificationChanged() { UpdateNotificationsCount(); }

// Brings the list in line with the ads state: the item is added when ads are on and it is missing,
// and removed when ads are off and it is listed. The other two combinations already agree, so
// repeated events are harmless.
void ShopController::OnNoAdsStatusChanged() {
    if (!_noAdsData) return;
    const auto existing = FindItem<IShopItem_NoAds>();
    if (!existing && !NoAdsPurchaseController::IsAdsDisabled()) {
        AddItem(CreateShopItem(_noAdsData));
    } else if (existing && NoAdsPurchaseController::IsAdsDisabled()) {
        RemoveItem(existing);
    }
}

void ShopController::OnStarterPackControllerStatusChanged() {
    // The first status events can arrive during Init, before the shop is created.
    if (!_shop) return;
    for (const std::string& key : _starterPackController->KeysPresent()) CheckStarterPackItemAvailability(key);
}

// Adds a pack only if it is the current offer, not purchased, not yet listed, and the controller
// is active. Removal depends on the purchase alone: a listed pack that merely stops being the
// current offer stays listed here.
void ShopController::CheckStarterPackItemAvailability(const std::string& key) {
    const auto& data = _starterPackController->Data();
    const bool purchased = data.HasKeyInPurchased(key);
    const bool current = key == data.CurrentOffer;
    const ShopItemPtr existing = FindItemByKey(key);
    if (!existing && !purchased && current &&
        _starterPackController->Status() == StarterPackPurchaseController::ControllerStatus::Active) {
        AddItem(CreateShopItem(_starterPackController->GetShopItemDataByKey(key)));
    } else if (existing && purchased) {
        RemoveItem(existing);
    }
}

void ShopController::CannonsPromoManager_OnSetupPromo(const GameCore::CannonPromoTemplateData& promo,
                                                      std::function<TimeSpan()> timeRemaining) {
    // The subscription is made before the shop exists, hence the first check. The second keeps one
    // premium cannon listed at a time, so a promotion set up while another is listed adds nothing.
    if (!_shop || HasPremiumCannonPack()) return;
    const auto cannonData = GameCore::CannonsConfig::Instance()->GetData(promo.Key());
    AddItem(GetPremiumCannonPack(cannonData, promo.DiscountCostData, std::move(timeRemaining)));
}

void ShopController::CannonsPromoManager_OnComplete(GameCore::CannonKey, bool) {
    if (_shop) RemoveItem(FindItem<IShopItem_PremiumCannon>());
}

// The parameters are taken by value because the coroutine suspends: its frame must own the
// transaction and the back-end until the wait is over.
Routine ShopController::HandleRestoredTransaction(TransactionPtr transaction,
                                                  Ref<Template::Purchasing::IPurchasing> backEnd) {
    Log::Info("<color=red>[HandleRestoredTransaction]</color> {0}", transaction->ToString());
    // Stays empty when the transaction carries no product; the goods are then looked up by an
    // empty id.
    const std::string productId = transaction->Product() ? transaction->Product()->ProductId() : "";
    Log::Info("<color=red>[HandleRestoredTransaction]</color> product{0}", productId);
    Log::Info("<color=red>[HandleRestoredTransaction]</color> ID" + productId);
    // An already finished transaction passes straight through, so its goods can be granted before
    // StartRoutine returns to WatchRestoredTransactions.
    co_await Until([transaction] { return transaction->IsFinished(); });

    // What the store restores is granted even when the shop does not list it now: a paid start cannon or a starter
    // pack that is no longer on offer must not be lost.
    if (!backEnd) co_return;
    const auto item = FindOrCreateItemOfProduct(productId);
    if (!item) {
        Log::Error("Can't find " + productId + " in ShopItems to handle restored transaction");
        co_return;
    }
    // Counted in the frame of the goods, so that a kill keeps or loses both.
    if (std::dynamic_pointer_cast<const IPurchaseSuccessful>(transaction->Result()))
        CountRestoredPayment(*item, productId, backEnd.Get());
    // Runs for failed transactions too; only the counting above is limited to successful payments.
    _transactionImpl->FinishRestoredTransaction(transaction, item, *backEnd);
    if (transaction->Product()) {
        GameCore::AppsMetricaImpl::OnRestoredTransaction(*transaction->Product(),
                                                         [this](const std::string& line) { Log(line); });
    }
    Log("Restored transaction for item " + item->Key());
}

void ShopController::OnShopTransactionFinished(ShopItemPtr shopItem, TransactionResultPtr result) {
    // Comes before the success check because unsuccessful results are tracked as well, such as the
    // outcome of an ad view.
    TrackEvents(shopItem, result);
    if (!result || !result->IsSuccessful()) return;
    // What was bought reaches the disk at the end of this frame, however recently the last frames were saved.
    Preferences::CommitThisFrame();
    if (const auto cannon = std::dynamic_pointer_cast<IShopItem_PremiumCannon>(shopItem)) {
        const GameCore::CannonKey key = cannon->CannonData().Key();
        // The bought cannon becomes the current one in the profile, and also in the hangar if
        // there is one, so the two agree on the selection. The unlock screen is added only when a
        // UI exists.
        GameCore::Player::Instance()->SetCurrentCannonID(key, true);
        if (const auto hangar = GameCore::HangarManager::Instance()) hangar->SetSelectedCannonID(key);
        if (GameCore::UIManager::Instance()) {
            GameCore::UIManager::MainLayer()->AddState(GameCore::UIStateCollection::CannonUnlocked(key));
        }
    } else if (const auto premium = std::dynamic_pointer_cast<ShopItem_Premium>(shopItem)) {
        // A store-priced week that ends without a payment of its own was paid in an earlier run, and the restore that
        // granted it has reported it already.
        const bool paidEarlier = std::dynamic_pointer_cast<ShopItemPrice_IAP>(premium->Price()) &&
                                 !dynamic_cast<const TransactionResult_IAP*>(result.get());
        // Example: a store-priced item ending with a TransactionResult_IAP is reported, the same
        // item ending with another result is not, and an item without a store price is reported in
        // either case. Missing days are sent as 0.
        const auto& days = premium->Data().Consumable();
        if (!paidEarlier) {
            GameCore::GameMetrics::SendBuyPremium(days ? days->Days() : 0,
                                                  GameCore::GameMetrics::EPremiumPurchasePlace::Shop);
        }
        // Outside the check above, so a subscription paid for in an earlier run also turns ads off
        // and shows its reward.
        _noAdsPurchaseController->EnableNoAds();
        StartRoutine(ShowSubscriptionPurchaseReward());
    }
}

Routine ShopController::ShowSubscriptionPurchaseReward() {
    // Puts the screen off until the frame's other work is done. The UI manager is looked up after
    // the wait, since it may have changed meanwhile.
    co_await EndOfFrame;
    if (GameCore::UIManager::Instance())
        GameCore::UIManager::MainLayer()->AddState(GameCore::UIStateCollection::SubscriptionPurchaseReward());
}

// Sorts the result by how the goods were paid for: an ad view, a store payment or in-game
// currency. The casts tolerate a null result, which then matches none of the three.
void ShopController::TrackEvents(const ShopItemPtr& shopItem, const TransactionResultPtr& result) {
    namespace Metrics = GameCore::GameMetrics;
    const auto item = std::dynamic_pointer_cast<IShopItem_Cannon>(shopItem);
    if (!item) throw std::logic_error("Not an item of the game's shop: " + shopItem->Key());
    const auto good = item->Consumable();
    // The ad's own outcome is sent along, so views that earned nothing are reported too. Energy
    // gets an error in the log instead of a metric, and the return keeps ad results out of the
    // purchase metrics below.
    if (const auto* ads = dynamic_cast<const TransactionResult_ViewAds*>(result.get())) {
        if (std::dynamic_pointer_cast<Energy>(good)) {
            Log::Error("Энергия никогда не продаётся за рекламу.");
        } else if (std::dynamic_pointer_cast<Gold>(good)) {
            Metrics::SendRewardedAds(RewardedAdsType::Store_free_gold, ads->AdsResult);
        } else if (std::dynamic_pointer_cast<Silver>(good)) {
            Metrics::SendRewardedAds(RewardedAdsType::Store_free_silver, ads->AdsResult);
        }
        return;
    }
    if (const auto* iap = dynamic_cast<const TransactionResult_IAP*>(result.get()); iap && iap->IsSuccessful()) {
        const auto* successful = dynamic_cast<const IPurchaseSuccessful*>(iap->IapResult.get());
        // The metric needs the product and the transaction id, which only a successful payment
        // carries, so a result that contradicts itself stops here.
        if (!successful) throw std::logic_error("A successful store purchase without a successful payment");
        Metrics::SendBuyIAPComplete(successful->Product().get(), successful->TransactionId());
        CountInAppRevenue(*item);
    }
    if (dynamic_cast<const TransactionResult_InGame*>(result.get()) && result->IsSuccessful()) {
        if (std::dynamic_pointer_cast<Energy>(good) || std::dynamic_pointer_cast<UnlimitedResourceTime>(good)) {
            // Built once, on first use. The lookup uses at, which throws std::out_of_range for an
            // unknown key, so new energy or unlimited goods sold for in-game currency need an
            // entry here.
            static const std::map<std::string, GameCore::EnergyEventItem> energyItems{
                {"ironhowl.energy.item02", GameCore::EnergyEventItem::EnergyItem1},
                {"ironhowl.energy.item03", GameCore::EnergyEventItem::EnergyItem2},
                {"ironhowl.energy.item04", GameCore::EnergyEventItem::EnergyUnlim30Min}};
            Metrics::SendEnergyButtonPress(energyItems.at(item->Key()), Metrics::EnergyEventType::PurchasedInShop);
        }
        if (std::dynamic_pointer_cast<Experience>(good)) {
            // The same rule holds for experience: goods sold for in-game currency must have their
            // key in this table.
            static const std::map<std::string, Metrics::ExpBuyEventType> experienceItems{
                {"ironhowl.exp.item01", Metrics::ExpBuyEventType::Shop_exp01},
                {"ironhowl.exp.item02", Metrics::ExpBuyEventType::Shop_exp02},
                {"ironhowl.exp.item03", Metrics::ExpBuyEventType::Shop_exp03}};
            Metrics::SendExpBuy(experienceItems.at(item->Key()));
        }
        // Silver is reported under its own key, so new silver goods need no table entry.
        if (std::dynamic_pointer_cast<Silver>(good)) Metrics::SendSilverBuy(item->Key());
    }
    if (std::dynamic_pointer_cast<ShopItem_DailySilver>(shopItem)) Metrics::SendSilverBuy("silver_free");
}

// Does for a restored payment the revenue counting that TrackEvents does for a fresh one, and also
// reports the revenue to AppsMetrica. A null back-end means the shop's own. If the product is not
// found, only the in-app revenue is counted.
void ShopController::CountRestoredPayment(const IShopItem_Cannon& item, const std::string& productId,
                                          const Template::Purchasing::IPurchasing* backEnd) const {
    CountInAppRevenue(item);
    if (!backEnd) backEnd = _purchasing.Get();
    if (const auto product = backEnd ? backEnd->FindProduct(productId) : nullptr)
        GameCore::AppsMetricaImpl::ReportRevenue(*product, [this](const std::string& line) { Log(line); });
}

// Uses the item's offline price instead of one from the back-end, so it needs no initialized
// store. Goods without a store price add nothing, and either tracker may be absent without
// affecting the other.
void ShopController::CountInAppRevenue(const IShopItem_Cannon& item) {
    const auto price = std::dynamic_pointer_cast<ShopItemPrice_IAP>(item.Price());
    if (!price) return;
    if (const auto milestones = GameCore::RevenueMilestoneController::Instance()) {
        milestones->ReportInAppRevenue(price->OfflinePrice());
    }
    if (const auto retention = GameCore::RevenueRetentionController::Instance()) {
        retention->TrackInAppRevenue(price->OfflinePrice());
    }
}

// Within the class a plain Log call means this method, while Log::Info still reaches the engine's
// logger, because a name before the double colon is not looked up among functions.
void ShopController::Log(const std::string& message) const {
    Log::Info("<color=yellow>[ShopController]</color> " + message);
}

}  // namespace Vuroza::Shop
