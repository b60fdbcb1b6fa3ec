/*
 * Builds, searches, prints and merges the key lists of UI states, joining their callbacks on a
 * merge.
 */
#include "ui/elements/UIState.h"

#include <algorithm>

#include "ui/elements/UIElement.h"

namespace GameCore {

namespace {

std::function<void()> OneAfterTheOther(std::function<void()> first, std::function<void()> second) {
    // With one callback missing the other is returned as it is, and with both missing the result
    // stays empty, so callers can still test for it.
    if (!first || !second) return first ? first : second;
    return [first, second] {
        first();
        second();
    };
}

}  // namespace

UIState::UIState(const std::vector<Engine::Ref<UIElement>>& elements) {
    for (const auto& element : elements) Keys.push_back(element->Key());
}

bool UIState::HasType(const UIKeyBase& key) const { return std::ranges::find(Keys, key) != Keys.end(); }

std::string UIState::ToString() const {
    std::string keys;
    for (const UIKeyBase& key : Keys) keys += (keys.empty() ? "" : ", ") + key.ToString();
    return "(" + keys + ")";
}

void UIState::AddState(const UIStatePtr& other, bool toStart) {
    if (!other) return;
    // Copied first, because inserting a vector's own range into itself is not allowed, as when a
    // state is added to itself.
    const std::vector<UIKeyBase> added = other->Keys;
    Keys.insert(toStart ? Keys.begin() : Keys.end(), added.begin(), added.end());
    StateInitialization = OneAfterTheOther(StateInitialization, other->StateInitialization);
    StateSpecificElementCustomization =
        OneAfterTheOther(StateSpecificElementCustomization, other->StateSpecificElementCustomization);
}

}  // namespace GameCore
