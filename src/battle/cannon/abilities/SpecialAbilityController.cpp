/*
 * Connects a mission's abilities to the HUD strip and turns a button press into a coroutine that
 * hides the gun's HUD while the ability runs. The running flag is set as the run begins and
 * cleared once the HUD is back, and presses in between are dropped, not queued.
 */
#include "battle/cannon/abilities/SpecialAbilityController.h"

#include "battle/cannon/abilities/SpecialAbility.h"
#include "battle/cannon/abilities/UISpecialAbilities.h"
#include "battle/cannon/hud/UICannon.h"
#include "battle/cannon/hud/widgets/CannonAim.h"
#include "engine/content/Fields.h"
#include "ui/elements/UIManager.h"

namespace GameCore {

using namespace Engine;

REGISTER_TYPE(SpecialAbilityController, Component);

void SpecialAbilityController::Describe(Fields<SpecialAbilityController>& fields) {
    fields.Add("specialAbilities", &SpecialAbilityController::_specialAbilities);
}

void SpecialAbilityController::Init(const Ref<UISpecialAbilities>& uiSpecialAbilities) {
    _uiSpecialAbilities = uiSpecialAbilities;
    // The strip takes interface references, so the list is converted element by element, in the
    // same order.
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
    // The run has a view of its own; the reticle comes back only when the HUD brings it.
    const auto hud = UIManager::MainLayer()->GetElement<UICannon>();
    hud->Hide();
    UIManager::SceneLayer()->GetElement<CannonAim>()->ShowHideAim(false, true);
    // The empty stop condition lets the ability run its full length.
    co_await ability->Run({});
    hud->Show();
    _isRunningAbility = false;
}

void SpecialAbilityController::OnDestroyed() {
    // The strip refuses new abilities while it holds buttons, so they must go with this
    // controller. The reference is empty if Init was never called.
    if (_uiSpecialAbilities) _uiSpecialAbilities->Clear();
}

}  // namespace GameCore
