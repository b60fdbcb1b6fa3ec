/*
 * Builds the HUD's ability buttons and passes their presses on. A press goes from the button's
 * event to the strip, which raises its own event with the same ability, so a listener needs to
 * subscribe only to the strip. The gliding bomb's button also listens to its ability and redraws
 * its text and colour whenever the kill count changes.
 */
#include "battle/cannon/abilities/UISpecialAbilities.h"

#include <stdexcept>

#include "battle/cannon/abilities/SpecialAbilityGlidingBomb.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/text/Label.h"
#include "engine/content/Fields.h"

namespace GameCore {

using namespace Engine;

namespace {

constexpr Color AvailableColor{1, 1, 1, 1};
constexpr Color LockedColor{0.5f, 0.5f, 0.5f, 1};

}  // namespace

REGISTER_TYPE(UISpecialAbilityButton, Component);

void UISpecialAbilityButton::Describe(Fields<UISpecialAbilityButton>& fields) {
    fields.Operation("OnPressed", &UISpecialAbilityButton::OnPressed);
}

void UISpecialAbilityButton::OnPressed() { ButtonPressedEvent.Raise(_ability); }

REGISTER_TYPE(UISpecialAbilityButtonGlidingBomb, UISpecialAbilityButton);

void UISpecialAbilityButtonGlidingBomb::Describe(Fields<UISpecialAbilityButtonGlidingBomb>& fields) {
    fields.Required("image", &UISpecialAbilityButtonGlidingBomb::_image)
        .Required("text", &UISpecialAbilityButtonGlidingBomb::_text);
}

void UISpecialAbilityButtonGlidingBomb::Set(const Ref<ISpecialAbility>& ability) {
    // The base class stores the ability that OnPressed checks and sends, so this call must stay.
    UISpecialAbilityButton::Set(ability);
    // The cast result is used at once, so this button's template belongs only with a gliding-bomb
    // ability.
    _glidingBombAbility = ability.As<SpecialAbilityGlidingBomb>();
    _glidingBombAbility->KillsToUnlockChangedEvent.Subscribe(this,
                                                             &UISpecialAbilityButtonGlidingBomb::OnKillCountChanged);
    // The event tells only of later changes, so the first state is drawn by hand.
    OnKillCountChanged();
}

void UISpecialAbilityButtonGlidingBomb::OnKillCountChanged() {
    const int kills = _glidingBombAbility->KillsToUnlock();
    // A count of 2 shows "Need 2 kills", and 0 shows "READY!".
    _text->SetText(kills <= 0 ? std::string("READY!") : fmt::format("Need {0} kills", kills));
    _image->SetColor(_glidingBombAbility->IsAvailable() ? AvailableColor : LockedColor);
}

void UISpecialAbilityButtonGlidingBomb::OnPressed() {
    // A press before Set has supplied an ability is ignored, as is one on a locked ability.
    if (_ability && _ability->IsAvailable()) UISpecialAbilityButton::OnPressed();
}

REGISTER_TYPE(UISpecialAbilities, UIElement);

void UISpecialAbilities::Describe(Fields<UISpecialAbilities>& fields) {
    fields.Required("buttonsRoot", &UISpecialAbilities::_buttonsRoot);
}

void UISpecialAbilities::SetAbilities(const std::vector<Ref<ISpecialAbility>>& abilities) {
    // Clear has to come first; otherwise a second set of buttons would be added beside the old
    // ones.
    if (!_buttons.empty()) throw std::logic_error("The strip of special abilities already has its buttons");
    for (const auto& ability : abilities) {
        // Each ability supplies its own button template, so the strip needs no knowledge of the
        // kinds of ability.
        const auto button = Instantiate(ability->ActivateAbilityButtonTemplate(), _buttonsRoot);
        button->Set(ability);
        button->ButtonPressedEvent.Subscribe(this, &UISpecialAbilities::OnActivateAbilityButtonPressed);
        _buttons[ability] = button;
    }
}

void UISpecialAbilities::Clear() {
    for (const auto& [ability, button] : _buttons) {
        // A button may already be gone by now; its entry is still dropped below, which lets
        // SetAbilities work again.
        if (button) Destroy(button->GetObject());
    }
    _buttons.clear();
}

void UISpecialAbilities::OnActivateAbilityButtonPressed(const Ref<ISpecialAbility>& ability) {
    ActivateAbilityButtonPressedEvent.Raise(ability);
}

}  // namespace GameCore
