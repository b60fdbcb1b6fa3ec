/*
 * Shows a value and a change to it as two overlaid fills, the difference coloured as loss or gain.
 * UIBar maps values linearly on one scope and stores the fills, which UIBarAnimated then uses as
 * targets for its tweens. UIBarAdvanced maps through table rows instead, and adds a third fill for
 * the highest level.
 */
#include "screens/widgets/bars/UIBar.h"

#include "engine/canvas/graphics/Image.h"
#include "engine/content/Fields.h"
#include "engine/tween/Tween.h"
#include "game/configs/CannonConfigs.h"
#include "screens/widgets/bars/FillShare.h"

using namespace Engine;

namespace GameCore {
namespace {

/// The shorter fill goes in front, so that the difference shows behind it.
void DrawChange(Image& front, Image& behind, float current, float changed, Color loss, Color gain) {
    // Going from 0.6 to 0.4 puts 0.4 in front and 0.6 behind, so the stretch between them shows in
    // the loss colour. With no change the two fills are equal.
    behind.SetColor(changed < current ? loss : gain);
    front.SetFillAmount(std::min(current, changed));
    behind.SetFillAmount(std::max(current, changed));
}

float SegmentedFill(const std::vector<CannonUpgradeParameterBarData>& rows, bool isReverse, float value) {
    const auto found = std::ranges::find_if(rows, [value](const auto& row) { return row.GetScope().Contains(value); });
    // A value that no row contains is counted in the last one. There must be at least one row,
    // which UIBarAdvanced::Set checks beforehand.
    const CannonUpgradeParameterBarData& row = found == rows.end() ? rows.back() : *found;
    // The row was picked by the value as given; only the share inside it uses the remapped one.
    // With a first Min of 10 and a last Max of 2, 5 becomes 6.
    if (isReverse) value = Lerp(rows.front().Min, rows.back().Max, FillShare(value, rows.front().Min));
    const float divisor = isReverse ? row.Min : row.Max;
    if (divisor == 0.0f) return 0.0f;
    // Entry counts from 1. In the second of four rows, with a Max of 50, a value of 25 gives (1 +
    // 0.5) / 4 = 0.375.
    return (static_cast<float>(row.Entry - 1) + value / divisor) / static_cast<float>(rows.size());
}

}  // namespace

REGISTER_TYPE(UIBar, Component);
REGISTER_TYPE(UIBarAnimated, UIBar);
REGISTER_TYPE(UIBarAdvanced, Component);

void UIBar::Describe(Fields<UIBar>& fields) {
    fields.Required("frontFill", &UIBar::frontFill)
        .Required("backFill", &UIBar::backFill)
        .Add("negativeColor", &UIBar::negativeColor)
        .Add("positiveColor", &UIBar::positiveColor);
}

void UIBar::Set(Scope scope, float currentValue, float deltaValue) {
    // FillOf reads the stored scope, so it has to be set first.
    _scope = scope;
    CurrentValueFillAmount = FillOf(currentValue);
    DeltaValueFillAmount = FillOf(currentValue + deltaValue);
    DrawChange(*frontFill, *backFill, CurrentValueFillAmount, DeltaValueFillAmount, negativeColor, positiveColor);
}

// On a reversed scope both differences are negative: from 10 to 2, a value of 4 gives -6 / -8 =
// 0.75.
float UIBar::FillOf(float value) const { return FillShare(value - _scope.min, _scope.max - _scope.min); }

void UIBarAnimated::Describe(Fields<UIBarAnimated>& fields) {
    fields.Add("durationFill", &UIBarAnimated::durationFill).Add("delayFill", &UIBarAnimated::delayFill);
}

void UIBarAnimated::Set(Scope scope, float currentValue, float deltaValue) {
    UIBar::Set(scope, currentValue, deltaValue);
    // A tween still running would overwrite the fills just drawn.
    StopAnimation();
}

void UIBarAnimated::AnimateFill(float currentValue, float deltaValue) {
    // The flag picks the branch, not the sign of deltaValue.
    if (IsNegativeEffect) {
        TweenFill(backFill, CurrentValueFillAmount);
        return;
    }
    // After Set with 4 and a change of 2 on a scope of 0 to 10, AnimateFill(6, 2) runs the front
    // from 0.4 to 0.6 and the back from 0.6 to 0.8.
    TweenFill(frontFill, DeltaValueFillAmount);
    TweenFill(backFill, deltaValue != 0.0f ? FillOf(currentValue + deltaValue) : CurrentValueFillAmount);
}

void UIBarAnimated::StopAnimation() {
    KillTweens(frontFill);
    KillTweens(backFill);
}

void UIBarAnimated::TweenFill(const Ref<Image>& image, float amount) const {
    TweenProperty(image, &Image::FillAmount, &Image::SetFillAmount, amount, durationFill).SetDelay(delayFill);
}

void UIBarAdvanced::Describe(Fields<UIBarAdvanced>& fields) {
    fields.Required("frontFill", &UIBarAdvanced::frontFill)
        .Required("middleFill", &UIBarAdvanced::middleFill)
        .Required("backFill", &UIBarAdvanced::backFill)
        .Add("negativeColor", &UIBarAdvanced::negativeColor)
        .Add("positiveColor", &UIBarAdvanced::positiveColor);
}

void UIBarAdvanced::Set(const std::vector<CannonUpgradeParameterBarData>& parameterBarSettings, bool isReverse,
                        float currentValue, float maxValue, float deltaValue) {
    if (parameterBarSettings.empty()) return;
    const auto fillOf = [&](float value) { return SegmentedFill(parameterBarSettings, isReverse, value); };
    DrawChange(*frontFill, *middleFill, fillOf(currentValue), fillOf(currentValue + deltaValue), negativeColor,
               positiveColor);
    backFill->SetFillAmount(fillOf(maxValue));
}

}  // namespace GameCore
