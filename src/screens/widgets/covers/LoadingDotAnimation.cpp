#include "screens/widgets/covers/LoadingDotAnimation.h"

#include "engine/canvas/text/Label.h"
#include "engine/content/Fields.h"

using namespace Engine;

namespace GameCore {

REGISTER_TYPE(LoadingDotAnimation, Component);

void LoadingDotAnimation::Describe(Fields<LoadingDotAnimation>& fields) {
    fields.Required("mainText", &LoadingDotAnimation::mainText)
        .Add("animatedText", &LoadingDotAnimation::animatedText)
        .Add("duration", &LoadingDotAnimation::duration);
}

void LoadingDotAnimation::InitializeAnimation(const Ref<Label>& staticText, Ref<Label> textToAnimate) {
    staticText->SetText(mainText.Translated());
    StopAllRoutines();
    StartRoutine(Animate(std::move(textToAnimate)));
}

Routine LoadingDotAnimation::Animate(Ref<Label> label) {
    const std::size_t steps = animatedText.size() + 1;
    for (std::size_t shown = 0;; shown = (shown + 1) % steps) {
        label->SetText(animatedText.substr(0, shown));
        co_await RealSeconds(duration / steps);
    }
}

}  // namespace GameCore
