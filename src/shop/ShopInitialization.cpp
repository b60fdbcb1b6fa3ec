#include "shop/ShopInitialization.h"

#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/core/Time.h"
#include "engine/net/Network.h"
#include "services/kit/core/CorvellKitStartUp.h"
#include "services/kit/network/CorvellRestAPI.h"
#include "shop/ShopController.h"
#include "shop/items/ShopItemRecords.h"
#include "shop/purchasing/StoreIAP.h"
#include "toolkit/routines/Waits.h"

using namespace Engine;
using CorvellKit::CorvellKitStartUp;
using Template::Purchasing::StoreIAP::Purchasing_StoreIAP;

namespace Vuroza::Shop {

void ShopInitializationData::Describe(Fields<ShopInitializationData>& fields) {
    fields.Required("shopDataSource_Google", &ShopInitializationData::_shopDataSource_Google)
        .Required("purchasing_StoreIAP", &ShopInitializationData::_purchasing_StoreIAP);
}

namespace ShopInitializationImpl {

namespace {

/// The kit is ready, or will not be: off, or its start-up has died.
bool IsKitSettled(double waitStart) {
    if (CorvellKitStartUp::IsInitialized() || CorvellKitStartUp::IsUnavailable()) return true;
    if (!CorvellKit::CorvellKitRestAPI::Exists()) return false;
    return !Network::IsReachable() || Time::Now() - waitStart > KitPatienceSec;
}

}  // namespace

Routine InitializeCorvellKitAndShop(Ref<Component> runner, ShopInitializationData shopInitData) {
    const double waitStart = Time::Now();
    co_await Until([waitStart] { return IsKitSettled(waitStart); });

    const bool isOnline = Network::IsReachable();
    if (!isOnline) Log::Info("Internet is unavailable, but the store billing's initialisation proceeds.");
    const auto store = shopInitData.Purchasing_StoreIAP();
    const RoutineHandle storeInitialization = runner->StartRoutine(store->Initialize());
    Template::Tools::WaitOrTimeout wait(runner, storeInitialization,
                                        isOnline ? StoreTimeoutOnlineSec : StoreTimeoutOfflineSec,
                                        /*useUnscaledTime=*/true);
    co_await wait;
    if (!wait.IsTaskFinished()) {
        Log::Error("The store billing has not initialised in time: the shop goes on without it until it does.");
    }

    const auto controller = ShopController::Instance();
    co_await controller->Init(store, shopInitData.ShopDataSource_Google(),
                              [store](Template::Shop::Impl::ShopItemPrices::ShopItemPrice_IAP& price) {
                                  if (store) SetPriceFromGoogleWhenYoomoneyNotConnected(*store, price);
                              });
}

void SetPriceFromGoogleWhenYoomoneyNotConnected(Purchasing_StoreIAP& storeIAP,
                                                Template::Shop::Impl::ShopItemPrices::ShopItemPrice_IAP& price) {
    const std::string productId = Text::Replace(price.IAPKey(), ".yoo", "");
    if (const auto product = storeIAP.FindProduct(productId)) {
        Log::Info("Setting IAP " + price.IAPKey() + " approximated price " + product->LocalizedPrice());
        price.SetPrice(product->Price(), product->LocalizedPrice());
        return;
    }
    Log::Warning("Failed to provide approximated price for IAP " + price.IAPKey() +
                 ": the store billing has no such product, or is not ready.");
}

}  // namespace ShopInitializationImpl

}  // namespace Vuroza::Shop
