#pragma once

#include <functional>

#include "ui/elements/UIElement.h"

namespace Engine {
class Button;
}

namespace GameCore {

class UICommonButton;

/// Asks whether the game may send notifications.
class UINotificationAgreement : public UIElement {
public:
    static void Describe(Engine::Fields<UINotificationAgreement>& fields);

    /// Agreeing runs `onAgreeNotifications` and then `requestAuth`. Any of the three may be empty.
    void Initialize(std::function<void()> onAgreeNotifications, std::function<void()> onCloseAgreement,
                    std::function<void()> requestAuth);

private:
    Engine::Ref<Engine::Button> closeButton;
    Engine::Ref<UICommonButton> agreeButton;
};

}  // namespace GameCore
