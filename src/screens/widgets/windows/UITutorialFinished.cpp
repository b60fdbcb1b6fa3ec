/*
 * Reports the end of the tutorial as soon as the element is initialised, then waits for the exit
 * button, which closes whichever state is on top of the main layer at that moment.
 */
#include "screens/widgets/windows/UITutorialFinished.h"

#include "engine/content/Fields.h"
#include "missions/tutorial/GameMetricsTutorial.h"
#include "screens/widgets/buttons/UICommonButton.h"
#include "ui/elements/UIManager.h"

namespace GameCore {

REGISTER_TYPE(UITutorialFinished, UIElement);

void UITutorialFinished::Describe(Engine::Fields<UITutorialFinished>& fields) {
    fields.Required("exitButton", &UITutorialFinished::exitButton);
}

void UITutorialFinished::Initialize() {
    exitButton->SetClickAction(&OnExitClick);
    GameMetricsTutorial::SendTutorialFinishedEvent();
}

void UITutorialFinished::OnExitClick() { UIManager::MainLayer()->CloseTopState(); }

}  // namespace GameCore
