/*
 * Gives the shop's code its card templates and button sprites through getters over private fields.
 * View models that choose a button's colour hold it only as an IShopPriceSpriteProvider and so see
 * just the two sprites. The getters create nothing and check nothing: a caller gets whatever the
 * field holds.
 */
#pragma once

#include "engine/canvas/graphics/Sprite.h"
#include "engine/scene/Component.h"
#include "shop/screens/UIShopItemView.h"

namespace Vuroza::Shop::UI {

/// The shop screen's card templates, one for each kind and layout of item, and the two buy-button sprites.
class ShopCollection : public Engine::Component, public IShopPriceSpriteProvider {
public:
    // As a static member it can reach the private fields below, which have no setter here.
    static void Describe(Engine::Fields<ShopCollection>& fields);

    Engine::Sprite BlueFreeButton() const override { return _blueFreeButton; }
    Engine::Sprite GreenBuyButton() const override { return _greenBuyButton; }

    // The template getters return references to the fields, so a caller that may outlive this
    // component must copy the Ref.
    const Engine::Ref<UIShopItemView>& GoldSmallTemplate() const { return _goldSmallTemplate; }
    const Engine::Ref<UIShopItemView>& GoldTallTemplate() const { return _goldTallTemplate; }
    const Engine::Ref<UIShopItemView>& SilverSmallTemplate() const { return _silverSmallTemplate; }
    const Engine::Ref<UIShopItemView>& SilverTallTemplate() const { return _silverTallTemplate; }
    const Engine::Ref<UIShopItemView>& ResourceSmallTemplate() const { return _resourceSmallTemplate; }
    const Engine::Ref<UIShopItemView>& ResourceTallTemplate() const { return _resourceTallTemplate; }
    // The view models of promotion cards (NoAds, StarterPack, ResourcePromo) cast their view to
    // UIShopItemView_Promo on construction and throw std::bad_cast for another kind. The type here
    // does not show that.
    const Engine::Ref<UIShopItemView>& PromoResources() const { return _promoResourcesTemplate; }
    const Engine::Ref<UIShopItemView>& NoAdsTemplate() const { return _noAdsTemplate; }
    const Engine::Ref<UIShopItemView>& StarterPackTemplate() const { return _starterPackTemplate; }
    const Engine::Ref<UIShopItemView>& UnlimitedResourceTemplate() const { return _unlimitedResourceTemplate; }
    const Engine::Ref<UIShopItemView>& DailyGoldTemplate() const { return _dailyGoldTemplate; }
    const Engine::Ref<UIShopItemView>& DailySilverTemplate() const { return _dailySilverTemplate; }
    // The narrower type rules out a template that ShopItemViewModel_PremiumCannon would reject,
    // since it casts its view to UIShopItemView_Cannon.
    const Engine::Ref<UIShopItemView_Cannon>& PremiumCannonTemplate() const { return _premiumCannonTemplate; }
    const Engine::Ref<UIShopItemView_Premium>& PremiumTemplate() const { return _premiumTemplate; }

private:
    Engine::Sprite _blueFreeButton;
    Engine::Sprite _greenBuyButton;
    Engine::Ref<UIShopItemView> _goldSmallTemplate;
    Engine::Ref<UIShopItemView> _goldTallTemplate;
    Engine::Ref<UIShopItemView> _silverSmallTemplate;
    Engine::Ref<UIShopItemView> _silverTallTemplate;
    Engine::Ref<UIShopItemView> _resourceSmallTemplate;
    Engine::Ref<UIShopItemView> _resourceTallTemplate;
    Engine::Ref<UIShopItemView> _promoResourcesTemplate;
    Engine::Ref<UIShopItemView> _noAdsTemplate;
    Engine::Ref<UIShopItemView> _starterPackTemplate;
    Engine::Ref<UIShopItemView> _unlimitedResourceTemplate;
    Engine::Ref<UIShopItemView> _dailyGoldTemplate;
    Engine::Ref<UIShopItemView> _dailySilverTemplate;
    Engine::Ref<UIShopItemView_Cannon> _premiumCannonTemplate;
    Engine::Ref<UIShopItemView_Premium> _premiumTemplate;
};

}  // namespace Vuroza::Shop::UI
