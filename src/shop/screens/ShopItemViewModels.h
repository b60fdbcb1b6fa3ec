#pragma once

#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "shop/items/IShopItem_Cannon.h"
#include "shop/screens/UIShopItemView.h"

// A card of the shop screen is a view and a view model of its item's kind, which fills the view from the item and keeps
// it up to date. The screen makes one view model per card with `MakeViewModel`, and disposes it with the card.

namespace Vuroza::Shop::UI {

class IShopItemViewModel : public virtual Engine::Receiver {
public:
    virtual std::shared_ptr<IShopItem_Cannon> Model() const = 0;
    virtual Engine::Ref<UIShopItemView> View() const = 0;
    /// After it, the view model reacts to nothing; harmless twice.
    virtual void Dispose() = 0;

    Engine::Event<std::shared_ptr<IShopItemViewModel>> BuyPressedEvent;
};
using ViewModelPtr = std::shared_ptr<IShopItemViewModel>;

/// The behaviour common to every card; each kind replaces some of its steps.
template <class TShopItem>
class ShopItemViewModel : public IShopItemViewModel {
public:
    std::shared_ptr<IShopItem_Cannon> Model() const override { return _model; }
    Engine::Ref<UIShopItemView> View() const override { return _view; }
    void Dispose() override;

    /// The second step of construction: subscribes to the language and fills the card.
    virtual void Bind();

protected:
    ShopItemViewModel(std::shared_ptr<TShopItem> model, Engine::Ref<UIShopItemView> view)
        : _model(std::move(model)), _view(std::move(view)) {}

    virtual void Initialize();
    virtual void UpdateHeader() = 0;
    virtual void UpdateImage() = 0;
    virtual void UpdateSticker();
    virtual void UpdateButton();
    virtual void UpdateBadge();
    virtual void UpdateProfitableFlag();
    virtual void UpdatePopularFlag();
    virtual void Subscribe();
    virtual void Unsubscribe();
    virtual void LocOnChangeLanguage();

    void SubscribeToView();
    void UnsubscribeFromView();
    std::string PriceText() const;

    std::shared_ptr<TShopItem> _model;
    Engine::Ref<UIShopItemView> _view;

private:
    void OnBuyPressed();
    void OnPriceChanged();
    void OnViewDestroyed();

    std::shared_ptr<Template::Shop::Impl::ShopItemPrices::IShopItemPrice_IAP> _subscribedToPrice;
    bool _disposed = false;
};

class ShopItemViewModel_Gold final : public ShopItemViewModel<IShopItem_Gold> {
public:
    ShopItemViewModel_Gold(std::shared_ptr<IShopItem_Gold> model, Engine::Ref<UIShopItemView> view)
        : ShopItemViewModel(std::move(model), std::move(view)) {}

private:
    void UpdateHeader() override;
    void UpdateImage() override;
    void UpdateBadge() override;
    void Subscribe() override;
    void Unsubscribe() override;
};

class ShopItemViewModel_Silver final : public ShopItemViewModel<IShopItem_Silver> {
public:
    ShopItemViewModel_Silver(std::shared_ptr<IShopItem_Silver> model, Engine::Ref<UIShopItemView> view)
        : ShopItemViewModel(std::move(model), std::move(view)) {}

private:
    void UpdateHeader() override;
    void UpdateImage() override;
    void Subscribe() override;
    void Unsubscribe() override;
};

class ShopItemViewModel_Resource final : public ShopItemViewModel<IShopItem_Resource> {
public:
    ShopItemViewModel_Resource(std::shared_ptr<IShopItem_Resource> model, Engine::Ref<UIShopItemView> view,
                               Engine::Ref<IShopPriceSpriteProvider> sprites)
        : ShopItemViewModel(std::move(model), std::move(view)), _sprites(std::move(sprites)) {}

private:
    void UpdateHeader() override;
    void UpdateImage() override;
    void UpdateButton() override;
    void UpdateBadge() override;

    Engine::Ref<IShopPriceSpriteProvider> _sprites;
};

/// Daily gold or silver: free, then for ads, then a countdown to the next day in place of the button.
template <class TShopItem>
class ShopItemViewModel_Daily : public ShopItemViewModel<TShopItem> {
public:
    ShopItemViewModel_Daily(std::shared_ptr<TShopItem> model, Engine::Ref<UIShopItemView> view,
                            Engine::Ref<IShopPriceSpriteProvider> sprites)
        : ShopItemViewModel<TShopItem>(std::move(model), std::move(view)), _sprites(std::move(sprites)) {}

private:
    void Initialize() override;
    void UpdateHeader() override;
    void UpdateImage() override {}
    void UpdateButton() override;
    void Subscribe() override;
    void Unsubscribe() override;
    void OnStatusChanged();
    void UpdateTimer();
    void UpdateForAdsCounter();
    Engine::Routine UpdateTimerCoroutine();

    Engine::Ref<IShopPriceSpriteProvider> _sprites;
    Engine::RoutineHandle _timer;
};
using ShopItemViewModel_DailyGold = ShopItemViewModel_Daily<IShopItem_DailyGold>;
using ShopItemViewModel_DailySilver = ShopItemViewModel_Daily<IShopItem_DailySilver>;

class ShopItemViewModel_NoAds final : public ShopItemViewModel<IShopItem_NoAds> {
public:
    /// The card must be a promotion card.
    ShopItemViewModel_NoAds(std::shared_ptr<IShopItem_NoAds> model, Engine::Ref<UIShopItemView> view);

private:
    void Initialize() override;
    void UpdateHeader() override {}
    void UpdateImage() override {}
    void UpdateButton() override;
    void Subscribe() override;
    void Unsubscribe() override;
};

class ShopItemViewModel_StarterPack final : public ShopItemViewModel<IShopItem_StarterPack> {
public:
    /// The card must be a promotion card.
    ShopItemViewModel_StarterPack(std::shared_ptr<IShopItem_StarterPack> model, Engine::Ref<UIShopItemView> view);

private:
    void Initialize() override;
    void UpdateHeader() override;
    void UpdateImage() override {}
    void UpdateSticker() override {}
    void UpdateButton() override;
    void Subscribe() override;
    void Unsubscribe() override;
    void OnPurchasedStatusChanged();
};

class ShopItemViewModel_UnlimitedResource final : public ShopItemViewModel<IShopItem_UnlimitedResource> {
public:
    ShopItemViewModel_UnlimitedResource(std::shared_ptr<IShopItem_UnlimitedResource> model,
                                        Engine::Ref<UIShopItemView> view)
        : ShopItemViewModel(std::move(model), std::move(view)) {}

    void Bind() override;

private:
    void UpdateHeader() override;
    void LocOnChangeLanguage() override;
    void UpdateTopDescription();
    void UpdateImage() override {}
};

class ShopItemViewModel_PremiumCannon final : public ShopItemViewModel<IShopItem_PremiumCannon> {
public:
    /// The card must be a gun card.
    ShopItemViewModel_PremiumCannon(std::shared_ptr<IShopItem_PremiumCannon> model, Engine::Ref<UIShopItemView> view);

    void Bind() override;

private:
    void UpdateHeader() override;
    void UpdateImage() override;
    void UpdateButton() override;
    void UpdateSticker() override;

    Engine::Ref<UIShopItemView_Cannon> _cannonView;
};

/// The subscription's card shows what its template shows; its own button opens the subscription screen.
class ShopItemViewModel_Premium final : public ShopItemViewModel<IShopItem_Premium> {
public:
    ShopItemViewModel_Premium(std::shared_ptr<IShopItem_Premium> model, Engine::Ref<UIShopItemView> view)
        : ShopItemViewModel(std::move(model), std::move(view)) {}

private:
    void UpdateHeader() override {}
    void UpdateImage() override {}
    void UpdateButton() override {}
};

/// A resource at a promotion's price, on a promotion card.
class ShopItemViewModel_ResourcePromo final : public ShopItemViewModel<IShopItem_ResourcePromo> {
public:
    /// The card must be a promotion card.
    ShopItemViewModel_ResourcePromo(std::shared_ptr<IShopItem_ResourcePromo> model, Engine::Ref<UIShopItemView> view,
                                    Engine::Ref<IShopPriceSpriteProvider> sprites);

private:
    void Initialize() override;
    void UpdateHeader() override;
    void UpdateImage() override;
    void UpdateButton() override;
    void UpdateSticker() override {}
    void UpdateBadge() override {}
    void UpdateProfitableFlag() override {}
    void UpdatePopularFlag() override {}

    Engine::Ref<IShopPriceSpriteProvider> _sprites;
};

/// Constructs and binds a view model.
template <class ViewModel, class... Args>
std::shared_ptr<ViewModel> MakeViewModel(Args&&... args) {
    auto viewModel = std::make_shared<ViewModel>(std::forward<Args>(args)...);
    viewModel->Bind();
    return viewModel;
}

}  // namespace Vuroza::Shop::UI
