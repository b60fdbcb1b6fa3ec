#pragma once

#include <memory>
#include <vector>

#include "shop/items/ShopItemRecords.h"
#include "shop/screens/ShopCollection.h"
#include "shop/screens/ShopItemViewModels.h"
#include "shop/screens/UIPurchaseReward.h"
#include "shop/widgets/ShopViews.h"
#include "ui/elements/UIElementAnimated.h"

namespace Engine {
class Label;
}

namespace Template::Shop::Impl::UI {
class UIShopSectionScroll;
class UIShopSection;
}  // namespace Template::Shop::Impl::UI

namespace Vuroza::Shop {
class PurchaseScenarioAdapter_Cannon;
}

namespace Vuroza::Shop::UI {

class UIShopBottomPanel;

/// The game's shop: every item of the shop in sections side by side, a button for each section below, and a card of
/// the item's kind for each item. A card's buy button runs the shop's purchase scenario and shows its outcome.
///
/// It is the adapter of its sectioned scroll, and makes the sections, separators and cards itself.
/// The amount of its resource that flies for a span of unlimited use.
inline constexpr int64_t UnlimitedFlightAmount = 20;

class UIShop_Cannon : public GameCore::UIElementAnimated,
                      public Template::Shop::Impl::UI::IShopSectionScrollAdapter,
                      public Template::Shop::Impl::UI::SectionViewProvider,
                      public Template::Shop::Impl::UI::ShopItemViewProvider,
                      public Template::Shop::Impl::UI::SectionSeparatorViewProvider {
public:
    using ShopItemPtr = Template::Shop::ShopItemPtr;
    using RectRef = Engine::Ref<Engine::RectTransform>;

    static void Describe(Engine::Fields<UIShop_Cannon>& fields);

    /// Binds the screen once; the callers check `IsSet`. Whether the payment service is the alternative one does not
    /// change the screen.
    void Set(std::shared_ptr<Template::Shop::IShop> shop,
             std::shared_ptr<PurchaseScenarioAdapter_Cannon> purchaseAdapter, bool showYoomoneyWarning);
    bool IsSet() const { return _isSet; }

    /// Jumps to the section, without animation.
    void GoToResource(ShopSectionKeys sectionKey);
    /// Opens the shop at the section, unless it is open already.
    static void OpenAt(ShopSectionKeys sectionKey);

    /// Buys the item as the player goes through it and shows the outcome above `origin`, if there is one.
    Engine::Routine DisplayShopPurchaseResult(std::shared_ptr<IShopItem_Cannon> shopItem, RectRef origin);

    const std::vector<ViewModelPtr>& ViewModels() const { return _viewModels; }

    // The scroll's adapter
    std::string GroupShopItemBySection(const ShopItemPtr& item) override;
    int SectionOrder(const std::string& sectionKey) override;
    Template::Shop::Impl::UI::SectionViewProvider& GetSectionViewProvider() override { return *this; }
    Template::Shop::Impl::UI::ShopItemViewProvider& GetShopItemViewProvider() override { return *this; }
    Template::Shop::Impl::UI::SectionSeparatorViewProvider* SectionSeparatorProvider() override { return this; }
    static bool CanShowItemInShop(const ShopItemPtr& item);

    Engine::Ref<Template::Shop::Impl::UI::IShopSectionView> CreateView(const std::string& sectionKey,
                                                                       const RectRef& root) override;
    void DisposeView(const Engine::Ref<Template::Shop::Impl::UI::IShopSectionView>& view) override;
    Engine::Ref<Template::Shop::Impl::UI::IShopItemView> CreateView(const ShopItemPtr& item,
                                                                    const RectRef& root) override;
    void DisposeView(const Engine::Ref<Template::Shop::Impl::UI::IShopItemView>& view) override;
    Engine::Ref<Engine::SceneObject> CreateView(const RectRef& root) override;
    void DisposeView(const Engine::Ref<Engine::SceneObject>& view) override;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void OnShopItemBuyPressed(ViewModelPtr viewModel);
    ViewModelPtr InstantiateViewAndLinkViewModel(const ShopItemPtr& item, const RectRef& root);
    Engine::Ref<Template::Shop::Impl::UI::UIShopSection> SelectSectionTemplate(const std::string& sectionKey) const;
    class PurchaseMark;

    bool IsPurchaseInProgress(const std::shared_ptr<IShopItem_Cannon>& item) const;
    Engine::Routine StartShowFlyResources(std::shared_ptr<IShopItem_Cannon> shopItem, RectRef origin);
    Engine::Routine ShowPurchaseRewardScreen(PurchaseRewardScreen::UIPurchaseReward::SerializedShopItem snapshot);
    void ShowBubble(const RectRef& origin, const std::string& text, std::optional<float> timeout = std::nullopt);

    Engine::Ref<Template::Shop::Impl::UI::UIShopSectionScroll> _sectionScroll;
    Engine::Ref<UIShopBottomPanel> _bottomPanel;
    Engine::Ref<Engine::Label> _yoomoneyWarning;
    Engine::Ref<Template::Shop::Impl::UI::UIShopSection> _gridSectionTemplate;
    Engine::Ref<Template::Shop::Impl::UI::UIShopSection> _lineSectionTemplate;
    Engine::Ref<Engine::SceneObject> _sectionSeparatorTemplate;
    Engine::Ref<ShopCollection> _shopCollection;

    std::shared_ptr<Template::Shop::IShop> _shop;
    std::shared_ptr<PurchaseScenarioAdapter_Cannon> _purchaseAdapter;
    std::vector<ViewModelPtr> _viewModels;
    std::vector<std::shared_ptr<IShopItem_Cannon>> _purchasesInProgress;  ///< one purchase of an item at a time
    bool _isSet = false;
};

}  // namespace Vuroza::Shop::UI
