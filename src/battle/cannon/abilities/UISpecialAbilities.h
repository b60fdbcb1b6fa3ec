#pragma once

#include <map>
#include <vector>

#include "ui/elements/UIElement.h"

namespace Engine {
class Button;
class Image;
class Label;
}  // namespace Engine

namespace GameCore {

class ISpecialAbility;
class SpecialAbilityGlidingBomb;

/// The button of one ability on the HUD.
class UISpecialAbilityButton : public Engine::Component {
public:
    static void Describe(Engine::Fields<UISpecialAbilityButton>& fields);

    virtual void Set(const Engine::Ref<ISpecialAbility>& ability) { _ability = ability; }
    /// Bound to the button's click.
    virtual void OnPressed();

    Engine::Event<Engine::Ref<ISpecialAbility>> ButtonPressedEvent;

protected:
    Engine::Ref<ISpecialAbility> _ability;
};

/// The gliding bomb's button: grey with the kills still needed, then white and ready.
class UISpecialAbilityButtonGlidingBomb : public UISpecialAbilityButton {
public:
    static void Describe(Engine::Fields<UISpecialAbilityButtonGlidingBomb>& fields);

    void Set(const Engine::Ref<ISpecialAbility>& ability) override;
    /// Only while the ability is available.
    void OnPressed() override;

private:
    void OnKillCountChanged();

    Engine::Ref<Engine::Image> _image;
    Engine::Ref<Engine::Label> _text;
    Engine::Ref<SpecialAbilityGlidingBomb> _glidingBombAbility;
};

/// The HUD's strip of ability buttons, one for each ability of the mission.
class UISpecialAbilities : public UIElement {
public:
    static void Describe(Engine::Fields<UISpecialAbilities>& fields);

    /// Throws if the strip already has buttons.
    void SetAbilities(const std::vector<Engine::Ref<ISpecialAbility>>& abilities);
    /// Removes the buttons, so that the next mission's abilities can be set.
    void Clear();

    const std::map<Engine::Ref<ISpecialAbility>, Engine::Ref<UISpecialAbilityButton>>& Buttons() const {
        return _buttons;
    }

    Engine::Event<Engine::Ref<ISpecialAbility>> ActivateAbilityButtonPressedEvent;

private:
    void OnActivateAbilityButtonPressed(const Engine::Ref<ISpecialAbility>& ability);

    Engine::Ref<Engine::Transform> _buttonsRoot;
    std::map<Engine::Ref<ISpecialAbility>, Engine::Ref<UISpecialAbilityButton>> _buttons;
};

}  // namespace GameCore
