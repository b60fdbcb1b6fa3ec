#pragma once

#include <functional>
#include <vector>

#include "engine/canvas/graphics/Sprite.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "game/economy/ResourcePack.h"
#include "shop/widgets/ShopViews.h"

namespace Engine {
class Image;
class Label;
}  // namespace Engine

namespace GameCore {
class CannonData;
class CounterLabel;
class SpriteSwitcher;
class StateSwitcher;
class UIResourceReward;
class UIVariableImage;
}  // namespace GameCore

namespace Template::Shop::Impl::UI {
class UIShopTimer;
}

namespace Vuroza::Shop::UI {

/// The two looks of the buy button: blue for an offer paid with an ad, green for every other.
class IShopPriceSpriteProvider : public virtual Engine::Receiver {
public:
    virtual Engine::Sprite BlueFreeButton() const = 0;
    virtual Engine::Sprite GreenBuyButton() const = 0;
};

/// The round label on a card: a word and a value over an orange or blue disc.
class UISticker : public Engine::Component {
public:
    enum class State { Orange, Blue };

    static void Describe(Engine::Fields<UISticker>& fields);

    void Set(const std::string& text, const std::string& valueText, State state);

private:
    Engine::Ref<Engine::Label> _stickerText;
    Engine::Ref<Engine::Label> _stickerValueText;
    Engine::Ref<GameCore::SpriteSwitcher> _spriteSwitcher;
};

/// A card of the shop screen. Its view model fills it; every part but the buy button may be left out of a template.
class UIShopItemView : public Engine::Component, public Template::Shop::Impl::UI::IShopItemView {
public:
    static void Describe(Engine::Fields<UIShopItemView>& fields);

    Engine::Ref<Engine::RectTransform> GetRectTransform() const override;

    void SetHeader(const std::string& text);
    void SetImage(const Engine::Sprite& sprite);
    /// Switched off, the button gives way to the grey label, which then shows the text.
    void SetButton(bool enable, const std::string& text, const std::optional<Engine::Sprite>& sprite = std::nullopt);
    void SetSticker(const std::string& text, const std::string& valueText, UISticker::State state);
    void HideSticker();
    /// An empty text hides the panel.
    void SetTopDescriptionText(const std::string& text);
    void SetBottomRewardText(const std::string& text);
    void SetBadge(bool enable, bool isWarningElseDigits);
    void SetPopularFlag(bool enable);
    void SetProfitFlag(bool enable);
    void SetGoldForAdsCounter(int current, int max);
    void HideGoldForAdsCounter();
    void SetTimer(Engine::Ref<Template::Tools::ITimer> timer, std::function<std::string(float)> format);
    void SetTimer(std::function<std::string()> remainingTimeTextFunc);

    /// Bound to the buy button.
    void OnButtonPressed();

    /// Where flying resources start: the buy button.
    Engine::Ref<Engine::RectTransform> FlyResourcesOrigin() const;

    Engine::Event<> ButtonPressedEvent;
    Engine::Event<Engine::Ref<UIShopItemView>> DestroyedEvent;

protected:
    void OnDestroyed() override;

private:
    Engine::Ref<Engine::Label> _headerText;
    Engine::Ref<Engine::Image> _contentImage;
    Engine::Ref<UISticker> _uiSticker;
    Engine::Ref<GameCore::CounterLabel> _badge;
    Engine::Ref<Engine::SceneObject> _popularFlag;
    Engine::Ref<Engine::SceneObject> _profitableFlag;
    Engine::Ref<Engine::SceneObject> _topDescriptionPanel;
    Engine::Ref<Engine::Label> _topDescriptionPanelText;
    Engine::Ref<Engine::SceneObject> _bottomRewardPanel;
    Engine::Ref<Engine::Label> _bottomRewardPanelText;
    Engine::Ref<Engine::SceneObject> blackout;  ///< shown while the button is off
    Engine::Ref<Engine::Label> _grayButtonText;
    Engine::Ref<Engine::Image> _buyButton;
    Engine::Ref<Engine::Label> _buyButtonText;
    Engine::Ref<Template::Shop::Impl::UI::UIShopTimer> _uiShopTimer;
    Engine::Ref<Engine::SceneObject> _goldForAdsCounter;
    Engine::Ref<Engine::Label> _goldForAdsCounterText;
};

/// An offer card with a row of rewards, a benefit and pictures that come in variants.
class UIShopItemView_Promo : public UIShopItemView {
public:
    static void Describe(Engine::Fields<UIShopItemView_Promo>& fields);

    void SetVariant(int index);
    virtual void SetReward(const GameCore::ResourcePack& pack);
    void SetBenefit(int value);
    void SetKey(const std::string& key);

private:
    Engine::Ref<GameCore::UIResourceReward> resourcesReward;
    Engine::Ref<Engine::Label> benefitText;
    Engine::Ref<GameCore::StateSwitcher> stateSwitcher;
    std::vector<Engine::Ref<GameCore::UIVariableImage>> variableImages;
};

/// The no-ads card names its gold bonus in a sentence instead of a row.
class UIShopItemView_NoAds : public UIShopItemView_Promo {
public:
    static void Describe(Engine::Fields<UIShopItemView_NoAds>& fields);

    void SetReward(const GameCore::ResourcePack& pack) override;

private:
    Engine::Ref<Engine::Label> goldText;
};

/// A premium gun on offer, with its discount.
class UIShopItemView_Cannon : public UIShopItemView {
public:
    static void Describe(Engine::Fields<UIShopItemView_Cannon>& fields);

    void SetCannonHeader(const GameCore::CannonData& cannonData);
    void SetDiscountFlag(bool enable, const std::string& text);
    void SetButtonBuyDiscountText(bool enable, const std::string& text);

private:
    Engine::Ref<Engine::Label> _buyButtonDiscountText;
    Engine::Ref<Engine::SceneObject> _discountFlag;
    Engine::Ref<Engine::Label> _discountFlagText;
    Engine::Ref<Engine::Label> cannonNameText;
};

/// The subscription's card, whose button opens the subscription screen.
class UIShopItemView_Premium : public UIShopItemView {
public:
    static void Describe(Engine::Fields<UIShopItemView_Premium>& fields);

    void OnPremiumBuyPressed();
};

}  // namespace Vuroza::Shop::UI
