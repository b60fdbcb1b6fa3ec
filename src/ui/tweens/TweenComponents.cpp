/*
 * Turns the progress that TweenBase hands out into positions, rotations, scales, alphas and
 * colours on the referenced objects. The three TweenBase types only implement ApplyProgress, so
 * starting, stopping and the curve stay in the base. TweenRotate stands apart: it has no cycle and
 * adds a small turn in each OnFrame.
 */
#include "ui/tweens/TweenComponents.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/text/Label.h"
#include "engine/content/Fields.h"
#include "engine/core/Time.h"
#include "engine/render/effects/WorldSprite.h"

using namespace Engine;

namespace Template::Tools {
namespace {

/// The normalised straight blend along the shorter way, which may overshoot.
Quaternion Blend(Quaternion from, Quaternion to, float progress) {
    // A quaternion and its negative are the same rotation. A negative dot product means that the
    // blend would go the long way round, so one end is flipped.
    if (glm::dot(from, to) < 0.0f) to = -to;
    // At progress 1.2 the weights are -0.2 and 1.2, which carries the turn past its end. A
    // weighted sum of unit quaternions is generally not of unit length, hence the normalising.
    return Normalized(from * (1.0f - progress) + to * progress);
}

}  // namespace

REGISTER_TYPE(TweenTransform, TweenBase);
REGISTER_TYPE(TweenAlpha, TweenBase);
REGISTER_TYPE(TweenColor, TweenBase);
REGISTER_TYPE(TweenRotate, Component);

void TweenTransform::Describe(Fields<TweenTransform>& fields) {
    fields.Required("Target", &TweenTransform::Target)
        .Add("TweenPosition", &TweenTransform::TweenPosition)
        .Add("FromLocalPosition", &TweenTransform::FromLocalPosition)
        .Add("ToLocalPosition", &TweenTransform::ToLocalPosition)
        .Add("TweenRotation", &TweenTransform::TweenRotation)
        .Add("FromLocalRotation", &TweenTransform::FromLocalRotation)
        .Add("ToLocalRotation", &TweenTransform::ToLocalRotation)
        .Add("TweenScale", &TweenTransform::TweenScale)
        .Add("FromLocalScale", &TweenTransform::FromLocalScale)
        .Add("ToLocalScale", &TweenTransform::ToLocalScale);
}

void TweenTransform::ApplyProgress(float progress01) {
    if (TweenPosition) {
        // The unclamped blend lets a curve that leaves 0..1 overshoot the ends: from 0 to 10, a
        // progress of 1.1 gives 11.
        const Vector3 position = LerpUnclamped(FromLocalPosition, ToLocalPosition, progress01);
        if (const auto rect = Target.As<RectTransform>()) {
            rect->SetAnchoredPosition(position);
        } else {
            Target->SetLocalPosition(position);
        }
    }
    if (TweenRotation) Target->SetLocalRotation(Blend(Euler(FromLocalRotation), Euler(ToLocalRotation), progress01));
    if (TweenScale) Target->SetLocalScale(LerpUnclamped(FromLocalScale, ToLocalScale, progress01));
}

void TweenAlpha::Describe(Fields<TweenAlpha>& fields) {
    fields.Add("CanvasGroups", &TweenAlpha::CanvasGroups).Add("invert", &TweenAlpha::_invert);
}

void TweenAlpha::ApplyProgress(float progress01) {
    // Inverted, a progress of 0.25 gives an alpha of 0.75, and a reset to 0 shows the groups fully
    // opaque.
    for (const auto& group : CanvasGroups) group->SetAlpha(_invert ? 1.0f - progress01 : progress01);
}

void TweenColor::Describe(Fields<TweenColor>& fields) {
    fields.Add("SpriteRenderers", &TweenColor::SpriteRenderers)
        .Add("Images", &TweenColor::Images)
        .Add("Texts", &TweenColor::Texts)
        .Required("Gradient", &TweenColor::Gradient);
}

void TweenColor::ApplyProgress(float progress01) {
    const Color color = Gradient.Evaluate(progress01);
    for (const auto& sprite : SpriteRenderers) sprite->color = color;
    for (const auto& text : Texts) text->SetColor(color);
    for (const auto& image : Images) image->SetColor(color);
}

void TweenRotate::Describe(Fields<TweenRotate>& fields) {
    fields.Required("Target", &TweenRotate::Target)
        .Add("localRotationPerSecond", &TweenRotate::_localRotationPerSecond);
}

void TweenRotate::OnFrame() {
    // The step is on the left, so it turns about the parent's axes; on the right it would turn
    // about the target's own. At 90 degrees per second, a frame of 0.02 s adds 1.8 degrees.
    Target->SetLocalRotation(Euler(_localRotationPerSecond * Time::Delta()) * Target->LocalRotation());
}

}  // namespace Template::Tools
