/*
 * Plays the closing sound and closes whatever state is on top of the main layer, so the window
 * must be the top one when `Close` runs.
 */
#include "screens/crew/UICongratulations.h"

#include "engine/content/Fields.h"
#include "ui/audio/InterfaceSounds.h"
#include "ui/elements/UILayer.h"
#include "ui/elements/UIManager.h"

namespace GameCore {

REGISTER_TYPE(UICongratulations, UIElement);

void UICongratulations::Describe(Engine::Fields<UICongratulations>& fields) {
    fields.Operation("Close", &UICongratulations::Close);
}

void UICongratulations::Close() {
    PlayInterfaceSound("CloseWindow");
    UIManager::MainLayer()->CloseTopState();
}

}  // namespace GameCore
