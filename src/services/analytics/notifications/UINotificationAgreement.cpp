/*
 * Wires the two buttons of the consent popup to callbacks its opener passes to Initialize; the
 * popup itself keeps no answer.
 */
#include "services/analytics/notifications/UINotificationAgreement.h"

#include "engine/canvas/controls/Button.h"
#include "engine/content/Fields.h"
#include "screens/widgets/buttons/UICommonButton.h"

using namespace Engine;

namespace GameCore {

REGISTER_TYPE(UINotificationAgreement, UIElement);

void UINotificationAgreement::Describe(Fields<UINotificationAgreement>& fields) {
    fields.Required("closeButton", &UINotificationAgreement::closeButton)
        .Required("agreeButton", &UINotificationAgreement::agreeButton);
}

void UINotificationAgreement::Initialize(std::function<void()> onAgreeNotifications,
                                         std::function<void()> onCloseAgreement, std::function<void()> requestAuth) {
    agreeButton->SetBackground(ButtonViewPreset::green);
    agreeButton->SetClickAction([onAgreeNotifications, requestAuth] {
        // The agreement is handled first, so that a refusal by the system, which comes later, has
        // the last word.
        if (onAgreeNotifications) onAgreeNotifications();
        if (requestAuth) requestAuth();
    });
    // Drops earlier handlers, so a second Initialize leaves one, or none if the callback is empty.
    closeButton->OnClick.Clear();
    if (onCloseAgreement) closeButton->OnClick.Subscribe(this, std::move(onCloseAgreement));
}

}  // namespace GameCore
