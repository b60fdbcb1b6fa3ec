#include "screens/widgets/covers/UICover.h"

#include <utility>

#include "engine/canvas/controls/Slider.h"
#include "engine/canvas/text/Label.h"
#include "engine/content/Fields.h"
#include "engine/core/Time.h"
#include "engine/render/passes/WorldPainter.h"
#include "screens/widgets/covers/LoadingDotAnimation.h"
#include "ui/elements/UIManager.h"
#include "ui/tweener/DunmarTweener.h"

using namespace Engine;

namespace GameCore {

REGISTER_TYPE(UICover, UIElementAnimated);
REGISTER_TYPE(UICoverBlack, UICover);
REGISTER_TYPE(UICoverMain, UICover);

void UICover::SetProgressAndText(float value, std::string text) {
    SetProgress(value);
    SetText(std::move(text));
}

void UICoverMain::OnLateFrame() {
    if (!_hidesWorld || IsPlaying()) return;
    HideWorld();
    if (_otherLevelToo) Engine::MakeTheOtherLevelAhead();
}

Routine UICover::ShowUntilDone(UIKeyBase key, std::function<bool()> isDone) {
    const Ref<UILayer> layer = UIManager::CoverLayer();
    const Ref<UICover> cover = layer->GetElement(key).As<UICover>();
    cover->SetProgressAndText(0.0f, "");
    layer->SetState({key});
    while (cover->IsPlaying()) co_await NextFrame;
    while (isDone && !isDone()) co_await NextFrame;
    layer->Clean();
}

void UICoverMain::Describe(Fields<UICoverMain>& fields) {
    fields.Add("slider", &UICoverMain::slider)
        .Required("staticText", &UICoverMain::_staticText)
        .Required("animatedText", &UICoverMain::_animatedText)
        .Required("loadingDotAnimation", &UICoverMain::loadingDotAnimation)
        .Add("hidesWorld", &UICoverMain::_hidesWorld);
}

void UICoverMain::SetProgress(float value) {
    if (slider) slider->SetValue(value);
}

void UICoverMain::SetText(std::string text) {
    if (!text.empty()) _staticText->SetText(std::move(text));
}

void UICoverMain::InitializeDefaultAnimation() {
    _dotsHeld = false;
    _otherLevelToo = false;
    loadingDotAnimation->InitializeAnimation(_staticText, _animatedText);
}

void UICoverMain::StopRoutines() { loadingDotAnimation->StopAllRoutines(); }

bool UICoverMain::GoOnWithTheDots() {
    if (!std::exchange(_dotsHeld, false)) return false;
    loadingDotAnimation->GoOn(_animatedText);
    return true;
}

Routine UICoverMain::HoldWhileWorldUndrawn(std::function<bool()> drawAhead) {
    const bool undrawn = HiddenWorldLeftUndrawn();
    if (!undrawn && !(drawAhead && drawAhead())) co_return;
    // The dots stand still meanwhile, as everything else does, and the bar shows that the wait goes on. Moving on by
    // real seconds, they would show their third dot for the first time within the hold on one machine and after it on
    // another: the atlas would take that dot in at another turn, what it takes in after it would lie elsewhere in it,
    // and the battle would be drawn a shade differently at the edges of its controls.
    StopRoutines();
    _dotsHeld = true;
    const float scale = Time::Scale();
    Time::SetScale(0);
    const float start = slider ? slider->Value() : 0.0f;
    int frame = 0;
    const auto moveTheBarOn = [&] {
        const int held = std::min(++frame, MostFramesHeld);
        SetProgress(start + (1.0f - start) * static_cast<float>(held) / (MostFramesHeld + 1));
    };
    while (frame < MostFramesHeld && HiddenWorldLeftUndrawn()) {
        moveTheBarOn();
        co_await NextFrame;
    }
    // What is drawn ahead stands still under the screen in frames of its own, so that the frame that takes the screen
    // away has only its own drawing to do. The last of them began with the clock held, as the last of any hold does:
    // the shadows then go on as though there had been none.
    if (!undrawn || (drawAhead && drawAhead())) {
        for (bool heldFromItsStart = false; !heldFromItsStart;) {
            heldFromItsStart = Time::Delta() <= 0.0f;
            moveTheBarOn();
            co_await NextFrame;
        }
    }
    Time::SetScale(scale);
}

}  // namespace GameCore
