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

/// "production" sends store purchases to the store, as a production build does; "free" grants them without it.
void SetStoreMode(const Arguments& args) {
    using Mode = ShopTransactionImpl_Cannon::PurchasingTestMode;
    const std::string& mode = args.Text(0);
    if (mode != "production" && mode != "free") throw Failure("the store's mode is production or free");
    TheShopController().SetTestMode(mode == "production" ? Mode::Disabled : Mode::SkipTransaction);
}

}  // namespace

DRIVER_COMMAND("shop-buy", "KEY", Buy);
DRIVER_COMMAND("store", "production|free", SetStoreMode);

}  // namespace Driver
