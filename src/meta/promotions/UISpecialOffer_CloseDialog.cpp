/*
 * Binds the widgets of a dialog shown over a cannon offer and closes both windows when the player
 * chooses to leave.
 */
#include "meta/promotions/UISpecialOffer_CloseDialog.h"

#include "engine/content/Fields.h"
#include "screens/map/MapWidgets.h"
#include "screens/widgets/buttons/UICommonButton.h"
#include "ui/elements/UILayer.h"
#include "ui/elements/UIManager.h"

namespace GameCore {

REGISTER_TYPE(UISpecialOffer_CloseDialog, UIElement);

void UISpecialOffer_CloseDialog::Describe(Engine::Fields<UISpecialOffer_CloseDialog>& fields) {
    fields.Required("cannonRepresentation", &UISpecialOffer_CloseDialog::cannonRepresentation)
        .Required("commonButton", &UISpecialOffer_CloseDialog::commonButton)
        .Operation("Close", &UISpecialOffer_CloseDialog::Close);
}

void UISpecialOffer_CloseDialog::Close() {
    const Engine::Ref<UILayer> layer = UIManager::MainLayer();
    // Each call removes whatever is on top, so the dialog must be the top state with the offer
    // directly under it; another window between them would be closed in the offer's place.
    layer->CloseTopState();
    layer->CloseTopState();
}

}  // namespace GameCore
