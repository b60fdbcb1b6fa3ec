/*
 * Drives two small map widgets: an arrow that can be enabled and given an action, and a gun card
 * that counts down an offer. The card listens to its timer's OnUpdate event from Setup or enabling
 * until it is disabled, and each update redraws either the plain clock or the animated seconds, as
 * isAnimated chooses. Subscribing and unsubscribing act on whatever timer the card holds at that
 * moment.
 */
#include "screens/map/MapWidgets.h"

#include <cmath>

#include "engine/canvas/controls/Button.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/text/Label.h"
#include "engine/content/Fields.h"
#include "engine/core/Text.h"
#include "engine/tween/TransformTweens.h"
#include "toolkit/text/Loc.h"
#include "toolkit/timers/Timer.h"
#include "ui/switchers/StateSwitcher.h"

using namespace Engine;

namespace GameCore {

REGISTER_TYPE(ArrowButton, Component);
REGISTER_TYPE(UICannonRepresentation, Component);

void ArrowButton::Describe(Fields<ArrowButton>& fields) {
    fields.Required("button", &ArrowButton::button).Add("stateSwitcher", &ArrowButton::stateSwitcher);
}

void ArrowButton::Enable(bool value) {
    button->SetEnabled(value);
    if (stateSwitcher) stateSwitcher->Switch(value ? "Enabled" : "Disabled");
}

// Replaces the former action instead of adding to it, so one click runs one action. An empty
// function is accepted and makes the click do nothing.
void ArrowButton::SetAction(std::function<void()> action) {
    button->RemoveAllListeners();
    button->OnClick.Subscribe(this, [action = std::move(action)] {
        if (action) action();
    });
}

void UICannonRepresentation::Describe(Fields<UICannonRepresentation>& fields) {
    fields.Add("cannonImage", &UICannonRepresentation::cannonImage)
        .Add("cannonNameText", &UICannonRepresentation::cannonNameText)
        .Add("timeDescriptionText", &UICannonRepresentation::timeDescriptionText)
        .Add("timerText", &UICannonRepresentation::timerText)
        .Add("isAnimated", &UICannonRepresentation::isAnimated)
        .Add("punchVector", &UICannonRepresentation::_punchVector);
}

void UICannonRepresentation::Setup(Sprite cannonSprite, const std::string& cannonName, Ref<ActionTimer> timer) {
    if (cannonImage) cannonImage->SetSprite(std::move(cannonSprite));
    if (cannonNameText) cannonNameText->SetTerm(cannonName);
    // This must come before the new timer is stored: afterwards the old one could no longer be
    // reached and would go on updating this card.
    Unsubscribe();
    _timer = std::move(timer);
    Subscribe();
    // Draws the time at once, without waiting for the new timer's first update.
    OnTimerUpdate();
}

void UICannonRepresentation::OnEnabled() { Subscribe(); }

void UICannonRepresentation::OnDisabled() { Unsubscribe(); }

void UICannonRepresentation::Subscribe() {
    if (_timer) _timer->OnUpdate.Subscribe(this, &UICannonRepresentation::OnTimerUpdate);
}

void UICannonRepresentation::Unsubscribe() {
    if (_timer) _timer->OnUpdate.Unsubscribe(this, &UICannonRepresentation::OnTimerUpdate);
}

void UICannonRepresentation::OnTimerUpdate() {
    if (!_timer) return;
    if (isAnimated) {
        UpdateAnimated();
    } else {
        UpdatePlain();
    }
}

void UICannonRepresentation::UpdatePlain() {
    if (timerText) {
        timerText->SetText("<sprite=\"ClockIcon\" index=1 color=#FFFFE7> " +
                           _timer->LeftTimeSpan().ToString("hh\\:mm\\:ss"));
    }
}

void UICannonRepresentation::UpdateAnimated() {
    if (timeDescriptionText) {
        timeDescriptionText->SetText(Loc::Localized("SpecialOffers/Daily.Timer") +
                                     " <sprite=\"ClockIcon\" index=1 color=#EB9E38>");
    }
    if (!timerText) return;
    const Ref<Transform> transform = timerText->GetTransform();
    // Back to full size before the punch, so that a punch cut short by the next update leaves no
    // lasting change of scale.
    transform->SetLocalScale(Vector3(1.0f));
    // Rounded up, so 9.2 seconds left reads as 10 and 0.3 as 1; 0 appears once no time is left.
    timerText->SetText(
        Text::Format("{0} <size=70%>{1}", static_cast<int>(std::ceil(_timer->Left())), Loc::Localized("Seconds")));
    TweenPunchScale(transform, _punchVector, 0.6f);
}

}  // namespace GameCore
