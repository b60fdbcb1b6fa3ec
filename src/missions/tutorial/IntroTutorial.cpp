/*
 * Runs the spoken intro as one coroutine over two UI states, the dimming fader below and the
 * commander above. Each step sets the speech, moves or opens the hole, waits half a second with
 * input off, then lets WaitForPlayer take one tap. Game time stands throughout, so the pauses
 * count real seconds.
 */
#include "missions/tutorial/IntroTutorial.h"

#include "battle/cannon/hud/UICannon.h"
#include "battle/cannon/hud/widgets/UIFireButton.h"
#include "engine/canvas/controls/Joystick.h"
#include "engine/canvas/events/EventSystem.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/core/Time.h"
#include "engine/routine/Wait.h"
#include "missions/tutorial/Tutorial.h"
#include "missions/tutorial/UICommander.h"
#include "missions/tutorial/UIFocusFader.h"
#include "toolkit/text/Loc.h"
#include "ui/elements/UIManager.h"

namespace GameCore::Tutorial {

using namespace Engine;

namespace {

constexpr float Pause = 0.5f;  ///< real s before a step takes a tap

/// What one spoken step needs: the commander, and whether the player has tapped it away.
struct Talk {
    // Empty until the fader is up; Speak must not be called before it is set.
    Ref<UICommander> commander;
    // Shared, because the close action keeps its own copy of the pointer and sets the flag that
    // the routine is waiting on.
    std::shared_ptr<bool> isStepComplete = std::make_shared<bool>(false);

    // Replaces the close action, so a tap only marks the step as done and the commander stays on
    // screen for the next one.
    void Speak(std::string_view term) const {
        commander->SetSpeech({Loc::Localized(term)});
        commander->CloseAction() = [done = isStepComplete] { *done = true; };
    }
};

// Input is on only during this wait. The flag is cleared afterwards, or the next step would end at
// once.
Routine WaitForPlayer(std::shared_ptr<bool> isStepComplete) {
    EventSystem::SetEnabled(true);
    co_await Until([isStepComplete] { return *isStepComplete; });
    *isStepComplete = false;
    EventSystem::SetEnabled(false);
}

UIFocus::FocusSettings FocusOn(const Ref<SceneObject>& control, Vector2 holeSize, Vector2 offset, bool showOnEnable) {
    return {control, holeSize, offset, nullptr, showOnEnable, true, true, true, 0};
}

}  // namespace

Routine ShowIntroTutorial() {
    if (TutorialUserData::Intro()) co_return;

    Time::SetScale(0);
    const auto layer = UIManager::MainLayer();
    const Ref<UICannon> cannon = layer->GetElement<UICannon>();
    const UIStatePtr faderState = UIState::Of({UIKey<UIFocusFader>()});
    const UIStatePtr commanderState = UIState::Of({UIKey<UICommander>()});
    Talk talk;
    EventSystem::SetEnabled(false);

    const Ref<UIFocusFader> fader = layer->GetElement<UIFocusFader>();
    Ref<UIFocus> hole;
    // Round the stick itself: this screen's stick object is the stick, not a corner zone that holds it.
    fader->Set(FocusOn(cannon->Joystick()->GetObject(), {300, 300}, {0, 0}, false), hole, false);
    // The hole was set up with showOnEnable false, so the stick is uncovered only in step 2, after
    // the welcome.
    layer->AddState(faderState);
    co_await RealSeconds(Pause);

    talk.commander = layer->GetElement<UICommander>();
    talk.Speak("Tutorial/Step1.Welcome");
    layer->AddState(commanderState);
    co_await RealSeconds(Pause);
    co_await WaitForPlayer(talk.isStepComplete);

    talk.Speak("Tutorial/Step2.Joystick");
    hole->ShowFocusOnCurrentTarget();
    co_await RealSeconds(Pause);
    co_await WaitForPlayer(talk.isStepComplete);

    talk.Speak("Tutorial/Step3.Zoom");
    hole->Retarget(FocusOn(cannon->ZoomButtonImage()->GetObject(), {200, 200}, {0, 0}, true));
    co_await RealSeconds(Pause);
    co_await WaitForPlayer(talk.isStepComplete);

    // The commander stands in the fire button's corner.
    talk.commander->SetAlign(CommanderAlign::Left);
    talk.Speak("Tutorial/Step4.Fire");
    hole->Retarget(FocusOn(cannon->FireButton()->IconImage()->GetObject(), {200, 200}, {0, 0}, true));
    co_await RealSeconds(Pause);
    co_await WaitForPlayer(talk.isStepComplete);

    hole->HideFocus();
    talk.Speak("Tutorial/Step5.GoodLuck");
    // The last tap closes both states, first the commander and then the fader under it, in reverse
    // order of their adding.
    talk.commander->CloseAction() = [] {
        UIManager::MainLayer()->CloseTopState();
        UIManager::MainLayer()->CloseTopState();
    };
    co_await RealSeconds(Pause);
    // Input stays on from here, as this step ends when both elements are inactive rather than
    // through WaitForPlayer.
    EventSystem::SetEnabled(true);
    const Ref<UICommander> commander = talk.commander;
    co_await While([commander, fader] { return commander->IsActive() || fader->IsActive(); });

    // Undoes the move to the left made for the fire button, once the commander is off the screen.
    commander->SetAlign(CommanderAlign::Right);
    // Saved only at the very end, so an intro that was broken off plays again from the start.
    TutorialUserData::SetIntro(true);
    Time::SetScale(1);
}

}  // namespace GameCore::Tutorial
