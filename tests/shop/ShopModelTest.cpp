/*
 * Checks the rules of buying in the shop model, the price of a store item, and the conversion
 * between shop goods and resources. The fixture puts a shop over a transaction implementation that
 * answers a frame later and logs each request; listeners in a test write to the same log, so their
 * order against the request can be compared. The price and conversion tests need neither the shop
 * nor frames.
 */
#include <gtest/gtest.h>

#include "shop/items/Goods.h"
#include "shop/model/Shop.h"
#include "support/World.h"

namespace Template::Shop {
namespace {

using Impl::IShopItemWithProperties;

/// An item that the test allows or forbids, free of charge.
class Item final : public ShopItem, public IShopItemWithProperties {
public:
    explicit Item(std::string key) : ShopItem(nullptr), _key(std::move(key)) {}

    std::string Key() const override { return _key; }
    bool IsAllowedToBuy() const override { return allowed; }
    Impl::ShopItemPricePtr Price() const override {
        return std::make_shared<Impl::ShopItemPrices::ShopItemPrice_Free>();
    }
    Impl::ConsumablePtr Consumable() const override { return nullptr; }
    std::vector<Impl::ViewPropertyPtr> ViewProperties() const override { return {}; }

    bool allowed = true;

private:
    std::string _key;
};

/// Succeeds a frame after it is asked, and records what it was given.
class Transactions final : public IShopTransactionImpl {
public:
    Tools::Task<TransactionResultPtr> PerformTransaction(const ShopItemPtr& item,
                                                         const PurchaseArgumentsPtr&) override {
        order.push_back("perform " + item->Key());
        const auto result = std::make_shared<Impl::TransactionResults::TransactionResult>(
            std::dynamic_pointer_cast<IShopItemWithProperties>(item));
        // The request is logged before this task exists, but its result comes only after the frame
        // that Later waits for.
        return Tools::Task<TransactionResultPtr>(
            [result](Tools::TaskContext<TransactionResultPtr> context) { return Later(context, result); });
    }
    void RestoreProduct(const ShopItemPtr& item) override { restored.push_back(item); }

    // Both parameters are taken by value, so the coroutine keeps its own copies across the wait
    // and does not depend on the lambda that called it.
    static Engine::Routine Later(Tools::TaskContext<TransactionResultPtr> context, TransactionResultPtr result) {
        co_await Engine::NextFrame;
        context.SetResult(result);
    }

    std::vector<std::string> order;
    std::vector<ShopItemPtr> restored;
};

class ShopModel : public testing::Test {
protected:
    std::shared_ptr<Item> Add(std::string key) {
        auto item = std::make_shared<Item>(std::move(key));
        shop->Items().Add(item);
        return item;
    }

    Testing::World world;
    std::shared_ptr<Transactions> transactions = std::make_shared<Transactions>();
    // Comes last because its initializer uses both the world and the transactions above.
    std::shared_ptr<Shop> shop = std::make_shared<Shop>(world.Make<Engine::Component>("Shop"), transactions);
};

TEST_F(ShopModel, OnlyAnItemThatIsListedAndAllowedCanBeBought) {
    const auto removed = Add("removed");
    // The item is still allowed, so only its absence from the list can refuse it; the next one is
    // listed, so only its flag can.
    shop->Items().Remove(removed);
    EXPECT_THROW((void)shop->StartTransaction(removed, nullptr), std::logic_error);
    const auto forbidden = Add("forbidden");
    forbidden->allowed = false;
    EXPECT_THROW((void)shop->StartTransaction(forbidden, nullptr), std::logic_error);
    EXPECT_TRUE(transactions->order.empty());
}

TEST_F(ShopModel, ATransactionNobodyWaitsForEndsAndTellsTheShopBeforeTheItem) {
    const auto item = Add("pack");
    auto& order = transactions->order;
    item->IsTransactionInProgressEvent.SubscribeStatic([&](ShopItemPtr) {
        order.push_back(std::string("in progress ") + (item->IsTransactionInProgress() ? "on" : "off"));
    });
    shop->TransactionFinishedEvent.SubscribeStatic([&](ShopItemPtr, TransactionResultPtr) {
        order.push_back("shop finished");
        // Thrown after the entry is written. The two entries that follow in the log show that a
        // failing shop listener stops neither the end of the progress nor the item's own event.
        throw std::runtime_error("a listener that fails");
    });
    item->TransactionFinishedEvent().SubscribeStatic([&](ShopItemPtr, TransactionResultPtr result) {
        order.push_back(result->IsSuccessful() ? "item finished" : "item failed");
    });
    world.AllowError("a listener that fails");

    (void)shop->StartTransaction(item, nullptr);
    world.RunFrames(3);
    // The implementation is asked before the item is marked as in progress, and the mark is off
    // again before the item's listeners hear of the result.
    EXPECT_EQ(order, (std::vector<std::string>{"perform pack", "in progress on", "shop finished", "in progress off",
                                               "item finished"}));
}

TEST_F(ShopModel, ARestoreFindsTheItemByItsKeyOrPassesNone) {
    const auto item = Add("ironhowl.gold.item01");
    shop->ReStoreProduct("ironhowl.gold.item01");
    shop->ReStoreProduct("ironhowl.gold.item99");
    // An unknown key does not skip the call: the implementation gets a null item for it.
    EXPECT_EQ(transactions->restored, (std::vector<ShopItemPtr>{item, nullptr}));
}

TEST(ShopItemPrice, ShowsTheOfflineTextUntilTheStoreSetsAPrice) {
    Impl::ShopItemPrices::ShopItemPrice_IAP price("ironhowl.gold.item01");
    EXPECT_EQ(price.PriceLocalized(), "");
    int raised = 0;
    price.PriceChangedEvent.SubscribeStatic([&](Impl::ShopItemPrices::IShopItemPrice_IAP*) { ++raised; });
    price.SetPrice(0.99, "$0.99 USD");
    // The same price again still raises the event, hence two raises for two calls.
    price.SetPrice(0.99, "$0.99 USD");
    EXPECT_EQ(price.PriceLocalized(), "$0.99 USD");
    EXPECT_EQ(raised, 2);
}

}  // namespace
}  // namespace Template::Shop

namespace Vuroza::Shop {
namespace {

TEST(ShopGoods, ConvertToResourcesThroughSinglePrecision) {
    struct Case {
        float factor;
        int64_t amount;
        int64_t expected;
    };
    // Halves go to the even neighbour: 3 * 1.5 = 4.5 gives 4, while 5 * 1.5 = 7.5 gives 8. Cutting
    // off the fraction would give 7 for the second, and rounding halves up would give 5 for the
    // first.
    for (const Case& test : {Case{1.5f, 3, 4}, Case{1.5f, 5, 8}, Case{1.5f, 0, 0}, Case{2, 250, 500}}) {
        EXPECT_EQ(Gold(test.amount).CloneMultiplied(test.factor)->Amount(), test.expected) << test.amount;
    }
    // A float holds 24 significant bits, so 2^24 + 1 = 16,777,217 has no exact value and becomes
    // 16,777,216, the same as the amount below it.
    EXPECT_EQ(ResourceToShopCasting::ToResource(HardCurrencyPrice(16'777'217)).Value(), 16'777'216);
    EXPECT_EQ(ResourceToShopCasting::ToResource(HardCurrencyPrice(16'777'216)).Value(), 16'777'216);
    EXPECT_THROW((void)ResourceToShopCasting::ToShopItemPrice(Resource(ResourceType::PlayerEXP, 5)), std::logic_error);
    EXPECT_THROW((void)ResourceToShopCasting::CurrencyKeyToResourceType("experience"), std::logic_error);
    // A consumable without resources gives an empty pack, where the unsupported conversions above
    // throw.
    EXPECT_EQ(ResourceToShopCasting::ToResourcePack(std::make_shared<PremiumConsumable>()).Count(), 0);
}

}  // namespace
}  // namespace Vuroza::Shop
