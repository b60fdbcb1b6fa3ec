#pragma once

#include "engine/content/Enum.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace Engine {
class Component;
template <class T>
class Fields;
}  // namespace Engine

namespace Template::Purchasing::StoreIAP {
class Purchasing_StoreIAP;
}

namespace Template::Purchasing::Yoomoney {
class Purchasing_Yoomoney;
}

namespace Template::Shop::Impl::ShopItemPrices {
class ShopItemPrice_IAP;
}

namespace Vuroza::Shop {

class ShopDataSource;

/// What the start-up needs to build the shop: the two back-ends and the catalogue of each. Set in content on the
/// game manager.
struct ShopInitializationData {
    /// Which back-end a tester forces, whatever the store's currency. Read at start-up.
    enum class AdminForcePurchasing { DontForce = 0, Google = 1, Yoomoney = 2 };
    static constexpr std::string_view AdminForcePurchasingKey = "AdminForcePurchasing";

    static void Describe(Engine::Fields<ShopInitializationData>& fields);

    /// The preference "AdminForcePurchasing"; DontForce when it is not set. Writing saves at once.
    static AdminForcePurchasing AdminPurchasing();
    static void SetAdminPurchasing(AdminForcePurchasing value);

    Engine::Ref<const ShopDataSource> ShopDataSource_Google() const { return _shopDataSource_Google; }
    Engine::Ref<const ShopDataSource> ShopDataSource_Yoomoney() const { return _shopDataSource_Yoomoney; }
    Engine::Ref<Template::Purchasing::StoreIAP::Purchasing_StoreIAP> Purchasing_StoreIAP() const {
        return _purchasing_StoreIAP;
    }
    Engine::Ref<Template::Purchasing::Yoomoney::Purchasing_Yoomoney> Purchasing_Yoomoney() const {
        return _purchasing_Yoomoney;
    }

    Engine::Ref<ShopDataSource> _shopDataSource_Google;
    Engine::Ref<ShopDataSource> _shopDataSource_Yoomoney;  ///< its real-money keys end in ".yoo"
    Engine::Ref<Template::Purchasing::StoreIAP::Purchasing_StoreIAP> _purchasing_StoreIAP;
    Engine::Ref<Template::Purchasing::Yoomoney::Purchasing_Yoomoney> _purchasing_Yoomoney;
};

ENUM_NAMES(ShopInitializationData::AdminForcePurchasing, DontForce, Google, Yoomoney);

namespace ShopInitializationImpl {

/// The kit's own wait ends at once when the kit is off; otherwise online after 5 s once its REST facade exists.
inline constexpr float KitPatienceSec = 5;
/// The store's initialisation keeps running after these, and sets its prices when it ends.
inline constexpr float StoreTimeoutOnlineSec = 15;
inline constexpr float StoreTimeoutOfflineSec = 8;

/// Waits for the services kit, gives the store's billing a bounded time to initialise, and builds the shop with
/// `ShopController::Init`. `runner` hosts the store's initialisation, which may outlive this routine.
Engine::Routine InitializeCorvellKitAndShop(Engine::Ref<Engine::Component> runner, ShopInitializationData shopInitData);

/// Whether the rouble back-end takes the payments: forced by the admin setting, or else when the store's first product
/// is priced in "RUB". Throws when the store lists no product.
bool CheckUseYoomoneyFromStoreIAP(const ShopInitializationData& shopInitData);

/// Starts the rouble back-end once the kit has authorised, and grants a payment that an earlier run left awaited.
Engine::Routine InitializeYoomoney(ShopInitializationData shopInitData);

/// Asks the backend about the awaited payment, grants its product through the shop if it was paid, and only then
/// forgets it. Ends at once when no payment is awaited. `beforePurchase`: a purchase waits for it to end.
Engine::Routine RestoreYoomoneyProduct(Engine::Ref<Template::Purchasing::Yoomoney::Purchasing_Yoomoney> yoomoney,
                                       bool beforePurchase = false);

/// Fills a price from the store, when the shop's own back-end could not.
void SetPriceFromGoogleWhenYoomoneyNotConnected(Template::Purchasing::StoreIAP::Purchasing_StoreIAP& storeIAP,
                                                Template::Shop::Impl::ShopItemPrices::ShopItemPrice_IAP& price);

}  // namespace ShopInitializationImpl

}  // namespace Vuroza::Shop
