/*
 * Runs the purchase scenario against fakes and checks which result type it ends with and which
 * items it buys on the way. One Wallet is shared by reference: ScriptedAdapter works out
 * shortfalls from it, and Transactions adds to it what a bought item holds, so buying a pack
 * changes the adapter's next answer. A test sets the wallet and the adapter's scripts, puts items
 * in the shop, and calls Run with the outcome it expects. It then reads what the two fakes
 * recorded.
 */
#include <gtest/gtest.h>

#include <deque>

#include "shop/model/PurchaseScenario.h"
#include "support/World.h"

namespace Template::Shop::Impl {
namespace {

using namespace PurchaseScenarioResults;
using namespace ShopItemPrices;
using Adapter = IPurchaseScenarioAdapter;

// Silver and Gold differ only in their base. The adapter tells them apart by dynamic_cast and
// reads the amount to work out what is lacking.
struct Silver : IShopItemPrice_SoftCurrency {
    explicit Silver(int amount) : amount(amount) {}
    int amount;
};
struct Gold : IShopItemPrice_HardCurrency {
    explicit Gold(int amount) : amount(amount) {}
    int amount;
};

/// An item of a price that, when bought, adds silver and gold to the wallet.
class Item final : public Template::Shop::ShopItem, public IShopItemWithProperties {
public:
    Item(std::string key, ShopItemPricePtr price, int silver = 0, int gold = 0)
        : ShopItem(nullptr), silver(silver), gold(gold), _key(std::move(key)), _price(std::move(price)) {}

    std::string Key() const override { return _key; }
    ShopItemPricePtr Price() const override { return _price; }
    ConsumablePtr Consumable() const override { return nullptr; }
    std::vector<ViewPropertyPtr> ViewProperties() const override { return {}; }

    int silver;
    int gold;

private:
    std::string _key;
    ShopItemPricePtr _price;
};

// Prices are not subtracted here: a bought item only adds its own silver and gold. The balances in
// the tests therefore grow by what the packs hold and do not fall by what they cost.
struct Wallet {
    int silver = 0;
    int gold = 0;
};

/// Pays from the wallet and records what it was asked, with the arguments.
class Transactions final : public IShopTransactionImpl {
public:
    explicit Transactions(Wallet& wallet) : _wallet(wallet) {}

    Tools::Task<TransactionResultPtr> PerformTransaction(const ShopItemPtr& item,
                                                         const PurchaseArgumentsPtr& arguments) override {
        // The request is recorded before its outcome is decided, so a declined purchase is in the
        // list as well. The tests count on this to see that a failing gold pack was tried.
        bought.push_back(item->Key());
        withArguments.push_back(arguments != nullptr);
        const bool fails = item->Key() == failing;
        // The cast is by reference, so an item of another class throws std::bad_cast instead of
        // passing as one that holds nothing.
        const auto& paid = dynamic_cast<const Item&>(*item);
        // The wallet is filled before the task is handed back, so the scenario's next currency
        // check already sees the new balance.
        if (!fails) {
            _wallet.silver += paid.silver;
            _wallet.gold += paid.gold;
        }
        const auto properties = std::dynamic_pointer_cast<IShopItemWithProperties>(item);
        return Tools::Task<TransactionResultPtr>::CreateFakeTask(
            fails ? std::make_shared<TransactionResults::TransactionResult>(properties, "declined")
                  : std::make_shared<TransactionResults::TransactionResult>(properties));
    }
    void RestoreProduct(const ShopItemPtr&) override {}

    std::vector<std::string> bought;
    std::vector<bool> withArguments;
    std::string failing;

private:
    Wallet& _wallet;
};

/// Answers from scripts, and counts the questions.
class ScriptedAdapter final : public Adapter {
public:
    explicit ScriptedAdapter(Wallet& wallet) : _wallet(wallet) {}

    Tools::Task<CheckEnoughInGameCurrencyResult> CheckHasEnoughInGameResources(
        std::shared_ptr<IShopItemPrice_InGameResource> price, PurchaseArgumentsPtr) override {
        // The shortfall is the price minus the balance, not below zero: 500 silver against 300
        // lacks 200, and against 600 lacks 0. A price that is neither Silver nor Gold lacks
        // nothing.
        float lacking = 0;
        if (const auto* silver = dynamic_cast<const Silver*>(price.get()))
            lacking = std::max(0, silver->amount - _wallet.silver);
        if (const auto* gold = dynamic_cast<const Gold*>(price.get()))
            lacking = std::max(0, gold->amount - _wallet.gold);
        return Tools::Task<CheckEnoughInGameCurrencyResult>::CreateFakeTask({lacking});
    }
    Tools::Task<CheckPurchaseAllowedResult> CheckPurchaseAllowed(std::shared_ptr<IShopItemWithProperties>,
                                                                 PurchaseArgumentsPtr) override {
        return Tools::Task<CheckPurchaseAllowedResult>::CreateFakeTask({refusal.empty(), refusal});
    }
    // The script is also the switch. Each suggestion uses up one entry, so once the last is gone
    // conversion counts as unsupported.
    bool IsCurrencyConversionSupported() const override { return !conversions.empty(); }
    Tools::Task<ConversionPtr> SuggestCurrencyConversion(ShopItemPtr, std::shared_ptr<IShopItemPrice_SoftCurrency>,
                                                         PurchaseArgumentsPtr,
                                                         CheckEnoughInGameCurrencyResult shortfall) override {
        // Both silver suggestions write to this one list, in the order of the calls, so an empty
        // list shows that neither was asked.
        shortfallsSeen.push_back(shortfall.NotEnoughAmount);
        // The entry is the conversion's full price in gold, and the wallet's gold is taken off it:
        // 50 against an empty wallet misses 50, against 100 misses 0. There must be an entry left,
        // as front() on an empty deque is undefined.
        const float goldMissing = std::max(0, conversions.front() - _wallet.gold);
        conversions.pop_front();
        return Tools::Task<ConversionPtr>::CreateFakeTask(std::make_shared<SuggestInGameCurrencyConversionResult>(
            true, std::vector<ShopItemPricePtr>{}, shortfall.NotEnoughAmount, goldMissing));
    }
    bool IsBuySoftCurrencySupported() const override { return buySilverSupported; }
    Tools::Task<SuggestBuyInGameCurrencyResult> SuggestBuySoftCurrency(
        ShopItemPtr, PurchaseArgumentsPtr, CheckEnoughInGameCurrencyResult shortfall) override {
        shortfallsSeen.push_back(shortfall.NotEnoughAmount);
        ShopItemPtr offer = silverOffers.empty() ? nullptr : silverOffers.front();
        if (!silverOffers.empty()) silverOffers.pop_front();
        return Tools::Task<SuggestBuyInGameCurrencyResult>::CreateFakeTask({offer != nullptr, offer});
    }
    std::optional<Tools::Task<SuggestBuyHardCurrencyResult>> SuggestBuyHardCurrency(ShopItemPtr, PurchaseArgumentsPtr,
                                                                                    float) override {
        ++goldOffersAsked;
        // Having no offer at all is told by an empty optional, not by a task with a negative
        // answer. The scenario then ends as lacking hard currency.
        if (!goldOffer) return std::nullopt;
        return Tools::Task<SuggestBuyHardCurrencyResult>::CreateFakeTask({true, goldOffer});
    }

    std::string refusal;
    bool buySilverSupported = false;
    std::deque<ShopItemPtr> silverOffers;
    std::deque<int> conversions;  ///< the gold each conversion would cost
    ShopItemPtr goldOffer;
    std::vector<float> shortfallsSeen;
    int goldOffersAsked = 0;

private:
    Wallet& _wallet;
};

class PurchaseScenarioTest : public testing::Test {
protected:
    std::shared_ptr<Item> Add(std::string key, ShopItemPricePtr price, int silver = 0, int gold = 0) {
        auto item = std::make_shared<Item>(std::move(key), std::move(price), silver, gold);
        // The item joins the shop's list as well as being returned. Later steps in a test fetch
        // the last one added with List().back().
        shop->Items().Add(item);
        return item;
    }

    // Result is the outcome the test expects. Any other outcome, or a scenario still unfinished at
    // the limit, ends the test.
    template <class Result>
    std::shared_ptr<const Result> Run(const ShopItemPtr& item) {
        auto task = PurchaseScenario::RunPurchaseScenario(adapter, shop, item);
        world.Start(task.Execute());
        EXPECT_TRUE(world.RunUntil([&] { return task.IsFinished(); }, 5));
        auto result = task.IsFinished() ? std::dynamic_pointer_cast<const Result>(task.Result()) : nullptr;
        // It throws because callers use the result at once, and gtest's ASSERT macros cannot be
        // used in a function that returns a value.
        if (!result) throw std::runtime_error("The scenario ended otherwise");
        return result;
    }

    Testing::World world;
    // Declared before the transactions and the adapter, which both keep a reference to it, so it
    // is built before them and destroyed after them.
    Wallet wallet;
    std::shared_ptr<Transactions> transactions = std::make_shared<Transactions>(wallet);
    std::shared_ptr<Template::Shop::Shop> shop =
        std::make_shared<Template::Shop::Shop>(world.Make<Engine::Component>("Shop"), transactions);
    std::shared_ptr<ScriptedAdapter> adapter = std::make_shared<ScriptedAdapter>(wallet);
};

TEST_F(PurchaseScenarioTest, ARefusalCarriesItsReasonAndLooksAtNoPrice) {
    adapter->refusal = "Come back tomorrow";
    // The item is free, so a scenario that went on to its price could have bought it. The empty
    // purchase list shows that it stopped at the refusal.
    const auto result = Run<PurchaseNotAllowed>(Add("daily", std::make_shared<ShopItemPrice_Free>()));
    EXPECT_EQ(result->CheckResult.Error, "Come back tomorrow");
    EXPECT_TRUE(transactions->bought.empty());
}

TEST_F(PurchaseScenarioTest, EnoughGoldBuysTheItemInOneTransaction) {
    // Exactly the price, the boundary case: 150 against 150 lacks 0.
    wallet.gold = 150;
    const auto result = Run<UsedHardCurrencyOnly>(Add("gun", std::make_shared<Gold>(150)));
    EXPECT_TRUE(result->TransactionResult->IsSuccessful());
    EXPECT_EQ(transactions->bought, std::vector<std::string>{"gun"});
}

TEST_F(PurchaseScenarioTest, LackingGoldBuysTheChosenPackInsteadOfTheItemEvenWhenItsPaymentFails) {
    adapter->goldOffer = Add("gold pack", std::make_shared<ShopItemPrice_IAP>("gold pack"));
    transactions->failing = "gold pack";
    const auto result = Run<AdditionalHardCurrencyPurchase>(Add("gun", std::make_shared<Gold>(150)));
    EXPECT_FALSE(result->AdditionalHardTransactionResult->IsSuccessful());
    EXPECT_EQ(transactions->bought, std::vector<std::string>{"gold pack"});

    adapter->goldOffer = nullptr;
    // The last item added is the gun. With the offer withdrawn the scenario ends without a
    // purchase, so the list still holds just the earlier attempt at the pack.
    Run<NotEnoughHardCurrency>(shop->ShopItems().List().back());
    EXPECT_EQ(transactions->bought.size(), 1u);
}

TEST_F(PurchaseScenarioTest, LackingSilverWithNeitherConversionNorPacksEndsAtOnce) {
    Run<NotEnoughSoftCurrency>(Add("upgrade", std::make_shared<Silver>(500)));
    EXPECT_TRUE(adapter->shortfallsSeen.empty());
}

TEST_F(PurchaseScenarioTest, SilverPacksAreOfferedForTheFirstShortfallUntilEnoughThenTheItemIsBought) {
    wallet.gold = 1000;
    adapter->buySilverSupported = true;
    const auto pack = Add("silver pack", std::make_shared<Gold>(10), 300);
    adapter->silverOffers = {pack, pack};
    // The first pack brings 300 silver, which still lacks 200, and the second brings 600, which is
    // enough. Both suggestions are nevertheless given the first shortfall of 500, as the list
    // below shows.
    const auto result = Run<UsedSoftCurrencyOnly>(Add("upgrade", std::make_shared<Silver>(500)));
    EXPECT_TRUE(result->TransactionResult->IsSuccessful());
    EXPECT_EQ(adapter->shortfallsSeen, (std::vector<float>{500, 500}));
    EXPECT_EQ(transactions->bought, (std::vector<std::string>{"silver pack", "silver pack", "upgrade"}));
}

TEST_F(PurchaseScenarioTest, AnAcceptedConversionIsOfferedAgainAfterBuyingGoldAndTravelsWithThePurchase) {
    // One entry for each time the conversion is suggested. At first 50 gold are missing and the
    // pack with 100 gold is bought; the second time nothing is missing and the conversion goes
    // ahead. The pack is bought without arguments, the upgrade with them.
    adapter->conversions = {50, 50};
    adapter->goldOffer = Add("gold pack", std::make_shared<ShopItemPrice_IAP>("gold pack"), 0, 100);
    const auto result = Run<UsedHardCurrencyForConversion>(Add("upgrade", std::make_shared<Silver>(500)));
    EXPECT_EQ(transactions->bought, (std::vector<std::string>{"gold pack", "upgrade"}));
    EXPECT_EQ(transactions->withArguments, (std::vector<bool>{false, true}));
    EXPECT_EQ(result->ConversionResult->NotEnoughForConversionAmount, 0);

    // A declined gold purchase ends it.
    adapter->conversions = {500};
    transactions->failing = "gold pack";
    Run<NotEnoughHardCurrencyForConversion>(shop->ShopItems().List().back());
}

TEST_F(PurchaseScenarioTest, AnItemWithoutPropertiesIsRefusedBeforeAnyTask) {
    class Bare final : public Template::Shop::ShopItem {
    public:
        Bare() : ShopItem(nullptr) {}
        std::string Key() const override { return "bare"; }
    };
    // Bare has a key but does not implement IShopItemWithProperties. The call itself throws, so
    // there is no task to run here.
    EXPECT_THROW((void)PurchaseScenario::RunPurchaseScenario(adapter, shop, std::make_shared<Bare>()),
                 std::logic_error);
}

}  // namespace
}  // namespace Template::Shop::Impl
