#pragma once

#include "engine/core/Color.h"
#include "engine/scene/Component.h"

namespace Engine {
class Button;
class Image;
class Label;
}  // namespace Engine

namespace GameCore {

/// One entry of a list of choices, lit while it is the chosen one.
class LanguageSelectorButton : public Engine::Component {
public:
    static void Describe(Engine::Fields<LanguageSelectorButton>& fields);

    void Set(std::string text, std::function<void()> clickCallback);
    void SetVisual(bool isActive);

private:
    Engine::Ref<Engine::Label> _languageText;
    Engine::Ref<Engine::Image> _backgroundImage;
    Engine::Ref<Engine::Image> _borderImage;
    Engine::Color _activeTextColor;
    Engine::Color _inactiveTextColor;
    Engine::Color _activeBorderColor;
    Engine::Color _inactiveBorderColor;
    Engine::Color _activeBackgroundColor;
    Engine::Color _inactiveBackgroundColor;
    Engine::Ref<Engine::Button> _button;  ///< the one on the own object if none
};

}  // namespace GameCore
