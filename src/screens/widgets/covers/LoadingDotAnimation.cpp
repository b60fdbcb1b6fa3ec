/*
 * Runs a routine that writes a growing prefix of a string into a label and starts over after the
 * whole of it. Both entry points stop the component's routines first, so that two never write at
 * once.
 */
#include "screens/widgets/covers/LoadingDotAnimation.h"

#include <algorithm>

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
    StartRoutine(Animate(std::move(textToAnimate), 0));
}

void LoadingDotAnimation::GoOn(Ref<Label> textToAnimate) {
    StopAllRoutines();
    // Only the length of the label's text counts, capped at the full string: five characters there
    // start "..." at three.
    const std::size_t shown = std::min(textToAnimate->Text().size(), animatedText.size());
    StartRoutine(Animate(std::move(textToAnimate), shown));
}

Routine LoadingDotAnimation::Animate(Ref<Label> label, std::size_t shown) {
    // One step more than there are characters, for the empty text: "..." goes 0, 1, 2, 3 and back
    // to 0, each for a quarter of the duration.
    const std::size_t steps = animatedText.size() + 1;
    for (;; shown = (shown + 1) % steps) {
        label->SetText(animatedText.substr(0, shown));
        co_await RealSeconds(duration / steps);
    }
}

}  // namespace GameCore
