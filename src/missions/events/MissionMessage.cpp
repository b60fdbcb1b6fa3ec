/*
 * Shows a localized text through the main layer's `UISingleMessage`, and does nothing while there
 * is no `UIManager` instance.
 */
#include "missions/events/MissionMessage.h"

#include "battle/cannon/hud/messages/UIMessage.h"
#include "toolkit/text/Loc.h"
#include "ui/elements/UIManager.h"

namespace GameCore {

void MissionMessage::ShowMessage(std::string_view messageKey) {
    if (!UIManager::Instance()) return;
    UIManager::MainLayer()->GetElement<UISingleMessage>()->ShowMessage(Loc::Localized(messageKey), std::nullopt, false);
}

}  // namespace GameCore
