#pragma once

#include "ui/elements/UIElement.h"

namespace GameCore {

/// The whole game is won.
class UICongratulations : public UIElement {
public:
    static void Describe(Engine::Fields<UICongratulations>& fields);

    void Close();
};

}  // namespace GameCore
