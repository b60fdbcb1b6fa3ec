/*
 * Shows one localized line in the main UI layer's single-message element. The component holds only
 * the key, so the text is looked up anew at each call of ShowMessage.
 */
#include "battle/cannon/cameras/CutsceneMessage.h"

#include "battle/cannon/hud/messages/UIMessage.h"
#include "engine/content/Fields.h"
#include "toolkit/text/Loc.h"
#include "ui/elements/UIManager.h"

namespace GameCore {

using namespace Engine;

REGISTER_TYPE(CutsceneMessage, Component);

void CutsceneMessage::Describe(Fields<CutsceneMessage>& fields) {
    fields.Required("messageKey", &CutsceneMessage::messageKey);
}

void CutsceneMessage::ShowMessage() const {
    UIManager::MainLayer()->GetElement<UISingleMessage>()->ShowMessage(Loc::Localized(messageKey), std::nullopt, false);
}

}  // namespace GameCore
