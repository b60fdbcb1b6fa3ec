#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/graphics/Sprite.h"
#include "engine/content/Enum.h"
#include "engine/content/Types.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "shop/model/Prices.h"
#include "shop/model/ShopTypes.h"
#include "shop/widgets/ShopViews.h"
#include "toolkit/routines/Runners.h"
#include "toolkit/tasks/Task.h"

namespace Engine {
class Label;
}  // namespace Engine

// Parts from which a game may assemble its shop cards: a card with one price view and consumable views made by view
// providers, price views for a store, an in-game and an ad price, consumable views, and a placeholder card.

namespace Template::Shop::Impl::UI {

namespace Detail {

/// The argument error of a view given data of another type than its own.
[[noreturn]] void ThrowWrongData(const std::type_info& expected, const std::type_info* given);

/// The data as the view's own type; the argument error when it is of another.
template <class TData, class TGiven>
std::shared_ptr<TData> Expect(const std::shared_ptr<TGiven>& data) {
    auto typed = std::dynamic_pointer_cast<TData>(data);
    if (!typed) ThrowWrongData(typeid(TData), data ? &typeid(*data) : nullptr);
    return typed;
}

}  // namespace Detail

/// Gives the picture of a consumable by its key and image id, loaded when asked for.
class ILoadableConsumableSpriteSource {
public:
    virtual ~ILoadableConsumableSpriteSource() = default;
    virtual Tools::Task<Engine::Sprite> GetShopConsumableSprite(const std::string& key, int nominal) = 0;
};

class IUseLoadableSprites {
public:
    virtual ~IUseLoadableSprites() = default;
    virtual void SetSpriteSource(ILoadableConsumableSpriteSource* source) = 0;
};

/// A card that keeps an item's place in a layout, and may show a stand-in while it has no content.
class UIShopItemPlaceholder : public Engine::Component, public IShopItemView {
public:
    enum class ShopItemLayout { Small, Vertical_2in1, Vertical_3in1 };

    static void Describe(Engine::Fields<UIShopItemPlaceholder>& fields);

    Engine::Ref<Engine::RectTransform> GetRectTransform() const override;
    void EnablePlaceholder(bool enable);
    ShopItemLayout LayoutType() const { return _layoutType; }
    const Engine::Ref<Engine::RectTransform>& ContentHolder() const { return _contentHolder; }

private:
    ShopItemLayout _layoutType = ShopItemLayout::Small;
    Engine::Ref<Engine::RectTransform> _placeholder;
    Engine::Ref<Engine::RectTransform> _contentHolder;
};

ENUM_NAMES(UIShopItemPlaceholder::ShopItemLayout, Small, Vertical_2in1, Vertical_3in1);

// Price views

/// Shows a price of any kind; each view accepts only its own kind.
class UIShopItemPrice : public Engine::Component {
public:
    virtual void SetData(const ShopItemPricePtr& data, const ShopItemPtr& shopItemContext) = 0;
};

/// Shows what an item gives; each view accepts only its own kind of consumable.
class UIShopItemConsumable : public Engine::Component {
public:
    virtual void SetData(const ConsumablePtr& data, const ShopItemPtr& shopItemContext) = 0;
};

namespace Detail {

/// A view of `TBase` that accepts data of `TData` only, and shows it in `UpdateViewFromData`.
template <class TBase, class TData, class TGiven>
class TypedView : public TBase {
public:
    void SetData(const std::shared_ptr<TGiven>& data, const ShopItemPtr& shopItemContext) override {
        SetData(Expect<TData>(data), shopItemContext);
    }
    void SetData(std::shared_ptr<TData> data, const ShopItemPtr& shopItemContext) {
        Data = std::move(data);
        ShopItemContext = shopItemContext;
        UpdateViewFromData();
    }

protected:
    virtual void UpdateViewFromData() = 0;

    std::shared_ptr<TData> Data;
    ShopItemPtr ShopItemContext;
};

}  // namespace Detail

/// A price view of one kind of price.
template <class TPrice>
using UIShopItemPriceOf = Detail::TypedView<UIShopItemPrice, TPrice, IShopItemPrice>;

/// A store price: its text comes from the store, through the game's provider.
class UIShopItemPrice_IAP : public UIShopItemPriceOf<ShopItemPrices::IShopItemPrice_IAP> {
public:
    using PriceStringProvider = std::function<Tools::Task<std::string>(const std::string& iapKey)>;

    static void Describe(Engine::Fields<UIShopItemPrice_IAP>& fields);

    void SetPriceStringProvider(PriceStringProvider provider) { _priceStringProvider = std::move(provider); }

protected:
    void OnEnabled() override { UpdateViewFromData(); }
    void UpdateViewFromData() override;

private:
    Engine::Routine UpdatePrice();

    Engine::Ref<Engine::Label> _priceText;
    PriceStringProvider _priceStringProvider;
    Engine::RoutineHandle _priceUpdate;
};

/// A price in silver or gold: its amount and icon come from the game's two functions.
class UIShopItemPrice_InGameCurrency : public UIShopItemPriceOf<ShopItemPrices::IShopItemPrice_InGameResource> {
public:
    using PriceIcon =
        std::function<Engine::Sprite(const std::shared_ptr<ShopItemPrices::IShopItemPrice_InGameResource>&)>;
    using AmountString =
        std::function<std::string(const std::shared_ptr<ShopItemPrices::IShopItemPrice_InGameResource>&)>;

    static void Describe(Engine::Fields<UIShopItemPrice_InGameCurrency>& fields);

    void SetCurrencyIconProvider(PriceIcon provider) { GetPriceIcon = std::move(provider); }
    void SetResourceAmountStringProvider(AmountString provider) { GetResourceAmountString = std::move(provider); }

protected:
    void UpdateViewFromData() override;

    Engine::Ref<Engine::Label> AmountText;
    Engine::Ref<Engine::Image> Icon;
    PriceIcon GetPriceIcon;
    AmountString GetResourceAmountString;
};

/// A price of a rewarded ad: the template shows all there is to show.
class UIShopItemPrice_ViewAds : public UIShopItemPriceOf<ShopItemPrices::ShopItemPrice_ViewAds> {
public:
    static void Describe(Engine::Fields<UIShopItemPrice_ViewAds>& fields) {}

protected:
    void UpdateViewFromData() override {}
};

// Consumable views

/// A consumable view of one kind of consumable.
template <class TConsumable>
using UIShopItemConsumableOf = Detail::TypedView<UIShopItemConsumable, TConsumable, IShopItemConsumable>;

/// A consumable view whose picture is loaded on demand. A view that was off while asked gets its picture when it
/// comes on.
template <class TConsumable>
class UIShopItemConsumable_LoadableSprite : public UIShopItemConsumableOf<TConsumable>, public IUseLoadableSprites {
public:
    void SetSpriteSource(ILoadableConsumableSpriteSource* source) override { SpriteSource = source; }

    void UpdateLoadableImage(const std::string& consumableKey, int imageId) {
        _currentConsumableKey = consumableKey;
        _currentImageId = imageId;
        if (!this->IsActiveAndEnabled()) return;
        Tools::CoroutineStopAndReplace(_updateImage, this->StartRoutine(UpdateImage(consumableKey, imageId)));
    }

protected:
    void OnEnabled() override {
        if (!_currentConsumableKey.empty()) UpdateLoadableImage(_currentConsumableKey, _currentImageId);
    }

    ILoadableConsumableSpriteSource* SpriteSource = nullptr;
    Engine::Ref<Engine::Image> Image;

private:
    Engine::Routine UpdateImage(std::string key, int imageId) {
        if (!SpriteSource) co_return;
        const Engine::Sprite sprite = co_await SpriteSource->GetShopConsumableSprite(key, imageId);
        if (Image) Image->SetSprite(sprite);
    }

    std::string _currentConsumableKey;
    int _currentImageId = 0;
    Engine::RoutineHandle _updateImage;
};

// The card

/// A card of one item: a price view and a consumable view, made by providers that the card does not own and given
/// back to them when the card is set again or destroyed. `TCard` is the concrete card.
template <class TShopItem, class TCard>
class UIShopItem : public Engine::Component, public IShopItemView {
public:
    using PriceViewProvider = IProvideView<ShopItemPricePtr, UIShopItemPrice, ShopItemPtr>;
    using ConsumableViewProvider = IProvideView<ConsumablePtr, UIShopItemConsumable, ShopItemPtr>;

    Engine::Ref<Engine::RectTransform> GetRectTransform() const override {
        return Engine::RectTransform::Of(GetObject());
    }

    /// The providers must outlive the card, or be given back by setting it again.
    Engine::Ref<TCard> Set(std::shared_ptr<TShopItem> item, PriceViewProvider* priceViewProvider,
                           ConsumableViewProvider* consumableViewProvider) {
        ResetProperties();
        DisposeExternalViews();
        UnsubscribeFromItem();
        _priceViewProvider = priceViewProvider;
        _consumableViewProvider = consumableViewProvider;
        _shopItem = std::move(item);
        _currentPriceView = _priceViewProvider->CreateView(_shopItem->Price(), _priceContainer, _shopItem);
        if (_consumableViewProvider) {
            if (_consumablePositions.empty()) throw std::logic_error("A card with consumables needs a place for them");
            _currentConsumableViews.push_back(
                _consumableViewProvider->CreateView(_shopItem->Consumable(), _consumablePositions.front(), _shopItem));
        }
        ApplyProperties();
        SubscribeToItem();
        DisplayItemExceptConsumablesAndProperties();
        auto* card = dynamic_cast<TCard*>(this);
        if (!card) throw std::bad_cast();
        return Engine::Ref<TCard>(card);
    }

    const std::shared_ptr<TShopItem>& ShopItem() const { return _shopItem; }

    Engine::Event<Engine::Ref<TCard>> BuyPressedEvent;

    /// Bound to the card's buy button.
    virtual void OnBuyPressed() {
        if (!BuyPressedEvent.HasSubscribers()) return;
        BuyPressedEvent.Raise(Engine::Ref<TCard>(dynamic_cast<TCard*>(this)));
    }

protected:
    template <class Card>
    static void DescribeCard(Engine::Fields<Card>& fields) {
        fields.Add("consumablePositions", &Card::_consumablePositions).Add("priceContainer", &Card::_priceContainer);
    }

    virtual void ResetProperties() = 0;
    virtual void DisplayItemExceptConsumablesAndProperties() = 0;
    virtual void ApplyProperties() = 0;
    virtual void SubscribeToItem() {}
    virtual void UnsubscribeFromItem() {}

    virtual void DisposeExternalViews() {
        if (_consumableViewProvider) {
            for (const auto& view : _currentConsumableViews) _consumableViewProvider->DisposeView(view);
        }
        _currentConsumableViews.clear();
        if (_priceViewProvider && _currentPriceView) {
            _priceViewProvider->DisposeView(_currentPriceView);
            _currentPriceView = nullptr;
        }
    }

    void OnDestroyed() override {
        DisposeExternalViews();
        UnsubscribeFromItem();
    }

    std::vector<Engine::Ref<Engine::RectTransform>> _consumablePositions;
    Engine::Ref<Engine::RectTransform> _priceContainer;

private:
    std::shared_ptr<TShopItem> _shopItem;
    Engine::Ref<UIShopItemPrice> _currentPriceView;
    PriceViewProvider* _priceViewProvider = nullptr;
    std::vector<Engine::Ref<UIShopItemConsumable>> _currentConsumableViews;
    ConsumableViewProvider* _consumableViewProvider = nullptr;
};

}  // namespace Template::Shop::Impl::UI
