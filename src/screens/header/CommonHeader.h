/*
 * Gives dialogs one component through which to restyle and label their header. The piece
 * references may stay empty, and a call meant for an empty one does nothing, so callers need not
 * know which pieces a header has.
 */
#pragma once

#include "engine/canvas/graphics/Sprite.h"
#include "engine/scene/Component.h"
#include "game/configs/ColorCollection.h"

namespace Engine {
class GradientEffect;
class Image;
class Label;
}  // namespace Engine

namespace GameCore {

class UICommonButton;

/// The coloured strip at the top of a dialog window.
class CommonHeader : public Engine::Component {
public:
    static void Describe(Engine::Fields<CommonHeader>& fields);

    // Looks the type up in the colour collection, so that config has to be available by the time
    // of the call.
    void SetPreset(HeaderPresetType type);
    /// Nothing without a preset.
    void SetPreset(const HeaderPreset* preset);
    void SetBackgroundSprite(Engine::Sprite sprite);
    void SetBackgroundColor(Engine::Color color);
    void SetHeaderText(std::string text);
    void SetCloseButtonBehaviour(std::function<void()> onClose);

private:
    Engine::Ref<Engine::Image> mainBackground;
    Engine::Ref<Engine::Label> headerText;
    Engine::Ref<UICommonButton> closeButton;
    Engine::Ref<Engine::GradientEffect> backgroundGradient;
    Engine::Ref<Engine::GradientEffect> lineGradient;
    Engine::Ref<Engine::GradientEffect> shadowGradient;
};

}  // namespace GameCore
