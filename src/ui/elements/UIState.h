#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "ui/elements/UIKey.h"

namespace GameCore {

class UIElement;
class UIState;

using UIStatePtr = std::shared_ptr<UIState>;

/// Elements that a layer shows together, such as a screen with its header. States are compared by identity.
class UIState {
public:
    explicit UIState(std::vector<UIKeyBase> keys) : Keys(std::move(keys)) {}
    explicit UIState(const std::vector<Engine::Ref<UIElement>>& elements);

    /// `UIState::Of({UIKey<UIBackground>("Shadow"), UIKey<UIRateUs>()})`
    static UIStatePtr Of(std::vector<UIKeyBase> keys) { return std::make_shared<UIState>(std::move(keys)); }

    const UIKeyBase& TopKey() const { return Keys.at(Keys.size() - 1); }
    int ElementsCount() const { return static_cast<int>(Keys.size()); }
    bool HasType(const UIKeyBase& key) const;
    std::string ToString() const;

    /// Takes in the other's keys, in front of the own or behind them. The other's initialisation and customisation run
    /// after the own; its `AfterStateAdded` and flags are left out.
    void AddState(const UIStatePtr& other, bool toStart = false);

    std::vector<UIKeyBase> Keys;  ///< back to front
    bool IsEasyToClose = false;   ///< Escape closes it.
    bool DontAddToStack = false;
    /// A window that opens by itself, such as a new level's: while another such window is up, it waits, and opens once
    /// those opened before it have closed.
    bool TakesTurns = false;
    /// With `TakesTurns`, a window that answers what the player has just done, such as a new gun's: it opens at once,
    /// and those that open by themselves wait while it is up.
    bool OpensAtOnce = false;
    bool IsInitialized = false;

    /// Before the elements are shown, the first time that the state is added.
    std::function<void()> StateInitialization;
    /// Before the elements are shown, each time; also when the state above it is closed.
    std::function<void()> StateSpecificElementCustomization;
    /// After they are shown and the state is stacked, each time.
    std::function<void()> AfterStateAdded;
};

}  // namespace GameCore
