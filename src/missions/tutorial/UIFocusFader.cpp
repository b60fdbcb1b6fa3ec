#include "missions/tutorial/UIFocusFader.h"

#include "engine/canvas/controls/Button.h"
#include "engine/canvas/events/KeyShortcut.h"
#include "engine/content/Fields.h"
#include "engine/core/Time.h"
#include "ui/elements/UIManager.h"
#include "ui/tweener/DunmarTweener.h"

namespace GameCore {

using namespace Engine;

namespace {

bool IsRound(Vector2 size) {
    const float tolerance = std::max(std::abs(size.x), std::abs(size.y)) * 1e-6f;
    return std::abs(size.x - size.y) <= std::max(tolerance, std::numeric_limits<float>::min());
}

}  // namespace

// A hole

REGISTER_TYPE(UIFocus, Component);

void UIFocus::Describe(Fields<UIFocus>& fields) {
    fields.Required("holeTweener", &UIFocus::holeTweener)
        .Required("loopTweener", &UIFocus::loopTweener)
        .Add("loopTweenerTargetScale", &UIFocus::loopTweenerTargetScale)
        .Required("button", &UIFocus::button)
        .Add("glowObject", &UIFocus::_glowObject);
}

void UIFocus::Set(FocusSettings newSettings) {
    settings = std::move(newSettings);
    const Ref<RectTransform> hole = RectTransform::Of(this);
    hole->SetSize(settings->HoleSize);
    if (settings->Target) PlaceOverTarget();
    if (_glowObject) _glowObject->SetActive(settings->ShowFrame);
    holeTweener->SetProgress(0);
    loopTweener->SetProgress(0);
    button->SetInteractable(false);
    // A hole without an action lets taps through to the control that it uncovers.
    button->SetCatchesInput(static_cast<bool>(settings->ClickAction));
    button->RemoveAllListeners();
    button->OnClick.Subscribe(this, [this] {
        if (settings && settings->ClickAction) settings->ClickAction();
    });
    TakeKeysOfTarget();
}

void UIFocus::TakeKeysOfTarget() {
    // A hole that takes the tap takes the keys too, or else a lesson would stop a player of the keyboard where its
    // control would not: the keys of the control under it, or Enter, as the lesson's windows go on, where it has none.
    std::vector<Key> keys;
    if (settings->ClickAction) {
        const Ref<KeyShortcut> own = settings->Target ? settings->Target->Get<KeyShortcut>() : nullptr;
        keys = own ? own->Keys() : std::vector<Key>{};
        if (keys.empty()) keys.push_back(Key::Enter);
    }
    const Ref<KeyShortcut> shortcut = GetObject()->GetOrAdd<KeyShortcut>();
    shortcut->SetKeys(keys);
    // Not before the player has seen it: a key is the same wherever the lesson points, so one pressed for the step
    // before, or twice in a row, would press what this step points at before it was in view.
    shortcut->HoldKeysUntil(std::numeric_limits<float>::infinity());
}

void UIFocus::PlaceOverTarget() {
    _placedOver = RectTransform::Of(settings->Target)->ScreenRect().Center();
    GetTransform()->SetPosition(Vector3(_placedOver, 0));
    const Ref<RectTransform> hole = RectTransform::Of(this);
    hole->SetAnchoredPosition(hole->AnchoredPosition() + settings->Offset);
}

void UIFocus::OnEnabled() {
    if (settings && settings->IsShowOnEnable) ShowFocusOnCurrentTarget();
}

void UIFocus::OnLateFrame() {
    if (!settings || !settings->Target) return;
    if (RectTransform::Of(settings->Target)->ScreenRect().Center() != _placedOver) PlaceOverTarget();
}

void UIFocus::ShowFocusOnCurrentTarget() { StartRoutine(Show()); }

void UIFocus::HideFocus() { StartRoutine(Hide(true)); }

void UIFocus::Retarget(FocusSettings newSettings) { StartRoutine(RetargetRoutine(std::move(newSettings))); }

Vector3 UIFocus::CalculateProportionalScale(Vector2 holeSize, float targetScale) {
    if (holeSize.y == 0) return {targetScale, targetScale, 1};
    const float ratio = holeSize.x / holeSize.y;
    if (ratio >= 1) return {1 + (targetScale - 1) / ratio, targetScale, 1};
    return {targetScale, 1 + (targetScale - 1) * ratio, 1};
}

Routine UIFocus::Show() {
    // A target outside any screen shows its hole at once.
    if (const auto screen = settings->Target ? settings->Target->Get<UIElement>()
                                                   ? settings->Target->Get<UIElement>()
                                                   : settings->Target->GetInParents<UIElement>()
                                             : nullptr) {
        co_await Until([screen] {
            const auto animated = screen.As<UIElementAnimated>();
            return screen->IsActive() && !(animated && animated->IsPlaying());
        });
    }
    StartRoutine(EnableClickAfterDelay(settings->CanClickAfterDelay));
    SetTweenEnds();
    if (settings->AllowAnimation) {
        holeTweener->Play(true, 0);
    } else {
        holeTweener->Stop();
        holeTweener->SetProgress(1);
        loopTweener->SetDelay(0);
    }
    if (settings->AllowLoopAnimation) {
        loopTweener->Play(true, 0);
    } else {
        loopTweener->Stop();
        loopTweener->SetProgress(0);
    }
    co_await Until([this] { return !holeTweener->IsPlaying(); });
    GetObject()->GetOrAdd<KeyShortcut>()->HoldKeysUntil(Time::UnscaledNow() + UIElement::TapHoldSeconds);
}

void UIFocus::SetTweenEnds() {
    if (TweenData* width = holeTweener->GetTween("Width")) width->toFloat = settings->HoleSize.x;
    if (TweenData* height = holeTweener->GetTween("Height")) height->toFloat = settings->HoleSize.y;
    if (TweenData* scale = loopTweener->GetTween("Scale")) {
        scale->toVector3 = CalculateProportionalScale(settings->HoleSize, loopTweenerTargetScale);
    }
}

Routine UIFocus::EnableClickAfterDelay(float delay) {
    co_await Seconds(delay);
    button->SetInteractable(true);
}

Routine UIFocus::Hide(bool deactivate) {
    // Closing, it is pressed by no key: a second press lands on what the lesson shows next, or nowhere.
    GetObject()->GetOrAdd<KeyShortcut>()->SetKeys({});
    if (settings && settings->AllowLoopAnimation) loopTweener->Stop();
    holeTweener->PlayReverse(true, 1);
    co_await Until([this] { return holeTweener->Progress <= 0; });
    if (deactivate) GetObject()->SetActive(false);
}

Routine UIFocus::RetargetRoutine(FocusSettings newSettings) {
    // Deactivating the hole would end this very routine before the hole opens again over the new target.
    co_await Hide(false);
    Set(std::move(newSettings));
    co_await Show();
}

// The overlay

REGISTER_TYPE(UIFocusFader, UIElementAnimated);

void UIFocusFader::Describe(Fields<UIFocusFader>& fields) {
    fields.Required("background", &UIFocusFader::background)
        .Required("focusParent", &UIFocusFader::focusParent)
        .Add("showTweener", &UIFocusFader::showTweener)
        .Add("hideTweener", &UIFocusFader::hideTweener)
        .Add("defaultBackgroundAlpha", &UIFocusFader::defaultBackgroundAlpha)
        .Required("circleFocus", &UIFocusFader::circleFocus)
        .Required("rectFocus", &UIFocusFader::rectFocus);
}

void UIFocusFader::OnEnabled() {
    UIElementAnimated::OnEnabled();
    const Rect canvas = UIManager::CanvasRect();
    background->SetSize(Vector2(2 * std::max(canvas.width, canvas.height)));
    SetBackgroundAlpha(defaultBackgroundAlpha);
}

void UIFocusFader::OnDisabled() {
    UIElementAnimated::OnDisabled();
    clickAction.clear();
    _circleFocusPool.ReturnAll(true);
    _rectFocusPool.ReturnAll(true);
}

void UIFocusFader::Set(UIFocus::FocusSettings settings, Ref<UIFocus>& hole, bool clickAnywhere) {
    if (clickAnywhere) {
        _clickAnywhere = true;
        if (settings.ClickAction) clickAction.push_back(settings.ClickAction);
    }
    const bool round = IsRound(settings.HoleSize);
    auto& pool = round ? _circleFocusPool : _rectFocusPool;
    hole = pool.Get(round ? circleFocus : rectFocus, focusParent);
    hole->Set(std::move(settings));
    hole->GetObject()->SetActive(true);
}

void UIFocusFader::SetBackgroundAlpha(float alpha) {
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    if (showTweener) {
        if (TweenData* tween = showTweener->GetTween("Alpha")) tween->toFloat = alpha;
    }
    if (hideTweener) {
        if (TweenData* tween = hideTweener->GetTween("Alpha")) tween->fromFloat = alpha;
    }
}

void UIFocusFader::OnPointerClick(const PointerEvent&) {
    if (!_clickAnywhere) return;
    for (const auto& action : std::vector(clickAction)) action();
}

}  // namespace GameCore
