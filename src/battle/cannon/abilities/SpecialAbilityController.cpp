#include "battle/cannon/abilities/SpecialAbilityController.h"

#include "battle/cannon/abilities/SpecialAbility.h"
#include "battle/cannon/abilities/UISpecialAbilities.h"
#include "engine/content/Fields.h"

namespace GameCore {

using namespace Engine;

REGISTER_TYPE(SpecialAbilityController, Component);

void SpecialAbilityController::Describe(Fields<SpecialAbilityController>& fields) {
    fields.Add("specialAbilities", &SpecialAbilityController::_specialAbilities);
}

void SpecialAbilityController::Init(const Ref<UISpecialAbilities>& uiSpecialAbilities) {
    _uiSpecialAbilities = uiSpecialAbilities;
    std::vector<Ref<ISpecialAbility>> abilities(_specialAbilities.begin(), _specialAbilities.end());
    _uiSpecialAbilities->SetAbilities(abilities);
    _uiSpecialAbilities->ActivateAbilityButtonPressedEvent.Subscribe(
        this, &SpecialAbilityController::OnActivateAbilityButtonPressed);
}

void SpecialAbilityController::OnActivateAbilityButtonPressed(const Ref<ISpecialAbility>& ability) {
    if (!ability->IsAvailable() || _isRunningAbility) return;
    StartRoutine(RunAbility(ability));
}

Routine SpecialAbilityController::RunAbility(Ref<ISpecialAbility> ability) {
    _isRunningAbility = true;
    co_await ability->Run({});
    _isRunningAbility = false;
}

void SpecialAbilityController::OnDestroyed() {
    if (_uiSpecialAbilities) _uiSpecialAbilities->Clear();
}

}  // namespace GameCore
