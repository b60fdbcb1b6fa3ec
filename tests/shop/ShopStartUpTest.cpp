/*
 * Checks what the shop holds once it has started: its item keys and their order, the match between
 * the catalogue and the store's products, and how long the start waits for a store that does not
 * answer. The first test uses the ShopTest fixture. The others build a World themselves, two of
 * them in order to write their own StoreCatalogue.yaml before StartRules and StartShop run. Prices
 * are read through StorePrice, where IsPriceReady tells a price confirmed by the store from the
 * catalogue's own text.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/net/Network.h"
#include "engine/storage/Preferences.h"
#include "platform/billing/StoreBilling.h"
#include "shop/items/IShopItem_Cannon.h"
#include "support/Shop.h"

namespace Testing {
namespace {

using namespace Vuroza::Shop;
using Template::Shop::Impl::ShopItemPrices::ShopItemPrice_IAP;

// Gives null where the item's price is not a ShopItemPrice_IAP. The item itself has to be an
// IShopItem_Cannon, since the result of that cast is dereferenced at once.
std::shared_ptr<ShopItemPrice_IAP> StorePrice(const Template::Shop::ShopItemPtr& item) {
    return std::dynamic_pointer_cast<ShopItemPrice_IAP>(std::dynamic_pointer_cast<IShopItem_Cannon>(item)->Price());
}

using ShopStartUp = ShopTest;

TEST_F(ShopStartUp, ListsTheCatalogueWithTheStoresPrices) {
    std::vector<std::string> keys;
    for (const auto& item : TheShop().ShopItems()) keys.push_back(item->Key());
    // No starter pack before Main 4; the rest in catalogue order.
    const std::vector<std::string> expected{"ironhowl.noads.item",    "ironhowl.cannonbuy.tutorial.off50",
                                            "ironhowl.premium.week",  "ironhowl.premium.month",
                                            "ironhowl.premium.year",  "ironhowl.daily.gold",
                                            "ironhowl.gold.item01",   "ironhowl.gold.item02",
                                            "ironhowl.gold.item03",   "ironhowl.gold.item04",
                                            "ironhowl.gold.item05",   "ironhowl.gold.item06",
                                            "ironhowl.daily.silver",  "ironhowl.coin.item01",
                                            "ironhowl.coin.item02",   "ironhowl.coin.item03",
                                            "ironhowl.coin.item04",   "ironhowl.energy.item02",
                                            "ironhowl.energy.item03", "ironhowl.energy.item04",
                                            "ironhowl.exp.item01",    "ironhowl.exp.item02",
                                            "ironhowl.exp.item03"};
    // Compares whole vectors, so a missing, extra, repeated or misplaced key fails the test.
    EXPECT_EQ(keys, expected);

    const auto price = StorePrice(Item("ironhowl.gold.item03"));
    ASSERT_TRUE(price);
    EXPECT_TRUE(price->IsPriceReady());
    // A price that came from the store carries the currency code, while the catalogue's own text,
    // as in the tests below, is a bare "$0.99".
    EXPECT_EQ(price->PriceLocalized(), "$9.99 USD");
    EXPECT_DOUBLE_EQ(price->Price(), 9.99);
}

TEST(ShopCatalogue, EveryRealMoneyItemIsSoldByTheStoreInDollars) {
    World world;
    StartRules(world);
    // Both lists are loaded directly, so this test needs the rules but never starts the shop.
    const auto catalogue = Engine::Resources::Load<ShopDataSource>("shop/ShopDataSource_Google");
    const auto store = Platform::StoreCatalogue::Shipped();
    std::set<std::string> keys;
    for (const auto& record : catalogue->ShopData().ItemDescriptions()) {
        // The second member of the insert result is false for a key already in the set, which
        // reports a duplicate by name. The filled set then serves the product loop below.
        EXPECT_TRUE(keys.insert(record->ShopItemKey()).second) << "twice: " << record->ShopItemKey();
        const auto resource = std::dynamic_pointer_cast<const ShopItemData_Resource>(record);
        const auto price = resource ? resource->Price() : nullptr;
        if (const auto iap = std::dynamic_pointer_cast<const ShopItemPrice_IAP>(price)) {
            // The two keys must be equal, as the product loop looks up store ids among the item
            // keys.
            EXPECT_EQ(iap->IAPKey(), record->ShopItemKey());
        }
        // Silver packs and experience items are paid for in gold, not real money. A record without
        // a resource price leaves price null and fails here too.
        if (std::dynamic_pointer_cast<const ShopItemData_Silver>(record) ||
            record->ShopItemKey().find(".exp.") != std::string::npos) {
            EXPECT_TRUE(std::dynamic_pointer_cast<const HardCurrencyPrice>(price)) << record->ShopItemKey();
        }
    }
    for (const auto& product : store->products) {
        EXPECT_TRUE(keys.contains(product.id)) << product.id;
        EXPECT_EQ(product.currency, "USD") << product.id;
    }
}

TEST(ShopStartUpWithoutAProduct, AnItemTheStoreDoesNotSellKeepsItsOwnPriceText) {
    World world;
    FixBalance(world);
    // Only item02 is on sale here, which leaves item01 without a product to take its price from.
    world.WriteContent("configs/billing/StoreCatalogue.yaml", R"(type: StoreCatalogue
products: [{id: ironhowl.gold.item02, title: Store/Gold500, price: 4.99, priceText: "$4.99", currency: USD}])");
    StartRules(world);
    ASSERT_TRUE(StartShop(world));
    const auto unsold = StorePrice(ShopTest::Item("ironhowl.gold.item01"));
    EXPECT_FALSE(unsold->IsPriceReady());
    EXPECT_EQ(unsold->PriceLocalized(), "$0.99");
    EXPECT_EQ(world.Logged("IAP ironhowl.gold.item01 is not registered in Purchasing system"), 1);
    EXPECT_TRUE(StorePrice(ShopTest::Item("ironhowl.gold.item02"))->IsPriceReady());
}

/// The shop's start-up waits for the store this long, and no longer.
class SilentStore : public testing::TestWithParam<bool> {};

TEST_P(SilentStore, HoldsTheStartUpFor15SecondsOnlineAnd8Offline) {
    const bool online = GetParam();
    World world;
    FixBalance(world);
    // The product is listed although the store stays silent, so the unready price at the end comes
    // from the silence and not from a missing product.
    world.WriteContent("configs/billing/StoreCatalogue.yaml", R"(type: StoreCatalogue
answersInitialization: false
products: [{id: ironhowl.gold.item01, title: Store/Gold100, price: 0.99, priceText: "$0.99", currency: USD}])");
    StartRules(world);
    // Set before StartShop, because the length of the wait depends on it.
    Engine::Network::SetReachable(online);
    world.AllowError("The store billing has not initialised in time");

    const double start = Engine::Time::UnscaledNow();
    ASSERT_TRUE(StartShop(world));
    // The tolerance is a tenth of a second: 14.9 to 15.1 passes online, 7.9 to 8.1 offline.
    EXPECT_NEAR(Engine::Time::UnscaledNow() - start, online ? 15 : 8, 0.1);
    // The shop runs all the same, with the catalogue's own price texts.
    const auto price = StorePrice(ShopTest::Item("ironhowl.gold.item01"));
    EXPECT_FALSE(price->IsPriceReady());
    EXPECT_EQ(price->PriceLocalized(), "$0.99");
}

// Bool() yields false and true, and the lambda turns them into the test name endings Offline and
// Online.
INSTANTIATE_TEST_SUITE_P(Shop, SilentStore, testing::Bool(),
                         [](const auto& info) { return info.param ? "Online" : "Offline"; });

}  // namespace
}  // namespace Testing
