/*
 * Shows, stacks and hides groups of UI elements on one layer. A new state either goes to Push,
 * which shows its elements and stacks it, or queues in `waiting` until PassTurn finds the turn
 * free. Closing pops a state, hides what the next one does not share and pushes that next one
 * again. Elements come from the layer's own map, filled from its children at creation and then
 * from the provider on demand.
 */
#include "ui/elements/UILayer.h"

#include <algorithm>

#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "ui/elements/UIElementsProvider.h"
#include "ui/elements/UIManager.h"

using namespace Engine;

namespace GameCore {

namespace {

Ref<IUIElementsProvider> Provider() { return UIManager::Instance()->ElementsProvider(); }

}  // namespace

REGISTER_TYPE(UILayer, Component);

void UILayer::Describe(Fields<UILayer>& fields) {
    fields.Add("sortingOrderBase", &UILayer::sortingOrderBase).Add("sortingOrderStep", &UILayer::sortingOrderStep);
}

void UILayer::OnCreated() {
    // Inactive children are included, so an element authored as switched off is found too. Two
    // with the same key would make lookups ambiguous, hence the throw.
    for (const Ref<UIElement>& element : GetAllInChildren<UIElement>(Inactive::Include)) {
        if (!elements.emplace(element->Key(), element).second) {
            throw std::logic_error(fmt::format("{} holds {} twice", GetObject()->Path(), element->Key().ToString()));
        }
        element->GetObject()->SetActive(false);
    }
}

void UILayer::OnFrame() {
    if (Input::WasPressed(Key::Escape) && !stateStack.empty() && stateStack.back()->IsEasyToClose) CloseTopState();
}

int UILayer::GetTopSortingOrder() {
    // Applied to an empty stack, the defaults of 10 and 10 give a state of two keys the orders 20
    // and 30; a state stacked over it starts at 40.
    return stateStack.empty() ? sortingOrderBase : GetElement(stateStack.back()->TopKey())->SortingOrder();
}

void UILayer::AddState(UIStatePtr state) {
    if (state && state->TakesTurns && !state->OpensAtOnce && IsTurnTaken()) return waiting.push_back(std::move(state));
    Push(state);
}

void UILayer::Push(const UIStatePtr& state) {
    if (!state || state->Keys.empty()) return;
    if (!state->IsInitialized) {
        if (state->StateInitialization) state->StateInitialization();
        state->IsInitialized = true;
    }
    if (state->StateSpecificElementCustomization) state->StateSpecificElementCustomization();

    // Read before the state is stacked, so the count goes on from the state beneath and not from
    // this one.
    int order = GetTopSortingOrder();
    for (const UIKeyBase& key : state->Keys) {
        const Ref<UIElement> element = GetElement(key);
        // An element that is already up, shared with another state, is not shown again but only
        // sorted anew.
        if (!element->IsActive()) {
            // A window that takes turns opens by itself, whatever kind of element it is.
            if (state->TakesTurns) element->HoldTapsUnlessOpenedByTap();
            element->Show();
        }
        order += sortingOrderStep;
        element->ApplySorting(order);
    }
    if (!state->DontAddToStack) stateStack.push_back(state);
    if (state->AfterStateAdded) state->AfterStateAdded();
}

bool UILayer::IsTurnTaken() const {
    // Windows in the queue do not count, only stacked ones and holds; otherwise the queue would
    // block itself.
    return turnHolds > 0 ||
           std::ranges::any_of(stateStack, [](const UIStatePtr& stacked) { return stacked->TakesTurns; });
}

void UILayer::PassTurn() {
    if (waiting.empty() || IsTurnTaken()) return;
    const UIStatePtr next = waiting.front();
    // Leaves the queue before it opens, so callbacks run by Push no longer find it waiting.
    waiting.pop_front();
    Push(next);
}

bool UILayer::Holds(const UIStatePtr& state) const {
    return std::ranges::find(stateStack, state) != stateStack.end() ||
           std::ranges::find(waiting, state) != waiting.end();
}

std::shared_ptr<void> UILayer::HoldTurns() {
    ++turnHolds;
    // The pointer is null, yet a shared_ptr still runs its deleter once the last copy is gone. The
    // Ref is tested because the hold may outlive the layer.
    return std::shared_ptr<void>(nullptr, [layer = Ref<UILayer>(this)](void*) {
        if (!layer) return;
        --layer->turnHolds;
        layer->PassTurn();
    });
}

Routine UILayer::WaitForTurn(UIStatePtr state) {
    co_await Until([this, state] { return std::ranges::find(waiting, state) == waiting.end(); });
}

void UILayer::AddStateClean(UIStatePtr state) {
    // A copy, because hiding an element may change the stack.
    const std::vector<UIStatePtr> topDown(stateStack.rbegin(), stateStack.rend());
    // The states stay stacked while their elements are hidden, so closing the new one can bring
    // them back.
    for (const UIStatePtr& stacked : topDown) HideElementsInState(*stacked, state);
    AddState(std::move(state));
}

void UILayer::SetState(UIStatePtr state) {
    // The queue is emptied first, so no window queued for the old screen opens over the new one.
    waiting.clear();
    while (const UIStatePtr closed = PopState()) HideElementsInState(*closed, state);
    AddState(std::move(state));
}

void UILayer::CloseTopState() {
    const UIStatePtr closed = PopState();
    if (!closed) return;
    // The next state is popped too, because Push stacks it again: left in place, it would be there
    // twice and be sorted above itself. Push also passes by the queue, so a restored window does
    // not wait for a turn.
    const UIStatePtr next = stateStack.empty() ? BaseState : PopState();
    HideElementsInState(*closed, next);
    Push(next);
    // Comes last, so a waiting window opens over the restored state.
    PassTurn();
}

void UILayer::CloseState(UIStatePtr state) {
    if (!state) return;
    // A queued state has shown nothing and holds no turn, so there is nothing to hide or pass on.
    if (const auto queued = std::ranges::find(waiting, state); queued != waiting.end()) {
        waiting.erase(queued);
        return;
    }
    if (!state->DontAddToStack) {
        if (state == GetTopState()) return CloseTopState();
        const auto topmost = std::find(stateStack.rbegin(), stateStack.rend(), state);
        // The base of a reverse iterator lies one past its element: for B in A, B, C it points at
        // C, and one step back gives B.
        if (topmost != stateStack.rend()) stateStack.erase(std::prev(topmost.base()));
    }
    HideElementsInState(*state);
    PassTurn();
}

Routine UILayer::CloseWhenOnTop(UIStatePtr state) {
    co_await Until([this, state] { return !Holds(state) || GetTopState() == state; });
    // The wait also ends when the state is no longer held, so the top is checked again before
    // closing.
    if (state && GetTopState() == state) CloseTopState();
}

void UILayer::Clean() {
    waiting.clear();
    while (const UIStatePtr closed = PopState()) HideElementsInState(*closed);
}

UIStatePtr UILayer::PopState() {
    const UIStatePtr top = GetTopState();
    if (top) stateStack.pop_back();
    return top;
}

void UILayer::HideElementsInState(const UIState& state, const UIStatePtr& nextState) {
    for (const UIKeyBase& key : state.Keys) {
        if (nextState && nextState->HasType(key)) continue;
        // Looks only in the layer's map, since GetElement would create an element just to hide it.
        const auto held = elements.find(key);
        if (held != elements.end() && held->second && held->second->IsActive()) held->second->Hide();
    }
}

Ref<UIElement> UILayer::GetElement(const UIKeyBase& key) {
    // An entry whose element is gone counts as missing, and the provider is asked again.
    if (const auto held = elements.find(key); held != elements.end() && held->second) return held->second;

    Ref<UIElement> element;
    if (!Provider()->TryGetUIElement(key, GetTransform(), element)) {
        throw std::logic_error(
            fmt::format("The template of {} is not loaded in the element provider: put it below "
                        "content/templates/screens/, or preload the elements when the scene changes",
                        key.ToString()));
    }
    if (!element) {
        Log::Error("UIManager не может найти элемент {0}", key.ToString());
        return nullptr;
    }
    return elements[key] = element;
}

Ref<UIElement> UILayer::TryReleaseElement(const UIKeyBase& key) {
    const auto held = elements.extract(key);
    return held ? held.mapped() : nullptr;
}

Routine UILayer::Lend(UIKeyBase key, std::function<Routine()> use) {
    Ref<UIElement> element;
    // Remembers who loaded the element: one that was there before stays loaded after use.
    const bool wasLoaded = Provider()->TryGetUIElement(key, GetTransform(), element);
    if (!wasLoaded) co_await Provider()->LoadUIElement(key);
    co_await use();
    if (!wasLoaded) Provider()->UnloadUIElement(key);
}

}  // namespace GameCore
