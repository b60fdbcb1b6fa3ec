/*
 * Switches a screen element on and off, guards a freshly opened one against stray taps and gives
 * it its own drawing order.
 */
#include "ui/elements/UIElement.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/events/EventSystem.h"
#include "engine/content/Fields.h"
#include "engine/core/Time.h"

using namespace Engine;

namespace GameCore {

REGISTER_TYPE(UIElement, Component);

void UIElement::Describe(Fields<UIElement>& fields) {
    fields.Add("key", &UIElement::key).Operation("Show", &UIElement::Show).Operation("Hide", &UIElement::Hide);
}

void UIElement::SetActive(bool state) {
    GetObject()->SetActive(state);
    _isActive = state;
}

void UIElement::HoldTapsUnlessOpenedByTap() {
    // A touch 0.05 seconds ago counts as the opening tap, so nothing is held; after 2 seconds
    // without one, input is held. An element already shown is left alone.
    if (IsActive() || Time::UnscaledNow() - EventSystem::LastTouchTime() <= OpenedByTapSeconds) return;
    GetObject()->GetOrAdd<CanvasGroup>()->HoldInput(TapHoldSeconds);
}

void UIElement::ApplySorting() {
    const Ref<Canvas> canvas = GetObject()->GetOrAdd<Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(_sortingOrder);
}

void UIElement::ApplySorting(int order) {
    _sortingOrder = order;
    ApplySorting();
}

}  // namespace GameCore
