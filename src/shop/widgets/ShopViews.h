#pragma once

#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "shop/model/ShopTypes.h"

namespace Engine {
class RectTransform;
class SceneObject;
}  // namespace Engine

namespace Template::Tools {
class ITimer;
}

// What the shop's sectioned scroll asks of the game that shows it: views of sections, items and separators, and the
// order of the sections.

namespace Template::Shop::Impl::UI {

/// The card of one item.
class IShopItemView : public virtual Engine::Receiver {
public:
    virtual Engine::Ref<Engine::RectTransform> GetRectTransform() const = 0;
};

/// One section: a key, and the rectangle that receives its item views.
class IShopSectionView : public virtual Engine::Receiver {
public:
    virtual const std::string& Key() const = 0;
    virtual Engine::Ref<Engine::RectTransform> GetRectTransform() const = 0;
    virtual Engine::Ref<Engine::RectTransform> ContentHolder() const = 0;
};

/// Makes views under a root and takes them back. What making and taking back do is the provider's business. A
/// provider may be given a context beside the model, such as the item whose price a view shows.
template <class TModel, class TView, class... TContext>
class IProvideView {
public:
    virtual ~IProvideView() = default;
    virtual Engine::Ref<TView> CreateView(const TModel& model, const Engine::Ref<Engine::RectTransform>& root,
                                          const TContext&... context) = 0;
    virtual void DisposeView(const Engine::Ref<TView>& view) = 0;
};

/// The same for views that need no model.
template <class TView>
class IProvideViewWithoutModel {
public:
    virtual ~IProvideViewWithoutModel() = default;
    virtual Engine::Ref<TView> CreateView(const Engine::Ref<Engine::RectTransform>& root) = 0;
    virtual void DisposeView(const Engine::Ref<TView>& view) = 0;
};

using SectionViewProvider = IProvideView<std::string, IShopSectionView>;
using ShopItemViewProvider = IProvideView<ShopItemPtr, IShopItemView>;
using SectionSeparatorViewProvider = IProvideViewWithoutModel<Engine::SceneObject>;

/// The game's side of the sectioned scroll.
class IShopSectionScrollAdapter {
public:
    virtual ~IShopSectionScrollAdapter() = default;
    virtual std::string GroupShopItemBySection(const ShopItemPtr& item) = 0;
    virtual SectionViewProvider& GetSectionViewProvider() = 0;
    virtual ShopItemViewProvider& GetShopItemViewProvider() = 0;
    /// None when sections stand without separators.
    virtual SectionSeparatorViewProvider* SectionSeparatorProvider() = 0;
    /// Must accept every key that `GroupShopItemBySection` gives.
    virtual int SectionOrder(const std::string& sectionKey) = 0;
};

/// Shows the time a timer has left.
class ITimerView {
public:
    virtual ~ITimerView() = default;
    virtual Engine::Ref<Tools::ITimer> Timer() const = 0;
    virtual void Set(Engine::Ref<Tools::ITimer> timer, std::function<std::string(float)> formatTimeSec) = 0;
};

}  // namespace Template::Shop::Impl::UI
