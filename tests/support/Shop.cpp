/*
 * Starts the shop on top of the running rules and lets a test buy items and read the player's
 * resources. Start-up and purchases are routines of the engine, so each is started and then frames
 * are run until it reports its end or the time is up. The shop comes after the rules, in the
 * fixture's constructor as well as in a restart.
 */
#include "support/Shop.h"

#include <gtest/gtest.h>

#include "game/profile/Player.h"
#include "shop/ShopInitialization.h"
#include "shop/items/ShopItemRecords.h"
#include "shop/purchases/ShopTransactionImpl_Cannon.h"
#include "shop/purchasing/StoreIAP.h"
#include "shop/purchasing/yoomoney/Purchasing_Yoomoney.h"

namespace Testing {

using namespace Vuroza::Shop;

bool StartShop(World& world, float realSeconds) {
    const auto shop = world.Place("{use: managers/shop}");
    ShopInitializationData data;
    data._shopDataSource_Google = Engine::Resources::Load<ShopDataSource>("shop/ShopDataSource_Google");
    data._purchasing_StoreIAP = shop->Get<Template::Purchasing::StoreIAP::Purchasing_StoreIAP>();
    data._shopDataSource_Yoomoney = Engine::Resources::Load<ShopDataSource>("shop/ShopDataSource_Yoomoney");
    data._purchasing_Yoomoney = shop->GetInChildren<Template::Purchasing::Yoomoney::Purchasing_Yoomoney>();
    bool ended = false;
    // The lambda captures nothing and gets all it needs as parameters: the closure dies with this
    // statement, while the coroutine keeps its parameters for as long as it runs.
    world.Start([](Engine::Ref<Engine::Component> runner, ShopInitializationData data, bool* ended) -> Engine::Routine {
        co_await ShopInitializationImpl::InitializeCorvellKitAndShop(runner, data);
        *ended = true;
    }(shop->Get<ShopController>(), data, &ended));
    return world.RunUntil([&] { return ended; }, realSeconds);
}

void PlaceScreensAndAds(World& world) {
    world.Place("{use: managers/ui}");
    world.Place("{use: managers/audio}");
    // Placed last, because its fields name other objects by path: /UI, /ProgressionController and
    // /Shop have to be in the world, so the rules and the shop are started before this.
    world.Place(R"({name: Game, children: [{use: managers/ads}],
        GameManager: {coverLayer: /UI/CoverLayer, progressionController: /ProgressionController, adsManager: Ads,
                      shopInitData: {shopDataSource_Google: shop/ShopDataSource_Google, purchasing_StoreIAP: /Shop,
                                     shopDataSource_Yoomoney: shop/ShopDataSource_Yoomoney,
                                     purchasing_Yoomoney: /Shop/PurchasingYoomoney}}})");
    world.RunFrames();
}

ShopTest::ShopTest() { EXPECT_TRUE(StartShop(world)); }

void ShopTest::RestartShop(double secondsLater) {
    Restart(secondsLater);
    EXPECT_TRUE(StartShop(world));
}

void ShopTest::Production() { Controller().SetTestMode(ShopTransactionImpl_Cannon::PurchasingTestMode::Disabled); }

// Searches the items by key. An unknown key marks the test as failed but does not stop it, and the
// caller gets null.
Template::Shop::ShopItemPtr ShopTest::Item(const std::string& key) {
    for (const auto& item : TheShop().ShopItems()) {
        if (item->Key() == key) return item;
    }
    ADD_FAILURE() << "The shop has no " << key;
    return nullptr;
}

Template::Shop::TransactionResultPtr ShopTest::Buy(const std::string& key) {
    auto task = TheShop().StartTransaction(Item(key), nullptr);
    world.Start(task.Execute());
    EXPECT_TRUE(world.RunUntil([&] { return task.IsFinished(); }, 10)) << key;
    // The result is read only from a finished task; one that takes longer than the limit of 10
    // fails the test and gives null.
    return task.IsFinished() ? task.Result() : nullptr;
}

int64_t ShopTest::Wallet(GameCore::ResourceType type) { return GameCore::Player::Resources().Amount(type); }

}  // namespace Testing
