/*
 * Lights a mark for each side on which the gun has reached the limit of its turn. The marks are
 * set in two ways: `SetBorders` reads the gun's locks and jumps to them, and the lock events of
 * `CannonRotation` animate single marks while the widget is enabled.
 */
#include "battle/cannon/hud/widgets/UIRotationBorders.h"

#include "battle/cannon/gun/CannonRotation.h"
#include "engine/content/Fields.h"
#include "ui/tweener/DunmarTweener.h"

using namespace Engine;

namespace GameCore {

REGISTER_TYPE(UIRotationBorders, Component);

void UIRotationBorders::Describe(Fields<UIRotationBorders>& fields) {
    fields.Add("topBorder", &UIRotationBorders::topBorder)
        .Add("bottomBorder", &UIRotationBorders::bottomBorder)
        .Add("leftBorder", &UIRotationBorders::leftBorder)
        .Add("rightBorder", &UIRotationBorders::rightBorder);
}

// On an inactive widget the gun is only stored; `OnEnabled` sets the marks later.
void UIRotationBorders::Initialize(const Ref<CannonRotation>& rotation) {
    rotationBehaviour = rotation;
    if (IsActiveAndEnabled()) SetBorders();
}

// Without a gun all four marks go dark, so none stays lit from a previous one.
void UIRotationBorders::SetBorders() {
    const auto jump = [](const Ref<DunmarTweener>& border, bool isLit) {
        if (border) border->SetProgress(isLit ? 1.0f : 0.0f);
    };
    const CannonRotation* rotation = rotationBehaviour.Get();
    jump(topBorder, rotation && rotation->TopLock());
    jump(bottomBorder, rotation && rotation->BottomLock());
    jump(leftBorder, rotation && rotation->LeftLock());
    jump(rightBorder, rotation && rotation->RightLock());
}

void UIRotationBorders::OnEnabled() {
    // Locks that changed while the widget was disabled sent it no event, so the marks are first
    // brought up to date, without animation.
    SetBorders();
    CannonRotation::OnTopLock->Subscribe(this, [this](bool isLocked) { Animate(topBorder, isLocked); });
    CannonRotation::OnBottomLock->Subscribe(this, [this](bool isLocked) { Animate(bottomBorder, isLocked); });
    CannonRotation::OnLeftLock->Subscribe(this, [this](bool isLocked) { Animate(leftBorder, isLocked); });
    CannonRotation::OnRightLock->Subscribe(this, [this](bool isLocked) { Animate(rightBorder, isLocked); });
}

void UIRotationBorders::OnDisabled() {
    CannonRotation::OnTopLock->UnsubscribeAll(this);
    CannonRotation::OnBottomLock->UnsubscribeAll(this);
    CannonRotation::OnLeftLock->UnsubscribeAll(this);
    CannonRotation::OnRightLock->UnsubscribeAll(this);
}

// Each side has its own tweener, so in a corner two marks are lit and fade independently.
void UIRotationBorders::Animate(const Ref<DunmarTweener>& border, bool isLocked) {
    if (!border) return;
    if (isLocked) {
        border->Play(false);
    } else {
        border->PlayReverse(false);
    }
}

}  // namespace GameCore
