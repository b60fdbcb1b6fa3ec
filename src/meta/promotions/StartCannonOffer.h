#pragma once

#include <functional>
#include <memory>

#include "engine/core/Receiver.h"
#include "engine/routine/Routine.h"
#include "ui/elements/UIElement.h"
#include "ui/elements/UIState.h"

namespace Engine {
class Button;
class Image;
class Label;
}  // namespace Engine

namespace Template::Shop::Impl::ShopItemPrices {
class IShopItemPrice_IAP;
}  // namespace Template::Shop::Impl::ShopItemPrices

namespace Vuroza::Shop {
class IShopItem_Cannon;
class ShopController;
}  // namespace Vuroza::Shop

namespace GameCore {

class CannonCollection;
class CannonData;
class CannonsConfig;
class CannonsPremiumModifiersConfig;
class CannonsPromoConditionsConfig;
class Player;
class UICommonButton;

/// The window of the one-time start offer: the gun, its discount, its silver bonus and the store price.
class UIStartCannonOffer : public UIElement {
public:
    static void Describe(Engine::Fields<UIStartCannonOffer>& fields);

    void Initialize(const CannonData& cannon, std::shared_ptr<Vuroza::Shop::IShopItem_Cannon> shopItem, int silverBonus,
                    int discount, std::function<void()> onBuyClick, std::function<void()> onCloseClick);
    /// The offline price until the store's is known; then the store's, and twice it crossed out if it is a number,
    /// following it while the window is open.
    Engine::Routine TrySetCannonPrice(std::shared_ptr<Vuroza::Shop::IShopItem_Cannon> shopItem);
    /// A hint above the buy button: why a press on it bought nothing.
    void ShowBubble(std::string text);

protected:
    void OnStarted() override;

private:
    void OnClose();
    void ShowStorePrice(Template::Shop::Impl::ShopItemPrices::IShopItemPrice_IAP* price);

    Engine::Ref<Engine::Label> cannonText;
    Engine::Ref<Engine::Image> _cannonIcon;
    Engine::Ref<Engine::Label> _discountText;
    Engine::Ref<Engine::Label> _bonusText;
    Engine::Ref<Engine::Label> _priceText;
    Engine::Ref<Engine::Label> _buttonDiscountText;
    Engine::Ref<Engine::Button> _closeButton;
    Engine::Ref<UICommonButton> buyButton;
    std::function<void()> _onCloseClick;
};

/// Once in a player's life, from Main 5 on: artillery gun 2 for a store price. A store that already holds the purchase
/// hands the gun over without the offer. The lobby runs it while it enters; it takes its turn after a window that
/// opened by itself, and counts as shown only once it has opened.
class StartCannonOfferController : public Engine::Receiver {
public:
    static constexpr int OfferedCannonID = 2;

    Engine::Routine Initialize(std::function<void()> onChoseCannon);

private:
    void InjectDependencies();
    Engine::Routine InitializeStartCannonOffer();
    Engine::Ref<UIStartCannonOffer> InitializeView(std::shared_ptr<Vuroza::Shop::IShopItem_Cannon> item);
    void HandleRestorePurchase();
    /// `closeOffer` closes the offer's window first.
    void SetChosenCannon(int cannonId, bool closeOffer);
    void OnBuySpecialCannon(std::shared_ptr<Vuroza::Shop::IShopItem_Cannon> item);
    Engine::Routine Purchase(std::shared_ptr<Vuroza::Shop::IShopItem_Cannon> item);
    void CloseOffer();

    Engine::Ref<Vuroza::Shop::ShopController> _shopController;
    Player* _player = nullptr;
    Engine::Ref<CannonsConfig> _cannonsConfig;
    Engine::Ref<CannonCollection> _cannonCollection;
    Engine::Ref<CannonsPremiumModifiersConfig> _cannonsPremiumModifiersConfig;
    Engine::Ref<CannonsPromoConditionsConfig> _cannonsPromoConditionsConfig;
    std::function<void()> _onChoseCannon;
    UIStatePtr _offerState;
    bool _isPurchasing = false;
    int minLevelForShowUnlock = 5;
};

}  // namespace GameCore
