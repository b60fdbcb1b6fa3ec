/*
 * Runs a tutorial window whose way out is Close, reached from both the main button and the
 * optional full-screen one. OnEnabled starts the tap delay, points the line at its target and
 * wires the buttons; OnLateFrame keeps following that target, and OnDisabled unwires the buttons.
 */
#include "battle/cannon/hud/airstrike/UIAirStrikeTutorial.h"

#include "engine/canvas/controls/Button.h"
#include "engine/canvas/graphics/Polyline.h"
#include "engine/content/Fields.h"
#include "missions/tutorial/GameMetricsTutorial.h"
#include "missions/tutorial/SlidePointer.h"
#include "missions/tutorial/UIFocusFader.h"
#include "screens/widgets/buttons/UICommonButton.h"
#include "toolkit/text/Loc.h"
#include "ui/audio/InterfaceSounds.h"
#include "ui/elements/UIManager.h"

namespace GameCore {

using namespace Engine;

REGISTER_TYPE(UIAirStrikeTutorial, UIElement);

void UIAirStrikeTutorial::Describe(Fields<UIAirStrikeTutorial>& fields) {
    fields.Add("screenButton", &UIAirStrikeTutorial::screenButton)
        .Required("mainButton", &UIAirStrikeTutorial::mainButton)
        .Add("line", &UIAirStrikeTutorial::line)
        .Add("delayClickTimer", &UIAirStrikeTutorial::delayClickTimer)
        .Required("data", &UIAirStrikeTutorial::data);
}

Ref<UIFocusFader> UIAirStrikeTutorial::GetUIFocusFader() {
    return UIManager::MainLayer()->GetElement<GameCore::UIFocusFader>();
}

void UIAirStrikeTutorial::OnEnabled() {
    UIElement::OnEnabled();
    delayClickTimer.Run();
    SlidePointer::PointAt(data, _uiFocus, line);
    mainButton->SetTerm("UI/Next");
    mainButton->SetViewPreset(ButtonViewPreset::green);
    mainButton->SetClickAction([this] { Close(); }, false);
    if (screenButton) {
        // Cleared before subscribing, so that enabling the window again does not leave Close
        // subscribed twice.
        screenButton->RemoveAllListeners();
        screenButton->OnClick.Subscribe(this, &UIAirStrikeTutorial::Close);
    }
    GameMetricsTutorial::SendAirStrikeEvent();
}

void UIAirStrikeTutorial::OnLateFrame() { SlidePointer::FollowHole(data, _uiFocus, line); }

void UIAirStrikeTutorial::OnDisabled() {
    // The action captures this, so it must not outlive the window's time on screen.
    mainButton->SetClickAction(nullptr, false);
    if (screenButton) screenButton->RemoveAllListeners();
    UIElement::OnDisabled();
}

void UIAirStrikeTutorial::Close() {
    // Taps before the delay has run out are dropped, not queued, so the player has to tap again.
    if (!delayClickTimer.IsComplete()) return;
    PlayInterfaceSound("CloseWindow");
    // This closes whatever state is on top, so the window must be the top one here. The callback
    // comes after it, so that a window it opens is not the one closed.
    UIManager::MainLayer()->CloseTopState();
    if (onComplete) onComplete();
}

}  // namespace GameCore
