#pragma once

#include "engine/scene/Component.h"
#include "ui/elements/UIKey.h"

namespace GameCore {

/// The base of every screen, popup and overlay that a `UILayer` shows. See docs/content/screens.md.
class UIElement : public Engine::Component {
public:
    /// One shown this long after the last touch opened by itself, not at the player's tap...
    static constexpr float OpenedByTapSeconds = 0.1f;
    /// ... and swallows taps for this long, so that one meant for what was there before cannot press what it brings.
    static constexpr float TapHoldSeconds = 0.4f;

    static void Describe(Engine::Fields<UIElement>& fields);

    /// Its run-time class with its authored template key.
    UIKeyBase Key() const { return UIKeyBase(typeid(*this), key); }

    /// Whether it counts as shown. An animated element stops counting as soon as it begins to hide.
    bool IsActive() const { return _isActive; }
    /// Switches the object and `IsActive`, without any animation.
    void SetActive(bool state);

    virtual void Show() { SetActive(true); }
    /// Called before it is shown: if it is opening by itself, it swallows taps for `TapHoldSeconds`.
    void HoldTapsUnlessOpenedByTap();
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
