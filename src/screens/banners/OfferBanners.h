#pragma once

#include <functional>
#include <memory>

#include "engine/core/DateTime.h"
#include "screens/banners/UIBanner.h"

namespace Engine {
class Image;
class Label;
}  // namespace Engine

namespace Template::Shop::Impl {
class IShopItemPrice;
}
namespace Template::Shop::Impl::ShopItemPrices {
class IShopItemPrice_IAP;
}  // namespace Template::Shop::Impl::ShopItemPrices

namespace Vuroza::Shop {
class IShopItem_NoAds;
class IShopItem_ResourcePromo;
class IShopItem_StarterPack;
}  // namespace Vuroza::Shop

namespace GameCore {

class CannonData;
class UICommonButton;
class StateSwitcher;
class UIResourceReward;

/// A premium gun at a discount, with the promotion's count-down.
class UICannonOfferBanner : public UIBanner {
public:
    static void Describe(Engine::Fields<UICannonOfferBanner>& fields);

    /// `oldHardCurrencyPrice` 0 shows no crossed-out price. A store price is followed until the banner hides.
    void Set(const CannonData& cannonData, int64_t oldHardCurrencyPrice,
             std::shared_ptr<Template::Shop::Impl::IShopItemPrice> price, float discount,
             std::function<Engine::TimeSpan()> timeFunction);

    void Show() override;
    void Hide() override;

protected:
    void OnStarted() override;

private:
    void OnPriceChanged(Template::Shop::Impl::ShopItemPrices::IShopItemPrice_IAP* price);
    void StopFollowingPrice();
    Engine::Routine CountDown();

    Engine::Ref<Engine::Label> cannonText;
    Engine::Ref<Engine::Image> cannonIcon;
    Engine::Ref<Engine::Label> discountText;
    Engine::Ref<Engine::Label> bonusText;
    Engine::Ref<Engine::Label> priceText;
    Engine::Ref<Engine::Label> buttonDiscountText;
    Engine::Ref<Engine::Label> timerText;
    Engine::Ref<UICommonButton> buyButton;
    std::function<Engine::TimeSpan()> timeFunc;
    std::shared_ptr<Template::Shop::Impl::ShopItemPrices::IShopItemPrice_IAP> iapPrice;
    Engine::RoutineHandle _countDown;
};

/// Ads off for good, with a gold bonus.
class UINoADSBanner : public UIBanner {
public:
    static void Describe(Engine::Fields<UINoADSBanner>& fields);

    void Set(const Vuroza::Shop::IShopItem_NoAds& noADS);

protected:
    void OnStarted() override;
    /// Restarts the count of interstitials, which brings the banner back every sixth.
    void OnEnabled() override;

private:
    Engine::Ref<Engine::Label> rewardText;
    Engine::Ref<Engine::Label> priceText;
    Engine::Ref<UICommonButton> buyButton;
};

/// Experience at a discount, for the time of a promotion.
class UIResourcePromoBanner : public UIBanner {
public:
    static void Describe(Engine::Fields<UIResourcePromoBanner>& fields);

    void Set(const Vuroza::Shop::IShopItem_ResourcePromo& data);

private:
    Engine::Ref<Engine::Label> experienceRewardText;
    Engine::Ref<Engine::Label> priceText;
    Engine::Ref<Engine::Label> titleText;
    Engine::Ref<Engine::Label> benefitText;
    Engine::Ref<StateSwitcher> stateSwitcher;
};

/// The current starter pack: its picture, what it holds and how much more that is than the shop's rate.
class UIStarterPackBanner : public UIBanner {
public:
    static void Describe(Engine::Fields<UIStarterPackBanner>& fields);

    void Set(const Vuroza::Shop::IShopItem_StarterPack& starterPack);

protected:
    void OnStarted() override;

private:
    void SetReward(const Vuroza::Shop::IShopItem_StarterPack& starterPack);

    Engine::Ref<Engine::Image> _itemImage;
    Engine::Ref<Engine::Label> _priceText;
    Engine::Ref<Engine::Label> _headerText;
    Engine::Ref<Engine::Label> _valueText;
    Engine::Ref<UICommonButton> buyButton;
    Engine::Ref<UIResourceReward> resourceReward;
};

}  // namespace GameCore
