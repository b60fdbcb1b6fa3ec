/*
 * Leads the player through a row of slides, with a dot for each and a hole and line pointing at
 * the slide's control. Enabling builds the dots and opens the first slide; from then on SetScreen
 * does the whole change of slide and gives the buttons either Next or Close, bound to that slide's
 * index. One timer, shared by both, holds back taps that come too soon. Close shuts the top state
 * of the main layer and then runs the callback given to Set.
 */
#include "missions/tutorial/UISlideIterator.h"

#include "engine/canvas/controls/Button.h"
#include "engine/canvas/graphics/Polyline.h"
#include "engine/content/Fields.h"
#include "missions/tutorial/GameMetricsTutorial.h"
#include "missions/tutorial/SlidePointer.h"
#include "screens/widgets/buttons/UICommonButton.h"
#include "screens/widgets/looks/Selectable.h"
#include "toolkit/text/Loc.h"
#include "ui/audio/InterfaceSounds.h"
#include "ui/elements/UIManager.h"

namespace GameCore {

using namespace Engine;

// Only the screen is required, since SetScreen uses it without a test.
void SliderScreenData::Describe(Fields<SliderScreenData>& fields) {
    fields.Required("screen", &SliderScreenData::screen)
        .Add("fromRect", &SliderScreenData::fromRect)
        .Add("templateName", &SliderScreenData::templateName)
        .Add("targetElementPath", &SliderScreenData::targetElementPath)
        .Add("holeSize", &SliderScreenData::holeSize)
        .Add("offset", &SliderScreenData::offset);
}

REGISTER_TYPE(UISlideIterator, UIElement);

void UISlideIterator::Describe(Fields<UISlideIterator>& fields) {
    fields.Required("dotLayout", &UISlideIterator::dotLayout)
        .Required("dotTemplate", &UISlideIterator::dotTemplate)
        .Add("screenButton", &UISlideIterator::screenButton)
        .Required("mainButton", &UISlideIterator::mainButton)
        .Add("line", &UISlideIterator::line)
        .Add("screens", &UISlideIterator::screens)
        .Add("delayClickTimer", &UISlideIterator::delayClickTimer)
        .Add("backgroundAlpha", &UISlideIterator::backgroundAlpha);
}

Ref<UIFocusFader> UISlideIterator::Fader() { return UIManager::MainLayer()->GetElement<UIFocusFader>(); }

void UISlideIterator::OnEnabled() {
    UIElement::OnEnabled();
    dotTemplate->GetObject()->SetActive(false);
    _currentIndex = 0;
    // The dots must exist before SetScreen, which selects one of them. The timer starts here as
    // well, so the first slide cannot be passed before it has run out.
    SetDots();
    SetScreen(0);
    delayClickTimer.Run();
}

void UISlideIterator::OnDisabled() {
    ClearButtonsAction();
    UIElement::OnDisabled();
}

void UISlideIterator::ClearButtonsAction() {
    mainButton->SetClickAction(nullptr, false);
    if (screenButton) screenButton->RemoveAllListeners();
}

void UISlideIterator::SetDots() {
    dotPool.Clear();
    for (size_t index = 0; index < screens.size(); ++index) {
        // The template was switched off in OnEnabled, so each dot is switched on explicitly.
        dotPool.Add(dotTemplate, dotLayout)->GetObject()->SetActive(true);
    }
}

void UISlideIterator::SetScreen(int index) {
    for (int dot = 0; dot < dotPool.Count(); ++dot) {
        dot == index ? dotPool[dot]->Select() : dotPool[dot]->Deselect();
    }
    for (int slide = 0; slide < std::ssize(screens); ++slide) screens[slide].screen->SetActive(slide == index);
    // With no slides the buttons are given no action.
    if (screens.empty()) return;
    // Of three slides, 0 and 1 lead to Next and 2 to Close. An index past the end counts as last,
    // and the clamp below then points at the last slide's control.
    const bool isLast = index >= std::ssize(screens) - 1;
    UpdateFocus(screens[std::min<size_t>(index, screens.size() - 1)]);
    mainButton->SetTerm(isLast ? "UI/GotIt" : "UI/Next");
    mainButton->SetViewPreset(isLast ? ButtonViewPreset::orange : ButtonViewPreset::green);
    std::function<void()> action = isLast ? std::function<void()>([this, index] { Close(index); })
                                          : std::function<void()>([this, index] { Next(index); });
    mainButton->SetClickAction(action, false);
    if (screenButton) {
        // Without this the listeners of earlier slides would stay, and one tap would run their
        // actions too.
        screenButton->RemoveAllListeners();
        screenButton->OnClick.Subscribe(this, action);
    }
}

void UISlideIterator::Next(int index) {
    if (!delayClickTimer.IsComplete()) return;
    // Started anew for each slide, so a quick double tap moves on by one slide, not two.
    delayClickTimer.Run();
    PlayTapSound();
    _currentIndex++;
    SetScreen(_currentIndex);
    // This is the slide just left, not the one now shown. It is a copy, so it still holds after
    // SetScreen has replaced the action that passed it.
    GameMetricsTutorial::SendFirstTutorialEvent(index);
}

void UISlideIterator::Close(int index) {
    GameMetricsTutorial::SendFirstTutorialEvent(index);
    if (!delayClickTimer.IsComplete()) return;
    PlayInterfaceSound("CloseWindow");
    // Closed before the callback runs; the other way round, a state opened by the callback could
    // be the top one and be closed instead.
    UIManager::MainLayer()->CloseTopState();
    if (onComplete) onComplete();
}

void UISlideIterator::OnLateFrame() {
    // The test also covers an empty list, where index 0 has no slide.
    if (_currentIndex < std::ssize(screens)) SlidePointer::FollowHole(screens[_currentIndex], _uiFocus, line);
}

void UISlideIterator::UpdateFocus(const SliderScreenData& slide) {
    // Set after the hole is opened, because the fader goes back to its default alpha whenever it
    // is enabled. If no control was found, the alpha is left as it is.
    if (SlidePointer::PointAt(slide, _uiFocus, line)) Fader()->SetBackgroundAlpha(backgroundAlpha);
}

}  // namespace GameCore
