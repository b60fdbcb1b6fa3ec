#pragma once

#include "game/economy/Resource.h"
#include "shop/ShopController.h"
#include "support/Rules.h"

namespace Testing {

/// Places the shop as the game does, on the rules of `RulesTest`, and runs the start-up's kit-and-shop stage to its
/// end. False if it has not ended within `realSeconds`.
[[nodiscard]] bool StartShop(World& world, float realSeconds = 30);

/// The screens' managers and the game manager's ads, which grant rewarded ads at once as shipped.
void PlaceScreensAndAds(World& world);

/// The rules and the shop. Outside production store purchases are free; `Production()` makes them go to the store.
class ShopTest : public RulesTest {
public:
    ShopTest();

    /// A new engine on the same data, with the rules and the shop started again.
    void RestartShop(double secondsLater = 0);
    /// Store purchases go to the (test) store, as in production.
    static void Production();

    static Vuroza::Shop::ShopController& Controller() { return *Vuroza::Shop::ShopController::Instance(); }
    static Template::Shop::Shop& TheShop() { return *Controller().Shop(); }
    /// Fails the test if there is none.
    static Template::Shop::ShopItemPtr Item(const std::string& key);
    /// Starts a transaction of the item and runs frames until it has ended; its result.
    Template::Shop::TransactionResultPtr Buy(const std::string& key);
    static int64_t Wallet(GameCore::ResourceType type);
};

}  // namespace Testing
