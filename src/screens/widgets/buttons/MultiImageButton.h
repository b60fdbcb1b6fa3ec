#pragma once

#include "engine/canvas/controls/Button.h"

namespace GameCore {

/// A button that tints a list of graphics by its state, and nothing else.
class MultiImageButton : public Engine::Button {
public:
    static void Describe(Engine::Fields<MultiImageButton>& fields);

protected:
    void ShowState(Engine::ControlState state, bool instant) override;

    std::vector<Engine::Ref<Engine::Graphic>> targetGraphics;
};

}  // namespace GameCore
