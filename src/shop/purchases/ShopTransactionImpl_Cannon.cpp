#include "shop/purchases/ShopTransactionImpl_Cannon.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/net/Network.h"
#include "game/flow/GameManager.h"
#include "game/flow/UIStateCollection.h"
#include "game/profile/Player.h"
#include "meta/premium/SubscriptionController.h"
#include "platform/billing/StoreBilling.h"
#include "screens/dialogs/Dialog.h"
#include "services/analytics/adapters/FirebaseController.h"
#include "services/analytics/ads/AdsManager.h"
#include "services/kit/core/TenjinController.h"
#include "services/kit/network/NetSystem.h"
#include "shop/ShopInitialization.h"
#include "shop/controllers/DailyPurchaseController.h"
#include "shop/controllers/NoAdsPurchaseController.h"
#include "shop/controllers/ResourcePromoController.h"
#include "shop/controllers/StarterPackPurchaseController.h"
#include "shop/items/IShopItem_Cannon.h"
#include "shop/purchases/TransactionResults.h"
#include "shop/purchasing/yoomoney/Purchasing_Yoomoney.h"
#include "toolkit/text/Loc.h"
#include "ui/elements/UILayer.h"
#include "ui/elements/UIManager.h"

using namespace Engine;
using Template::Purchasing::IPurchaseSuccessful;
using Template::Purchasing::TestPurchase;
using Template::Shop::TransactionResultPtr;
using Template::Shop::Impl::ShopItemPrices::ShopItemPrice_Free;
using Template::Shop::Impl::ShopItemPrices::ShopItemPrice_IAP;
using Template::Shop::Impl::ShopItemPrices::ShopItemPrice_ViewAds;
using Template::Tools::Task;
using Template::Tools::TaskContext;
using Result = Task<TransactionResultPtr>;

namespace Vuroza::Shop {

namespace {

std::shared_ptr<IShopItem_Cannon> GameItem(const Template::Shop::ShopItemPtr& item) {
    auto cannonItem = std::dynamic_pointer_cast<IShopItem_Cannon>(item);
    if (!cannonItem) throw std::logic_error("Not an item of the game's shop: " + (item ? item->Key() : "none"));
    return cannonItem;
}

/// The services kit's queue holds purchases back only while it is suspended; without a kit nothing does.
bool IsQueueProcessing() {
    const auto netSystem = CorvellKit::NetSystem::Instance();
    return !netSystem || netSystem->IsProcessing();
}

/// Empty until the attribution adapter has started.
std::string AttributionInstallId() {
    return CorvellKit::Tenjin::TenjinController::IsStarted()
               ? CorvellKit::Tenjin::TenjinController::TenjinInstance().GetAnalyticsInstallationId()
               : "";
}

/// The resource of the goods that would carry the wallet past what it holds, checked before anything is paid.
std::optional<GameCore::ResourceType> OverfilledResource(const IShopItem_Cannon& item) {
    const GameCore::ResourcePack goods = ResourceToShopCasting::ConsumablesToResourcePack(item);
    for (const GameCore::Resource& resource : goods) {
        const int64_t held = GameCore::Player::Resources().Amount(resource.Key());
        if (held + resource.Value() > GameCore::PlayerResourcesData::MaxAmount) return resource.Key();
    }
    return std::nullopt;
}

}  // namespace

ShopTransactionImpl_Cannon::ShopTransactionImpl_Cannon(Ref<Template::Purchasing::IPurchasing> purchasing,
                                                       Ref<StarterPackPurchaseController> starterPackController,
                                                       Ref<NoAdsPurchaseController> noAdsController,
                                                       Ref<DailyGoldPurchaseController> dailyGoldController,
                                                       Ref<ResourcePromoController> resourcePromoController,
                                                       Ref<DailyGoldPurchaseController> dailySilverController,
                                                       Ref<GameCore::BaseSubscriptionController> subscriptionController)
    : _purchasing(std::move(purchasing)),
      _starterPackController(std::move(starterPackController)),
      _noAdsController(std::move(noAdsController)),
      _dailyGoldController(std::move(dailyGoldController)),
      _resourcePromoController(std::move(resourcePromoController)),
      _dailySilverController(std::move(dailySilverController)),
      _subscriptionController(std::move(subscriptionController)) {}

Result ShopTransactionImpl_Cannon::PerformTransaction(const Template::Shop::ShopItemPtr& shopItem,
                                                      const Template::Shop::PurchaseArgumentsPtr& purchaseArguments) {
    GameCore::FirebaseController::Log("Performing transaction for shop item " + shopItem->Key() + "...");
    const auto item = GameItem(shopItem);
    const auto price = item->Price();
    if (const auto overfilled = OverfilledResource(*item)) {
        Log::Warning("{} is not sold: the wallet cannot hold more {}.", item->Key(), *overfilled);
        return Result::CreateFakeTask(
            std::make_shared<Template::Shop::Impl::TransactionResults::TransactionResult>(item, "The wallet is full"));
    }
    if (dynamic_cast<const ShopItemPrice_Free*>(price.get())) {
        GivePurchasedConsumables(item);
        return Result::CreateFakeTask(
            std::make_shared<Template::Shop::Impl::TransactionResults::TransactionResult>(item));
    }
    if (dynamic_cast<const IInGameResourcePrice*>(price.get())) {
        return Result::CreateFakeTask(
            RunInGamePurchase(item, std::dynamic_pointer_cast<const ConversionResult>(purchaseArguments)));
    }
    if (dynamic_cast<const ShopItemPrice_IAP*>(price.get())) {
        return Result(
            [this, item](TaskContext<TransactionResultPtr> context) { return RunIapPurchase(item, context); });
    }
    if (dynamic_cast<const ShopItemPrice_ViewAds*>(price.get())) {
        return Result(
            [this, item](TaskContext<TransactionResultPtr> context) { return RunAdsTransaction(item, context); });
    }
    throw std::logic_error("The price of " + item->Key() + " is of no known kind");
}

TransactionResultPtr ShopTransactionImpl_Cannon::RunInGamePurchase(
    const std::shared_ptr<IShopItem_Cannon>& item, const std::shared_ptr<const ConversionResult>& conversionResult) {
    // A conversion that the player accepted sets what is paid, silver and gold together.
    const GameCore::ResourcePack price =
        conversionResult && !conversionResult->FinalPrice.empty()
            ? ResourceToShopCasting::ToResourcePack(conversionResult->FinalPrice)
            : ResourceToShopCasting::ToResourcePack(dynamic_cast<const IInGameResourcePrice&>(*item->Price()));
    GameCore::ResourcePack& wallet = GameCore::Player::Resources();
    for (const GameCore::Resource& resource : price) {
        if (!wallet.CheckPrice(resource)) return std::make_shared<TransactionResult_InGame>(item, false);
    }
    wallet.Subtract(price);
    GivePurchasedConsumables(item);
    return std::make_shared<TransactionResult_InGame>(item, true, conversionResult);
}

Routine ShopTransactionImpl_Cannon::RunIapPurchase(std::shared_ptr<IShopItem_Cannon> item,
                                                   TaskContext<TransactionResultPtr> context) {
    if (TestMode == PurchasingTestMode::SkipTransaction) {
        context.SetResult(FinishTestTransaction(item));
        co_return;
    }
    GameCore::FirebaseController::Log("Running IAP for shop item " + item->Key() + "...");
    const auto& price = dynamic_cast<const ShopItemPrice_IAP&>(*item->Price());
    if (!Network::IsReachable() || !IsQueueProcessing() || !_purchasing || !_purchasing->IsInitialized()) {
        context.SetResult(std::make_shared<TransactionResult_IAP_NoInternet>(item));
        co_return;
    }
    // The cover is this purchase's own: whatever the store's sheet stacks meanwhile, this closes only the cover.
    const Ref<GameCore::UILayer> layer =
        GameCore::UIManager::Instance() ? GameCore::UIManager::MainLayer() : Ref<GameCore::UILayer>();
    const GameCore::UIStatePtr loading = GameCore::UIStateCollection::ShopTransactionLoading();
    if (layer) layer->AddState(loading);
    // The rouble back-end's check names no payment: one that an earlier purchase left awaited is settled first.
    const auto yoomoney = _purchasing.As<Template::Purchasing::Yoomoney::Purchasing_Yoomoney>();
    if (yoomoney && yoomoney->RunningTransactions().List().empty() &&
        !Template::Purchasing::Yoomoney::Purchasing_Yoomoney::WaitProduct().empty()) {
        const int granted = yoomoney->GrantedRestoreCount();
        co_await ShopInitializationImpl::RestoreYoomoneyProduct(yoomoney, true);
        // The awaited payment, settled here or by the restore at the start that this waited for, was for this very
        // item, and its goods have just come: they answer the player's tap, and no second payment is asked for what
        // was paid once (a pack that sells once would be sold twice).
        if (yoomoney->GrantedRestoreCount() > granted && yoomoney->LastGrantedRestore() == price.IAPKey()) {
            GameCore::FirebaseController::Log("IAP for shop item " + item->Key() + " answered by its earlier payment.");
            if (layer) layer->CloseState(loading);
            context.SetResult(std::make_shared<Template::Shop::Impl::TransactionResults::TransactionResult>(item));
            co_return;
        }
    }
    const bool isTest =
        TestMode == PurchasingTestMode::TransactionTest || TestMode == PurchasingTestMode::TransactionTestAlwaysFail;
    const auto transaction = _purchasing->StartPurchase(price.IAPKey(), isTest, AttributionInstallId());
    co_await Until([transaction] { return transaction->IsFinished(); });
    GameCore::FirebaseController::Log("IAP finished for shop item " + item->Key() + ".");
    if (layer) layer->CloseState(loading);
    context.SetResult(FinishPurchasingTransaction(transaction, item));
}

namespace {

/// Whether the rouble back-end still remembers the failed payment, to ask about it again: the checkout could not
/// tell whether it was taken (the backend did not answer the creation of a payment from the card's token, say).
bool IsStillAwaited(const Template::Purchasing::PurchaseFailed& failed) {
    return failed.Product() &&
           failed.Product()->ProductId() == Template::Purchasing::Yoomoney::Purchasing_Yoomoney::WaitProduct();
}

/// A payment that failed is told to the player, with the word that nothing was paid. One that the player cancelled
/// ends without a word, as does one refused because the game cannot be saved: that has been told already. One that
/// the store may have taken without confirming it is told as such, and so is one whose outcome is still to be asked.
void TellFailedPayment(const std::shared_ptr<const Template::Purchasing::IPurchaseResult>& result) {
    const auto failed = std::dynamic_pointer_cast<const Template::Purchasing::PurchaseFailed>(result);
    if (!failed || failed->Error() == Template::Purchasing::CannotRememberError) return;
    // The store reports the player's own cancel as a failure.
    if (failed->Error() == EnumName(Platform::StorePurchaseFailure::UserCancelled)) return;
    if (!GameCore::UIManager::Instance()) return;
    if (failed->Error() == EnumName(Platform::StorePurchaseFailure::PaymentUnconfirmed)) {
        GameCore::Dialog::ShowSimpleMessage(Loc::Localized("UI/Purchase.NotConfirmed.Header"),
                                            Loc::Localized("UI/Purchase.NotConfirmed.NextStart"),
                                            Loc::Localized("UI/Saving.Ok"));
        return;
    }
    const bool waiting = failed->Error() == Template::Purchasing::AnotherPaymentError;
    if (!waiting && IsStillAwaited(*failed))
        return Template::Purchasing::Yoomoney::Purchasing_Yoomoney::TellPaymentNotConfirmed();
    GameCore::Dialog::ShowSimpleMessage(Loc::Localized("UI/Purchase.Failed.Header"),
                                        Loc::Localized(waiting ? "UI/Purchase.AnotherPayment" : "UI/Purchase.Failed"),
                                        Loc::Localized("UI/Saving.Ok"));
}

}  // namespace

TransactionResultPtr ShopTransactionImpl_Cannon::FinishTestTransaction(const std::shared_ptr<IShopItem_Cannon>& item) {
    GivePurchasedConsumables(item);
    return std::make_shared<TransactionResult_IAP>(item, true, std::make_shared<TestPurchase>());
}

TransactionResultPtr ShopTransactionImpl_Cannon::FinishPurchasingTransaction(
    const Template::Purchasing::TransactionPtr& transaction, const std::shared_ptr<IShopItem_Cannon>& item) {
    GameCore::FirebaseController::Log("Finishing transaction for shop item " + item->Key() + "...");
    const bool isSuccessful = std::dynamic_pointer_cast<const IPurchaseSuccessful>(transaction->Result()) != nullptr;
    // The goods and the confirmation are written in one frame, so that a kill cannot separate them.
    if (isSuccessful) GivePurchasedConsumables(item);
    if (_purchasing) _purchasing->ConsumeTransaction(transaction);
    TellFailedPayment(transaction->Result());
    return std::make_shared<TransactionResult_IAP>(item, isSuccessful, transaction->Result());
}

void ShopTransactionImpl_Cannon::FinishRestoredTransaction(const Template::Purchasing::TransactionPtr& transaction,
                                                           const std::shared_ptr<IShopItem_Cannon>& item,
                                                           Template::Purchasing::IPurchasing& backEnd) {
    GameCore::FirebaseController::Log("Finishing transaction for shop item " + item->Key() + "...");
    if (std::dynamic_pointer_cast<const IPurchaseSuccessful>(transaction->Result()))
        GivePurchasedConsumables(item, true);
    backEnd.ConsumeTransaction(transaction);
}

Routine ShopTransactionImpl_Cannon::RunAdsTransaction(std::shared_ptr<IShopItem_Cannon> item,
                                                      TaskContext<TransactionResultPtr> context) {
    std::string placement;
    switch (item->ShopSectionKey()) {
        case ShopSectionKeys::Gold: placement = "ShopFreeGold"; break;
        case ShopSectionKeys::Coins: placement = "ShopFreeSilver"; break;
        default: placement = fmt::format("ShopFree{0}", item->ShopSectionKey());
    }
    const auto ads = GameCore::GameManager::Instance() ? GameCore::GameManager::Instance()->AdsManager() : nullptr;
    GameCore::AdsResult adsResult = GameCore::AdsResult::Failed;
    if (ads) {
        adsResult = co_await ads->TryShowRewarded(true, placement);
    } else {
        Log::Error("There is no ads manager to show the ad " + placement);
    }
    if (adsResult == GameCore::AdsResult::Finished) GivePurchasedConsumables(item);
    context.SetResult(std::make_shared<TransactionResult_ViewAds>(item, adsResult));
}

void ShopTransactionImpl_Cannon::GivePurchasedConsumables(const std::shared_ptr<IShopItem_Cannon>& item,
                                                          bool isRestored) {
    GameCore::FirebaseController::Log("Giving consumables for shop item " + item->Key() + "...");
    GameCore::Player::Resources().Merge(ResourceToShopCasting::ConsumablesToResourcePack(*item));
    const auto disableAds = [this] {
        if (_noAdsController) _noAdsController->EnableNoAds();
    };
    if (std::dynamic_pointer_cast<IShopItem_StarterPack>(item)) {
        if (isRestored) {
            _starterPackController->RecordRestoredPurchase(item->Key());
        } else {
            _starterPackController->SetCurrentOfferAcquired();
        }
        disableAds();
    } else if (std::dynamic_pointer_cast<IShopItem_NoAds>(item) || std::dynamic_pointer_cast<IShopItem_Gold>(item)) {
        disableAds();
    } else if (const auto unlimited = std::dynamic_pointer_cast<IShopItem_UnlimitedResource>(item)) {
        GameCore::Player::Instance()->AddUnlimitedTimeToResource(unlimited->ResourceType(),
                                                                 TimeSpan::FromSeconds(unlimited->Seconds()));
    } else if (std::dynamic_pointer_cast<IShopItem_DailyGold>(item)) {
        _dailyGoldController->ConsumeDailyGold();
    } else if (std::dynamic_pointer_cast<IShopItem_DailySilver>(item)) {
        _dailySilverController->ConsumeDailyGold();
    } else if (const auto cannon = std::dynamic_pointer_cast<IShopItem_PremiumCannon>(item)) {
        GameCore::Player::Instance()->SetCannonAcquired(cannon->CannonData().Key(), true, true);
    } else if (std::dynamic_pointer_cast<IShopItem_ResourcePromo>(item)) {
        if (_resourcePromoController) _resourcePromoController->BuyPromo();
        disableAds();
    } else if (std::dynamic_pointer_cast<IShopItem_StartCannon>(item)) {
        // The gun comes with its payment, in the frame whose commit confirms it. The offer's window goes on to choose
        // it and show it a few frames later; a kill before then must not leave it paid for and missing, as the offer,
        // shown once, never comes back to hand it over. Nor unnamed: until the offer has chosen it, the next lobby
        // does, as for a gun the store restores.
        GameCore::Player::Instance()->SetCannonAcquired(
            {GameCore::CannonType::Artillery, GameCore::Player::StartOfferCannonID}, true, true);
        GameCore::Player::SetStartCannonUnannounced(true);
        disableAds();
    } else if (std::dynamic_pointer_cast<IShopItem_Premium>(item)) {
        if (_subscriptionController) _subscriptionController->OnPurchaseEnableSubscription(item->Key());
        // A premium bought in this run switches the ads off when its purchase finishes; one paid before a kill, or
        // in an earlier install, is restored without that.
        if (isRestored) disableAds();
    }
    GameCore::FirebaseController::Log("Given consumables for shop item " + item->Key() + ".");
}

void ShopTransactionImpl_Cannon::RestoreProduct(const Template::Shop::ShopItemPtr& shopItem) {
    Log::Info("TEST ShopTransactionImpl_Cannon ReStoreProduct item = {0}", shopItem ? shopItem->Key() : "none");
    if (const auto item = std::dynamic_pointer_cast<IShopItem_Cannon>(shopItem)) {
        Log::Info("TEST ShopTransactionImpl_Cannon is IShopItem_Cannon");
        GivePurchasedConsumables(item, true);
    }
}

}  // namespace Vuroza::Shop
