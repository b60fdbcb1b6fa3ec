#include <map>

#include "driver/Driver.h"
#include "shop/ShopController.h"
#include "shop/purchases/ShopTransactionImpl_Cannon.h"

// Purchases started as the shop's screens would start them.

namespace Driver {
namespace {

using namespace Engine;
using Vuroza::Shop::ShopController;
using Vuroza::Shop::ShopTransactionImpl_Cannon;

constexpr double StartPatience = 60;  ///< s for the start-up to build the shop

ShopController& TheShopController() {
    if (!RunUntil([] { return ShopController::Instance() && ShopController::Instance()->Shop(); }, StartPatience)) {
        throw Failure("the shop has not been built");
    }
    return *ShopController::Instance();
}

/// Starts a purchase of the item of that key, and goes on at once: a store item then shows the store's sheet.
void Buy(const Arguments& args) {
    auto& controller = TheShopController();
    for (const auto& item : controller.Shop()->ShopItems()) {
        if (item->Key() != args.Text(0)) continue;
        if (!std::dynamic_pointer_cast<Template::Shop::IShopItemManageable>(item)->IsAllowedToBuy()) {
            throw Failure("the shop does not sell " + args.Text(0) + " now");
        }
        (void)controller.Shop()->StartTransaction(item, nullptr);
        return;
    }
    throw Failure("the shop has no " + args.Text(0));
}

/// "production" sends store purchases to the store, as a production build does; "free" grants them without it; "test"
/// and "test-fail" ask the rouble back-end's SDK for a test payment that goes through or fails.
void SetStoreMode(const Arguments& args) {
    using Mode = ShopTransactionImpl_Cannon::PurchasingTestMode;
    static const std::map<std::string, Mode> modes{{"production", Mode::Disabled},
                                                   {"free", Mode::SkipTransaction},
                                                   {"test", Mode::TransactionTest},
                                                   {"test-fail", Mode::TransactionTestAlwaysFail}};
    const auto mode = modes.find(args.Text(0));
    if (mode == modes.end()) throw Failure("the store's mode is production, free, test or test-fail");
    TheShopController().SetTestMode(mode->second);
}

/// The rouble back-end's checkout: "web" (the safe-browsing tab where there is one), "in-app" or "native".
void SetCheckout(const Arguments& args) {
    using View = Template::Purchasing::Yoomoney::Purchasing_Yoomoney::ViewType;
    static const std::map<std::string, View> views{
        {"web", View::WebView}, {"in-app", View::WebViewDisableSafeBrowsing}, {"native", View::Native}};
    const auto view = views.find(args.Text(0));
    if (view == views.end()) throw Failure("the checkout is web, in-app or native");
    if (!TheShopController().IsUsingYoomoney()) throw Failure("the shop does not sell in roubles");
    TheShopController().SetYoomoneyViewType(view->second);
}

}  // namespace

DRIVER_COMMAND("shop-buy", "KEY", Buy);
DRIVER_COMMAND("store", "production|free|test|test-fail", SetStoreMode);
DRIVER_COMMAND("checkout", "web|in-app|native", SetCheckout);

}  // namespace Driver
