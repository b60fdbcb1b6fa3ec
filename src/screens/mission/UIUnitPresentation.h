#pragma once

#include "engine/canvas/graphics/Sprite.h"
#include "ui/elements/UIElement.h"

namespace Engine {
class Image;
class Label;
}  // namespace Engine

namespace GameCore {

class UICommonButton;
class UnitPresentationConfig;

/// The card of an enemy that the player meets for the first time. It can be closed only after a moment.
class UIUnitPresentation : public UIElement {
public:
    static void Describe(Engine::Fields<UIUnitPresentation>& fields);

    void Set(const UnitPresentationConfig& config, std::function<void()> onClose);

protected:
    void OnEnabled() override;

private:
    Engine::Routine AllowClosing();

    Engine::Ref<Engine::Label> unitHeader;
    Engine::Ref<Engine::Label> unitName;
    Engine::Ref<Engine::Label> unitType;
    Engine::Ref<Engine::Label> unitDescription;
    Engine::Ref<Engine::Image> background;
    Engine::Ref<Engine::Image> unitImage;
    Engine::Ref<UICommonButton> button;
    float canCloseDelay = 1;  ///< s of real time
    Engine::Sprite _defaultBackground;
    bool _hasDefaultBackground = false;
};

}  // namespace GameCore
