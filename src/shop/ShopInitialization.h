#pragma once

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

namespace Template::Shop::Impl::ShopItemPrices {
class ShopItemPrice_IAP;
}

namespace Vuroza::Shop {

class ShopDataSource;

/// What the start-up needs to build the shop: the catalogue and the store's back-end. Set in content on the game
/// manager.
struct ShopInitializationData {
    static void Describe(Engine::Fields<ShopInitializationData>& fields);

    Engine::Ref<const ShopDataSource> ShopDataSource_Google() const { return _shopDataSource_Google; }
    Engine::Ref<Template::Purchasing::StoreIAP::Purchasing_StoreIAP> Purchasing_StoreIAP() const {
        return _purchasing_StoreIAP;
    }

    Engine::Ref<ShopDataSource> _shopDataSource_Google;
    Engine::Ref<Template::Purchasing::StoreIAP::Purchasing_StoreIAP> _purchasing_StoreIAP;
};

namespace ShopInitializationImpl {

/// The kit's own wait ends at once when the kit is off; otherwise online after 5 s once its REST facade exists.
inline constexpr float KitPatienceSec = 5;
/// The store's initialisation keeps running after these, and sets its prices when it ends.
inline constexpr float StoreTimeoutOnlineSec = 15;
inline constexpr float StoreTimeoutOfflineSec = 8;

/// Waits for the services kit, gives the store's billing a bounded time to initialise, and builds the shop with
/// `ShopController::Init`. `runner` hosts the store's initialisation, which may outlive this routine.
Engine::Routine InitializeCorvellKitAndShop(Engine::Ref<Engine::Component> runner, ShopInitializationData shopInitData);

/// Fills a price from the store, when the shop's own back-end could not.
void SetPriceFromGoogleWhenYoomoneyNotConnected(Template::Purchasing::StoreIAP::Purchasing_StoreIAP& storeIAP,
                                                Template::Shop::Impl::ShopItemPrices::ShopItemPrice_IAP& price);

}  // namespace ShopInitializationImpl

}  // namespace Vuroza::Shop
