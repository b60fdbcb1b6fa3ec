#pragma once

#include "ui/elements/UIElement.h"

namespace GameCore {

class UICommonButton;

/// Tells the player that the onboarding is over.
class UITutorialFinished : public UIElement {
public:
    static void Describe(Engine::Fields<UITutorialFinished>& fields);

    /// Call it after adding its state to the main layer.
    void Initialize();

private:
    static void OnExitClick();

    Engine::Ref<UICommonButton> exitButton;
};

}  // namespace GameCore
