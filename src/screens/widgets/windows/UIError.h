#pragma once

#include "ui/elements/UIElement.h"

namespace GameCore {

class UICommonButton;

/// Says that something could not be loaded.
class UIError : public UIElement {
public:
    static void Describe(Engine::Fields<UIError>& fields);

    /// Shows it outside any state. Its button hides it and then runs `onCloseClick`.
    void Initialize(std::function<void()> onCloseClick, int sortingOrder);

private:
    Engine::Ref<UICommonButton> _closeButton;
};

}  // namespace GameCore
