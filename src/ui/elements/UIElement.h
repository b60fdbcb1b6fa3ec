#pragma once

#include "engine/scene/Component.h"
#include "ui/elements/UIKey.h"

namespace GameCore {

/// The base of every screen, popup and overlay that a `UILayer` shows. See docs/content/screens.md.
class UIElement : public Engine::Component {
public:
    static void Describe(Engine::Fields<UIElement>& fields);

    /// Its run-time class with its authored template key.
    UIKeyBase Key() const { return UIKeyBase(typeid(*this), key); }

    /// Whether it counts as shown. An animated element stops counting as soon as it begins to hide.
    bool IsActive() const { return _isActive; }
    /// Switches the object and `IsActive`, without any animation.
    void SetActive(bool state);

    virtual void Show() { SetActive(true); }
    virtual void Hide() { SetActive(false); }

    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    /// Has it drawn and hit at its sorting order, wherever it stands in the hierarchy.
    void ApplySorting();
    void ApplySorting(int order);

protected:
    void SetIsActive(bool isActive) { _isActive = isActive; }

private:
    std::string key;  ///< the template key
    int _sortingOrder = 0;
    bool _isActive = false;
};

}  // namespace GameCore
