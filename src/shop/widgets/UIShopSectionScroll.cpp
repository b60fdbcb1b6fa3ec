/*
 * Builds a scroll of shop sections from an item list and rebuilds all of it whenever the list
 * changes. Items are grouped by key, the groups sorted, and views made through the adapter's
 * providers, which also take them back. Layout components stay on just long enough to measure the
 * new views; then section positions are cached, the layouts go off and `UpdatedEvent` is raised.
 * The cache tells which section is in focus, so that a rebuild can return to it. The culling
 * component listens to the same event and to scroll movement, and switches off cards outside the
 * visible area.
 */
#include "shop/widgets/UIShopSectionScroll.h"

#include <algorithm>

#include "engine/canvas/RectTransform.h"
#include "engine/canvas/controls/ScrollView.h"
#include "engine/canvas/layout/LayoutGroup.h"
#include "engine/content/Fields.h"
#include "engine/core/Time.h"
#include "toolkit/canvas/ScrollViewExtensions.h"
#include "toolkit/extensions/Extensions.h"
#include "toolkit/routines/Runners.h"

using namespace Engine;
namespace Scroll = Template::Tools::ScrollViewExtensions;
namespace Ext = Template::Tools::Extensions;

namespace Template::Shop::Impl::UI {

REGISTER_TYPE(UIShopSectionScroll, Component);
REGISTER_TYPE(UIShopSectionScroll_Culling, Component);

namespace {

constexpr float RebuildDelay = 0.5f;          ///< s of game time to the first pass
constexpr float RebuildDelayUnscaled = 3.0f;  ///< s of real time to the second, in case the game is paused

// Either component may be absent, and a null rectangle is skipped.
void EnableLayoutOf(const Ref<RectTransform>& rect, bool enable) {
    if (!rect) return;
    if (const auto fitter = rect->GetObject()->Get<ContentSizeFitter>()) fitter->SetEnabled(enable);
    if (const auto group = rect->GetObject()->Get<LayoutGroup>()) group->SetEnabled(enable);
}

}  // namespace

void UIShopSectionScroll::Describe(Fields<UIShopSectionScroll>& fields) {
    fields.Required("scrollView", &UIShopSectionScroll::_scrollView)
        .Required("sectionsContainer", &UIShopSectionScroll::_sectionsContainer)
        .Add("loadingCircle", &UIShopSectionScroll::loadingCircle)
        .Add("scrollJumpTime", &UIShopSectionScroll::_scrollJumpTime)
        .Add("scrollJumpCurve", &UIShopSectionScroll::_scrollJumpCurve);
}

void UIShopSectionScroll::Set(std::shared_ptr<IShop> shop, IShopSectionScrollAdapter* viewProvider,
                              ItemFilter canShowShopItem) {
    // Comes before the new values are stored, because old views must go back to the provider that
    // made them and the subscription belongs to the old shop. It also empties the position cache,
    // so a newly set shop does not return to the section focused before.
    Unbind();
    _shop = std::move(shop);
    // Kept as a plain pointer and used again when views are given back, so the adapter must live
    // until the next `Set` or the end of this component.
    _viewProvider = viewProvider;
    _canShowShopItem = std::move(canShowShopItem);
    _shopSubscription = _shop->ShopItems().ListChangedEvent.Subscribe(this, &UIShopSectionScroll::OnShopChanged);
    UpdateSectionsAndView();
}

void UIShopSectionScroll::OnShopChanged() { UpdateSectionsAndView(); }

void UIShopSectionScroll::UpdateSectionsAndView() {
    Ref<IShopSectionView> focused;
    // Read before `DisposeViews`, which clears the positions this depends on. The key is kept
    // rather than the view, since the view is about to be given back.
    const std::string focusedKey = TryGetFocusedSection(focused) ? focused->Key() : std::string();
    DisposeViews();
    if (loadingCircle) loadingCircle->SetActive(false);

    OrderedMap<std::string, std::vector<ShopItemPtr>> groups;
    for (const ShopItemPtr& item : _shop->ShopItems()) {
        const std::string key = _viewProvider->GroupShopItemBySection(item);
        if (auto* group = groups.TryGet(key)) {
            group->push_back(item);
        } else {
            groups.insert_or_assign(key, std::vector<ShopItemPtr>{item});
        }
    }
    std::vector<std::pair<std::string, std::vector<ShopItemPtr>>> ordered(groups.begin(), groups.end());
    // Stable, so groups of equal order keep their sequence from the map: a, b, c with orders 2, 1,
    // 1 become b, c, a.
    std::ranges::stable_sort(ordered, {},
                             [this](const auto& group) { return _viewProvider->SectionOrder(group.first); });

    for (const auto& [key, items] : ordered) CreateSection(key, items);

    // An earlier pass may have left the content's layouts off, and the new views cannot be
    // arranged without them.
    EnableLayouts(true);
    StartLayoutRebuild();
    // If the section is gone after the change, the scroll routine finds no view for the key and
    // simply ends.
    if (!focusedKey.empty()) SetScrollToSection(focusedKey);
}

void UIShopSectionScroll::CreateSection(const std::string& key, const std::vector<ShopItemPtr>& items) {
    SectionSeparatorViewProvider* separators = _viewProvider->SectionSeparatorProvider();
    // A separator goes before each section but the first, so separator i stands between sections i
    // and i + 1. `UpdateSectionPositionsCache` counts on this numbering.
    if (!_sectionViews.empty() && separators) _separators.push_back(separators->CreateView(_sectionsContainer));
    const Ref<IShopSectionView> section = _viewProvider->GetSectionViewProvider().CreateView(key, _sectionsContainer);
    _sectionViews.insert_or_assign(key, section);
    for (const ShopItemPtr& item : items) {
        // The section already exists here, so one whose items are all filtered out still stands,
        // empty. Without a filter, every item that is not null is shown.
        if (!item || (_canShowShopItem && !_canShowShopItem(item))) continue;
        _shopItemViews.insert_or_assign(
            item, _viewProvider->GetShopItemViewProvider().CreateView(item, section->ContentHolder()));
    }
    Ext::UpdateLayout(Ref<Component>(this), section->GetRectTransform());
}

void UIShopSectionScroll::StartLayoutRebuild() {
    // Nothing is started while the component is off; `OnEnabled` calls this again.
    if (!IsActiveAndEnabled()) return;
    // Tells scrolling to rebuild the layout before it moves, and culling to leave the cards alone,
    // until the first pass is done.
    _isRebuildingLayout = true;
    StartRoutine(Ext::ExecuteAfterDelay(RebuildDelay, [self = Ref(this)] {
        if (self) self->AfterLayoutRebuild();
    }));
    StartRoutine(Ext::ExecuteAfterDelay(
        RebuildDelayUnscaled,
        [self = Ref(this)] {
            if (self) self->AfterLayoutRebuild();
        },
        true));
}

// Runs twice for one start. The first pass normally measures and clears the flag; the second then
// refreshes the positions and raises the event again. If game time stands still, the real-time
// pass does the measuring.
void UIShopSectionScroll::AfterLayoutRebuild() {
    // Only while the layouts are on: later, culled cards would be left out of the sizes.
    if (_isRebuildingLayout) Layout::RebuildNow(_scrollView->Content());
    UpdateSectionPositionsCache();
    // Must come before the event: its culling subscriber switches cards off, and a working layout
    // group would close the gaps and move the remaining cards.
    EnableLayouts(false);
    _isRebuildingLayout = false;
    UpdatedEvent.Raise();
}

void UIShopSectionScroll::EnableLayouts(bool enable) {
    EnableLayoutOf(_scrollView->Content(), enable);
    for (const auto& [key, section] : _sectionViews) {
        if (!section) continue;
        EnableLayoutOf(section->GetRectTransform(), enable);
        // A section may lay its cards out in a holder of its own.
        if (section->ContentHolder() != section->GetRectTransform()) EnableLayoutOf(section->ContentHolder(), enable);
    }
}

// Stores section rectangles as fractions of the content, each widened by half of the separators
// beside it, so that a viewport centre over a separator still falls in a section. With content
// 2000 wide and separators of 40, the share is 0.02: a section from 0.3 to 0.5 between two
// separators is stored as 0.29 to 0.51.
void UIShopSectionScroll::UpdateSectionPositionsCache() {
    _sectionPositions01Cache.clear();
    const float contentWidth = _scrollView->Content()->Size().x;
    const int separators = static_cast<int>(_separators.size());
    const auto separatorShare = [&](int index) {
        // The outer sides of the first and last sections have no separator and add nothing; the
        // width check also avoids a division by zero.
        if (index < 0 || index >= separators || contentWidth <= 0 || !_separators[index]) return 0.0f;
        return RectTransform::Of(_separators[index])->Size().x / contentWidth;
    };
    int index = 0;
    for (const auto& [key, section] : _sectionViews) {
        const Rect rect = Scroll::GetRect01RelativeToContent(_scrollView, section->GetRectTransform());
        const float left = separatorShare(index - 1);
        const float right = separatorShare(index);
        _sectionPositions01Cache.emplace_back(
            section, Rect{rect.x - left / 2, rect.y, rect.width + left / 2 + right / 2, rect.height});
        index++;
    }
}

bool UIShopSectionScroll::TryGetFocusedSection(Ref<IShopSectionView>& section) const {
    section = nullptr;
    // Until the first layout pass has filled the cache, no section counts as focused.
    if (_sectionPositions01Cache.empty()) return false;
    const Vector2 centre = Scroll::GetRect01RelativeToContent(_scrollView, _scrollView->Viewport()).Center();
    for (const auto& [view, rect] : _sectionPositions01Cache) {
        if (rect.Contains(centre)) {
            section = view;
            return true;
        }
    }
    return false;
}

void UIShopSectionScroll::SetScrollToSection(const std::string& sectionKey) {
    _scrollTargetSection.clear();
    Tools::CoroutineExtensions::CoroutineStopAndReplace(_scrollToSection,
                                                        StartRoutine(ScrollToSectionImpl(sectionKey, true)));
}

void UIShopSectionScroll::StartScrollToSection(const std::string& sectionKey) {
    // A scroll to this section is already under way and goes on undisturbed. An empty key also
    // ends here when no scroll has a target.
    if (sectionKey == _scrollTargetSection) return;
    Tools::CoroutineExtensions::CoroutineStopAndReplace(_scrollToSection,
                                                        StartRoutine(ScrollToSectionImpl(sectionKey, false)));
}

Routine UIShopSectionScroll::ScrollToSection(std::string sectionKey) {
    if (sectionKey == _scrollTargetSection) {
        // The handle is copied because `EndScroll` clears the member while this waits. It is empty
        // when the scroll runs inside another caller's routine, and then this call returns at
        // once.
        const RoutineHandle running = _scrollToSection;
        if (running) co_await running;
        co_return;
    }
    std::exchange(_scrollToSection, {}).Stop();
    co_await ScrollToSectionImpl(sectionKey, false);
}

Routine UIShopSectionScroll::ScrollToSectionImpl(std::string sectionKey, bool jump) {
    // Keeps the scroll view from working against the movement. `EndScroll` turns it on again, or
    // `DisposeViews` when the scroll is stopped midway.
    _scrollView->SetEnabled(false);
    _scrollTargetSection = sectionKey;
    co_await While([this] { return SuspendScrollWhileAnimation; });
    co_await NextFrame;
    // Looked up after the waits, since the views may have been remade meanwhile. An unknown key
    // ends the scroll without raising the event.
    const Ref<IShopSectionView>* section = _sectionViews.TryGet(sectionKey);
    if (!section || !*section) {
        EndScroll();
        co_return;
    }
    const Ref<RectTransform> target = (*section)->GetRectTransform();
    // Views made in the frame before may not be measured yet.
    if (_isRebuildingLayout) Layout::RebuildNow(_scrollView->Content());
    if (jump) {
        Scroll::JumpToElement(_scrollView, target);
    } else {
        co_await Scroll::MoveToElement(_scrollView, target, _scrollJumpTime, _scrollJumpCurve);
    }
    // Comes before the event, so that a subscriber can start another scroll; done afterwards, it
    // would wipe the target and handle of the new one.
    EndScroll();
    ScrollToSectionEvent->Raise(sectionKey);
}

void UIShopSectionScroll::EndScroll() {
    _scrollTargetSection.clear();
    _scrollView->SetEnabled(true);
    _scrollToSection = {};
}

void UIShopSectionScroll::DisposeViews() {
    // A stopped routine does not reach `EndScroll`, so its target is cleared and the scroll view
    // turned on here.
    std::exchange(_scrollToSection, {}).Stop();
    _scrollTargetSection.clear();
    if (_scrollView) _scrollView->SetEnabled(true);
    if (!_viewProvider) return;
    // Cards go back before the sections whose holders contain them. Each collection is emptied
    // before its views are handed over, so calls made during disposal do not find views already
    // given back.
    for (const auto& [item, view] : std::exchange(_shopItemViews, {})) {
        _viewProvider->GetShopItemViewProvider().DisposeView(view);
    }
    for (const auto& [key, section] : std::exchange(_sectionViews, {})) {
        _viewProvider->GetSectionViewProvider().DisposeView(section);
    }
    SectionSeparatorViewProvider* separators = _viewProvider->SectionSeparatorProvider();
    for (const auto& separator : std::exchange(_separators, {})) {
        if (separators) separators->DisposeView(separator);
    }
    _sectionPositions01Cache.clear();
}

// Gives back a single card and ignores an item without one. Layouts and cached positions are not
// refreshed.
void UIShopSectionScroll::DisposeShopItemView(const ShopItemPtr& item) {
    const auto entry = _shopItemViews.find(item);
    if (entry == _shopItemViews.end()) return;
    const Ref<IShopItemView> view = entry->second;
    _shopItemViews.erase(entry);
    _viewProvider->GetShopItemViewProvider().DisposeView(view);
}

void UIShopSectionScroll::OnEnabled() {
    // The circle stands in until a shop is set; `UpdateSectionsAndView` switches it off.
    if (loadingCircle && !_shop) loadingCircle->SetActive(true);
    StartLayoutRebuild();
}

void UIShopSectionScroll::OnDisabled() {
    _scrollTargetSection.clear();
    _scrollToSection = {};
    if (_scrollView) _scrollView->SetEnabled(true);
    _isRebuildingLayout = false;
}

void UIShopSectionScroll::OnDestroyed() { Unbind(); }

void UIShopSectionScroll::Unbind() {
    // Goes first, as it needs the provider that is cleared below.
    DisposeViews();
    if (_shop) _shop->ShopItems().ListChangedEvent.Unsubscribe(_shopSubscription);
    _shop = nullptr;
    _viewProvider = nullptr;
}

void UIShopSectionScroll_Culling::Describe(Fields<UIShopSectionScroll_Culling>& fields) {
    fields.Required("shopScroll", &UIShopSectionScroll_Culling::_shopScroll)
        .Add("updatePeriod", &UIShopSectionScroll_Culling::_updatePeriod);
}

bool UIShopSectionScroll_Culling::IsCoolingDown() const { return Time::Now() - _lastUpdateTime < _updatePeriod; }

void UIShopSectionScroll_Culling::OnStarted() {
    _shopScroll->ScrollView()->OnValueChanged.Subscribe(this, &UIShopSectionScroll_Culling::OnScrollChanged);
    // This call skips the cooldown, so new cards are culled as soon as their layout is settled.
    _shopScroll->UpdatedEvent.Subscribe(this, &UIShopSectionScroll_Culling::UpdateCulling);
}

void UIShopSectionScroll_Culling::OnEnabled() {
    // Cards hidden by earlier culling are shown again, until the next pass decides anew.
    for (const auto& [item, view] : _shopScroll->ShopItemViews()) {
        if (view) view->GetRectTransform()->GetObject()->SetActive(true);
    }
}

void UIShopSectionScroll_Culling::OnScrollChanged() {
    // Cards have to stay on while they are measured, or they would be missing from the sizes.
    if (_shopScroll->IsRebuildingLayout()) return;
    // With a period of 0.1, after a pass at 1.00 s a change at 1.05 is skipped and one at 1.12 is
    // handled. A scroll to a target ignores the period, so that cards appear in time along the
    // way.
    if (IsCoolingDown() && !_shopScroll->IsScrollingToTarget()) return;
    _lastUpdateTime = Time::Now();
    UpdateCulling();
}

void UIShopSectionScroll_Culling::UpdateCulling() {
    for (const auto& [item, view] : _shopScroll->ShopItemViews()) {
        if (!view) continue;
        const Ref<RectTransform> rect = view->GetRectTransform();
        // Hidden cards are tested too, which is how they come back on. Their places hold because
        // the layouts are off by now.
        rect->GetObject()->SetActive(Scroll::IsElementVisible(_shopScroll->ScrollView(), rect));
    }
}

}  // namespace Template::Shop::Impl::UI
