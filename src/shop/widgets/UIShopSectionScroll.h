#pragma once

#include <functional>

#include "engine/core/Curve.h"
#include "engine/core/Geometry.h"
#include "engine/core/OrderedMap.h"
#include "engine/scene/Component.h"
#include "shop/model/Shop.h"
#include "shop/widgets/ShopViews.h"

namespace Engine {
class ScrollView;
}

namespace Template::Shop::Impl::UI {

/// A shop laid out sideways in sections, with separators between them. Asks its adapter for every view, rebuilds
/// everything when the shop's list changes, tells which section is in the middle of the viewport, and scrolls or jumps
/// to a section.
///
/// Layout groups and size fitters below it are on only while a rebuild is pending; between rebuilds the positions stay
/// as they were computed, and the focus is read from a cache of section rectangles.
class UIShopSectionScroll : public Engine::Component {
public:
    using ItemFilter = std::function<bool(const ShopItemPtr&)>;

    static void Describe(Engine::Fields<UIShopSectionScroll>& fields);

    /// Builds the view at once.
    void Set(std::shared_ptr<IShop> shop, IShopSectionScrollAdapter* viewProvider, ItemFilter canShowShopItem);

    bool TryGetFocusedSection(Engine::Ref<IShopSectionView>& section) const;
    /// Without animation; always starts anew.
    void SetScrollToSection(const std::string& sectionKey);
    /// Animated; a request for the section already being scrolled to is ignored.
    void StartScrollToSection(const std::string& sectionKey);
    /// For callers that wait until the section is reached.
    Engine::Routine ScrollToSection(std::string sectionKey);
    void DisposeShopItemView(const ShopItemPtr& item);

    bool SuspendScrollWhileAnimation = false;  ///< while true, a requested scroll waits before it moves
    bool IsRebuildingLayout() const { return _isRebuildingLayout; }
    bool IsScrollingToTarget() const { return static_cast<bool>(_scrollToSection); }
    const Engine::OrderedMap<std::string, Engine::Ref<IShopSectionView>>& SectionViews() const { return _sectionViews; }
    const Engine::OrderedMap<ShopItemPtr, Engine::Ref<IShopItemView>>& ShopItemViews() const { return _shopItemViews; }
    const Engine::Ref<Engine::ScrollView>& ScrollView() const { return _scrollView; }
    const std::shared_ptr<IShop>& Shop() const { return _shop; }
    IShopSectionScrollAdapter* ViewProvider() const { return _viewProvider; }

    /// After every layout pass: twice a rebuild.
    Engine::Event<> UpdatedEvent;
    /// A scroll to a section has arrived there.
    static inline Engine::Static<Engine::Event<std::string>> ScrollToSectionEvent;

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    void OnShopChanged();
    void UpdateSectionsAndView();
    void CreateSection(const std::string& key, const std::vector<ShopItemPtr>& items);
    void StartLayoutRebuild();
    void AfterLayoutRebuild();
    void EnableLayouts(bool enable);
    void UpdateSectionPositionsCache();
    Engine::Routine ScrollToSectionImpl(std::string sectionKey, bool jump);
    void EndScroll();
    void DisposeViews();
    void Unbind();

    Engine::Ref<Engine::ScrollView> _scrollView;
    Engine::Ref<Engine::RectTransform> _sectionsContainer;
    Engine::Ref<Engine::SceneObject> loadingCircle;  ///< shown while no shop is bound
    float _scrollJumpTime = 0.6f;                    ///< s of real time
    Engine::Curve _scrollJumpCurve = Engine::Curve::EaseInOut(0, 0, 1, 1);

    std::shared_ptr<IShop> _shop;
    IShopSectionScrollAdapter* _viewProvider = nullptr;
    ItemFilter _canShowShopItem;
    Engine::Subscription _shopSubscription;
    Engine::OrderedMap<std::string, Engine::Ref<IShopSectionView>> _sectionViews;
    Engine::OrderedMap<ShopItemPtr, Engine::Ref<IShopItemView>> _shopItemViews;
    std::vector<Engine::Ref<Engine::SceneObject>> _separators;
    /// In units of the content's size, in section order; each section owns half of each separator beside it.
    std::vector<std::pair<Engine::Ref<IShopSectionView>, Engine::Rect>> _sectionPositions01Cache;
    bool _isRebuildingLayout = false;
    Engine::RoutineHandle _scrollToSection;
    std::string _scrollTargetSection;
};

/// Switches off the item views that lie outside the viewport.
class UIShopSectionScroll_Culling : public Engine::Component {
public:
    static void Describe(Engine::Fields<UIShopSectionScroll_Culling>& fields);

    bool IsCoolingDown() const;

protected:
    void OnStarted() override;
    void OnEnabled() override;

private:
    void OnScrollChanged();
    void UpdateCulling();

    Engine::Ref<UIShopSectionScroll> _shopScroll;
    float _updatePeriod = 0.1f;  ///< s of game time between passes while the player drags
    float _lastUpdateTime = -1e9f;
};

}  // namespace Template::Shop::Impl::UI
