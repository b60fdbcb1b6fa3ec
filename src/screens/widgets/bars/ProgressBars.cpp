/*
 * Four bars that turn a value and its maximum into a fill through FillShare. Two of them also take
 * a colour from a gradient at that fill, and the step bar first rounds its progress down to a
 * whole step. They hold no progress of their own: what was last set lives in the image, slider or
 * label.
 */
#include "screens/widgets/bars/ProgressBars.h"

#include "engine/canvas/controls/Slider.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/text/Label.h"
#include "engine/content/Fields.h"
#include "engine/core/Text.h"
#include "game/configs/ColorCollection.h"
#include "screens/widgets/bars/FillShare.h"
#include "toolkit/configs/ConfigsProvider.h"

using namespace Engine;

namespace GameCore {
namespace {

const Gradient& MissionProgressColors() {
    return ConfigsProvider::GetConfig<ColorCollection>()->MissionProgressBarGradient;
}

}  // namespace

REGISTER_TYPE(SimpleBar, Component);
REGISTER_TYPE(ProgressBar, Component);
REGISTER_TYPE(UIProgressBar_Colored, Component);
REGISTER_TYPE(UIStepProgressBar, Component);

void SimpleBar::Describe(Fields<SimpleBar>& fields) { fields.Required("progress", &SimpleBar::progress); }

void SimpleBar::Set(int64_t currentValue, int64_t maxValue) {
    // The division is done in doubles, so 3 of 12 gives 0.25 and not an integer 0.
    progress->SetFillAmount(FillShare(currentValue, maxValue));
}

void ProgressBar::Describe(Fields<ProgressBar>& fields) {
    fields.Required("fillImage", &ProgressBar::_fillImage)
        .Add("fillGradient", &ProgressBar::_fillGradient)
        .Add("overrideGradient", &ProgressBar::_overrideGradient);
}

void ProgressBar::SetSingle(float progress, float maxProgress) {
    _fillImage->SetFillAmount(FillShare(progress, maxProgress));
    // The colour is taken at the amount the image reports, so the fill has to be set first.
    _fillImage->SetColor(Colors().Evaluate(_fillImage->FillAmount()));
}

void ProgressBar::SetSmallBar() { _fillImage->SetColor(Colors().Evaluate(0.0f)); }

// An authored gradient has no effect until overrideGradient is set too.
const Gradient& ProgressBar::Colors() const { return _overrideGradient ? _fillGradient : MissionProgressColors(); }

void UIProgressBar_Colored::Describe(Fields<UIProgressBar_Colored>& fields) {
    fields.Required("progressSlider", &UIProgressBar_Colored::progressSlider)
        .Required("sliderText", &UIProgressBar_Colored::sliderText)
        .Required("fillImage", &UIProgressBar_Colored::fillImage);
}

void UIProgressBar_Colored::SetProgress(int progress, int maxProgress) {
    sliderText->SetText(Text::Format("{0}/{1}", progress, maxProgress));
    progressSlider->SetValue(FillShare(progress, maxProgress));
    // The slider is read back here, so it must already have its new value.
    fillImage->SetColor(MissionProgressColors().Evaluate(progressSlider->Value()));
}

void UIStepProgressBar::Describe(Fields<UIStepProgressBar>& fields) {
    fields.Add("fillScope", &UIStepProgressBar::fillScope).Add("stepsCount", &UIStepProgressBar::stepsCount);
}

void UIStepProgressBar::SetStep(float progress) {
    if (!m_image) m_image = Get<Image>();
    // Truncating keeps a step dark until it is complete: with 4 steps, a progress of 0.6 gives
    // 2.4, then 2, a share of 0.5. On a fillScope of 0.2 to 1 that fills 0.6. With no steps the
    // share is 0 and the fill is fillScope.min.
    const float share = FillShare(TruncateToInt(static_cast<float>(stepsCount) * progress), stepsCount);
    m_image->SetFillAmount(Lerp(fillScope.min, fillScope.max, share));
}

}  // namespace GameCore
