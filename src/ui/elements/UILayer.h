#pragma once

#include <deque>
#include <memory>
#include <unordered_map>

#include "ui/elements/UIElement.h"
#include "ui/elements/UIState.h"

namespace GameCore {

/// One plane of the screen: a stack of states, and the elements that they show.
class UILayer : public Engine::Component {
public:
    static void Describe(Engine::Fields<UILayer>& fields);

    int SortingOrderBase() const { return sortingOrderBase; }
    int SortingOrderStep() const { return sortingOrderStep; }
    /// That of the top state's last element, or the base.
    int GetTopSortingOrder();
    /// None while the stack is empty.
    UIStatePtr GetTopState() const { return stateStack.empty() ? nullptr : stateStack.back(); }

    /// Shows the state over what is shown, or, for one that `TakesTurns` and not `OpensAtOnce`, later if another such
    /// is stacked or the turns are held (`HoldTurns`). One without keys is ignored.
    void AddState(UIStatePtr state);
    void AddState(std::vector<UIKeyBase> keys) { AddState(UIState::Of(std::move(keys))); }
    /// Shows the state alone. Closing it brings back the state below.
    void AddStateClean(UIStatePtr state);

    /// Stacked, or waiting for its turn.
    bool Holds(const UIStatePtr& state) const;
    /// Until the state is no longer waiting for its turn: it has opened, or a new screen has forgotten it (it is then
    /// no longer held). No frame for one that did not wait.
    Engine::Routine WaitForTurn(UIStatePtr state);

    /// While the hold lives, windows that take turns wait as though one were up; once the last is gone the next opens.
    /// A purchase holds the turn until the window that answers it is up.
    [[nodiscard]] std::shared_ptr<void> HoldTurns();

    /// Replaces the whole stack, and forgets the windows waiting for their turn. Elements that both have stay shown.
    void SetState(UIStatePtr state);
    void SetState(std::vector<UIKeyBase> keys) { SetState(UIState::Of(std::move(keys))); }
    void SetState(const std::vector<Engine::Ref<UIElement>>& shown) { SetState(std::make_shared<UIState>(shown)); }

    /// The state below, or else `BaseState`, is added again in full; then a window waiting for its turn opens.
    void CloseTopState();
    /// Below the top, it hides all of the state's elements, also those that other states show. A window waiting for its
    /// turn is only forgotten.
    void CloseState(UIStatePtr state);
    /// Closes the state once it is on top: a window that the player opened over it meanwhile stays until it is closed.
    /// One that a new screen has taken away is left alone. No frame for one on top.
    Engine::Routine CloseWhenOnTop(UIStatePtr state);
    /// Also forgets the windows waiting for their turn.
    void Clean();
    void HideElementsInState(const UIState& state, const UIStatePtr& nextState = nullptr);

    /// Made on first use, and not shown by this. Throws if there is no such element.
    Engine::Ref<UIElement> GetElement(const UIKeyBase& key);
    template <class T>
    Engine::Ref<T> GetElement(std::string templateKey = {}) {
        const Engine::Ref<UIElement> element = GetElement(UIKey<T>(std::move(templateKey)));
        if (element && !element.As<T>()) throw std::bad_cast();
        return element.As<T>();
    }

    /// Forgets an element without touching it, and gives it; none if the layer did not hold it.
    Engine::Ref<UIElement> TryReleaseElement(const UIKeyBase& key);

    /// Runs `use` with the element, which the provider loads for it and gives up afterwards unless it had it already.
    template <class T>
    Engine::Routine GetElementOrLoadAndReleaseAfterUse(std::function<Engine::Routine(Engine::Ref<T>)> use,
                                                       std::string templateKey = {}) {
        return Lend(UIKey<T>(templateKey),
                    [this, use, templateKey] { return use ? use(GetElement<T>(templateKey)) : Engine::Routine(); });
    }

    /// Shown when the last state is closed.
    UIStatePtr BaseState;

protected:
    void OnCreated() override;

private:
    void OnFrame() override;
    UIStatePtr PopState();
    void Push(const UIStatePtr& state);
    bool IsTurnTaken() const;
    /// Opens the window whose turn has come, if any.
    void PassTurn();
    Engine::Routine Lend(UIKeyBase key, std::function<Engine::Routine()> use);

    int sortingOrderBase = 10;
    int sortingOrderStep = 10;
    std::unordered_map<UIKeyBase, Engine::Ref<UIElement>> elements;
    std::vector<UIStatePtr> stateStack;  ///< the top one last
    std::deque<UIStatePtr> waiting;      ///< windows that take turns, the first to open first
    int turnHolds = 0;
};

}  // namespace GameCore
