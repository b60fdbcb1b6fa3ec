/*
 * Chooses at start-up which back-end takes the payments and builds the shop on it. Control passes
 * from a wait for the services kit to the store's bounded initialisation, then to the currency
 * check and `ShopController::Init`. The store is initialised whichever back-end wins, because its
 * products tell the currency and lend approximate prices to the rouble shop. The rouble back-end
 * starts in a routine beside this path, and meets the shop again only when a paid product has to
 * be granted.
 */
#include "shop/ShopInitialization.h"

#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/core/Time.h"
#include "engine/net/Network.h"
#include "engine/scene/Component.h"
#include "engine/storage/Preferences.h"
#include "game/profile/SavedRecord.h"
#include "platform/billing/StoreBilling.h"
#include "services/kit/core/CorvellKitStartUp.h"
#include "services/kit/network/CorvellRestAPI.h"
#include "shop/PurchaseHelper.h"
#include "shop/ShopController.h"
#include "shop/items/ShopItemRecords.h"
#include "shop/purchasing/StoreIAP.h"
#include "shop/purchasing/yoomoney/Purchasing_Yoomoney.h"
#include "toolkit/routines/Waits.h"

using namespace Engine;
using CorvellKit::CorvellKitStartUp;
using Template::Purchasing::StoreIAP::Purchasing_StoreIAP;
using Template::Purchasing::Yoomoney::Purchasing_Yoomoney;

namespace Vuroza::Shop {

// The two rouble fields are not marked as required and may be none; `CheckUseYoomoneyFromStoreIAP`
// then keeps the store.
void ShopInitializationData::Describe(Fields<ShopInitializationData>& fields) {
    fields.Required("shopDataSource_Google", &ShopInitializationData::_shopDataSource_Google)
        .Add("shopDataSource_Yoomoney", &ShopInitializationData::_shopDataSource_Yoomoney)
        .Required("purchasing_StoreIAP", &ShopInitializationData::_purchasing_StoreIAP)
        .Add("purchasing_Yoomoney", &ShopInitializationData::_purchasing_Yoomoney);
}

ShopInitializationData::AdminForcePurchasing ShopInitializationData::AdminPurchasing() {
    return GameCore::SavedRecord::ReadChoice<AdminForcePurchasing>(AdminForcePurchasingKey)
        .value_or(AdminForcePurchasing::DontForce);
}

void ShopInitializationData::SetAdminPurchasing(AdminForcePurchasing value) {
    Preferences::SetInt(AdminForcePurchasingKey, static_cast<int>(value));
    Preferences::Commit();
}

namespace ShopInitializationImpl {

namespace {

/// The kit is ready, or will not be: off, or its start-up has died.
bool IsKitSettled(double waitStart) {
    if (CorvellKitStartUp::IsInitialized() || CorvellKitStartUp::IsUnavailable()) return true;
    // Without the REST facade neither a missing network nor the time spent ends the wait. The time
    // counts from the start of the whole wait, not from the facade's appearance: a facade that
    // comes after 7 s online is past the 5 s already, and the wait ends at that check.
    if (!CorvellKit::CorvellKitRestAPI::Exists()) return false;
    return !Network::IsReachable() || Time::Now() - waitStart > KitPatienceSec;
}

}  // namespace

Routine InitializeCorvellKitAndShop(Ref<Component> runner, ShopInitializationData shopInitData) {
    const double waitStart = Time::Now();
    co_await Until([waitStart] { return IsKitSettled(waitStart); });

    // Read once, after the kit's wait, so the message and the timeout agree: 15 s online, 8 s
    // offline.
    const bool isOnline = Network::IsReachable();
    if (!isOnline) Log::Info("Internet is unavailable, but the store billing's initialisation proceeds.");
    // The store reads its catalogue in a routine of its own, where a damaged one is only logged and the lobby then
    // waited on the shop for good: read here, in the start's own step, it ends the start naming the file.
    Platform::StoreCatalogue::Shipped();
    const auto store = shopInitData.Purchasing_StoreIAP();
    // Runs on `runner` as a routine of its own, so that the timeout below ends only the waiting
    // and not the initialisation.
    const RoutineHandle storeInitialization = runner->StartRoutine(store->Initialize());
    Template::Tools::WaitOrTimeout wait(runner, storeInitialization,
                                        isOnline ? StoreTimeoutOnlineSec : StoreTimeoutOfflineSec,
                                        /*useUnscaledTime=*/true);
    co_await wait;
    if (!wait.IsTaskFinished()) {
        Log::Error("The store billing has not initialised in time: the shop goes on without it until it does.");
    }

    // The order of the two conditions matters: the check throws when the store has no products, so
    // it must not run after a timeout. A store that is late therefore stays the back-end for this
    // start, even when the admin setting forces Yoomoney.
    const bool useYoomoney = wait.IsTaskFinished() && CheckUseYoomoneyFromStoreIAP(shopInitData);
    // Started without awaiting it. It may wait for the shop to exist before it grants a payment,
    // and the shop is built only further down, so awaiting it here could block both for good.
    if (useYoomoney) runner->StartRoutine(InitializeYoomoney(shopInitData));

    const auto controller = ShopController::Instance();
    // Captures its own reference to the store, as the controller keeps the handler and may call it
    // after this routine has ended.
    const auto setBackupPrice = [store](Template::Shop::Impl::ShopItemPrices::ShopItemPrice_IAP& price) {
        if (store) SetPriceFromGoogleWhenYoomoneyNotConnected(*store, price);
    };
    if (useYoomoney) {
        co_await controller->Init(shopInitData.Purchasing_Yoomoney(), shopInitData.ShopDataSource_Yoomoney(),
                                  setBackupPrice);
        // Comes after `Init`, since what the store restores is granted as items of the shop.
        controller->GrantStoreRestores(store);
    } else {
        co_await controller->Init(store, shopInitData.ShopDataSource_Google(), setBackupPrice);
    }
}

bool CheckUseYoomoneyFromStoreIAP(const ShopInitializationData& shopInitData) {
    using Force = ShopInitializationData::AdminForcePurchasing;
    std::vector<std::shared_ptr<const Template::Purchasing::IProduct>> products;
    const auto store = shopInitData.Purchasing_StoreIAP();
    // The products are demanded before the admin setting is read, so an empty list throws even
    // when a back-end is forced.
    if (!store || !store->TryGetProducts(products) || products.empty()) {
        throw std::logic_error("Products not found, but they are needed to determine user currency.");
    }
    // The first product's currency stands for the whole store.
    const std::string currency = products.front()->Currency();
    bool useYoomoney = false;
    // Examples: forced Google with "RUB" gives the store; forced Yoomoney with "USD" gives the
    // rouble back-end; with DontForce, "RUB" gives the rouble back-end and "USD" the store.
    switch (ShopInitializationData::AdminPurchasing()) {
        case Force::Google: useYoomoney = false; break;
        case Force::Yoomoney: useYoomoney = true; break;
        case Force::DontForce: useYoomoney = currency == "RUB"; break;
        default:
            throw std::logic_error(fmt::format("The forced purchasing {} is not implemented.",
                                               static_cast<int>(ShopInitializationData::AdminPurchasing())));
    }
    // A build without the rouble back-end keeps the store, whatever the currency.
    if (useYoomoney && (!shopInitData.Purchasing_Yoomoney() || !shopInitData.ShopDataSource_Yoomoney())) {
        Log::Error("User currency is " + currency + ", but this build has no Yoomoney Purchasing: using the store.");
        return false;
    }
    Log::Info("User currency is " + currency +
              (useYoomoney ? " -- using Yoomoney Purchasing" : " -- purchasing proceeds with the store billing"));
    return useYoomoney;
}

// Takes the data by value, because the caller starts this routine without awaiting it and may end
// first.
Routine InitializeYoomoney(ShopInitializationData shopInitData) {
    if (!CorvellKitStartUp::IsInitialized()) {
        if (!Network::IsReachable()) {
            Log::Info("Awaiting internet connection and CorvellKit auth before initializing Yoomoney...");
        }
        // Has no time limit, and holds up this routine alone.
        co_await Until([] { return CorvellKitStartUp::IsInitialized(); });
    }
    const auto yoomoney = shopInitData.Purchasing_Yoomoney();
    co_await yoomoney->Initialize(CorvellKit::CorvellKitRestAPI::Instance());
    // The restore asks the back-end about the payment, so it follows the end of `Initialize`.
    co_await RestoreYoomoneyProduct(yoomoney);
}

Routine RestoreYoomoneyProduct(Ref<Purchasing_Yoomoney> yoomoney, bool beforePurchase) {
    Log::Info("TEST InitializeYoomoney start RestoreProduct");
    co_await yoomoney->RestoreProduct(beforePurchase);
    Log::Info("TEST InitializeYoomoney finish RestoreProduct");
    Log::Info("TEST RestoreProductId = " + yoomoney->RestoreProductId());
    // Goods paid on an earlier run that its shop did not know are offered again once a run, at start.
    const auto owed = beforePurchase ? std::vector<std::string>{} : Purchasing_Yoomoney::PaidNotGranted();
    if (yoomoney->RestoreProductId().empty() && owed.empty()) co_return;
    // The payment is forgotten only in the frame of its grant, so the shop must be there to grant it.
    co_await Until([] { return ShopController::Instance() && ShopController::Instance()->Shop(); });
    // `owed` is a list of its own, so forgetting an id does not disturb the loop. An id whose
    // grant fails is not forgotten here.
    for (const std::string& id : owed) {
        if (GameCore::PurchaseHelper::TryRestoreBuyProduct(id)) Purchasing_Yoomoney::ForgetPaidNotGranted(id);
    }
    // The routine also gets this far with owed goods alone, when there is no awaited product to
    // grant.
    if (yoomoney->RestoreProductId().empty()) co_return;
    // The argument is evaluated before the call, so the grant is tried while the id is still held,
    // and the clearing is told whether it succeeded.
    yoomoney->ClearRestoreProductId(GameCore::PurchaseHelper::TryRestoreBuyProduct(yoomoney->RestoreProductId()));
}

void SetPriceFromGoogleWhenYoomoneyNotConnected(Purchasing_StoreIAP& storeIAP,
                                                Template::Shop::Impl::ShopItemPrices::ShopItemPrice_IAP& price) {
    // The price carries the key of the shop's own back-end, which has to be turned into the
    // store's product id before the lookup.
    const std::string productId = Template::Purchasing::Yoomoney::StoreProductId(price.IAPKey());
    if (const auto product = storeIAP.FindProduct(productId)) {
        Log::Info("Setting IAP " + price.IAPKey() + " approximated price " + product->LocalizedPrice());
        price.SetPrice(product->Price(), product->LocalizedPrice());
        return;
    }
    // The price keeps whatever it held before the call.
    Log::Warning("Failed to provide approximated price for IAP " + price.IAPKey() +
                 ": the store billing has no such product, or is not ready.");
}

}  // namespace ShopInitializationImpl

}  // namespace Vuroza::Shop
