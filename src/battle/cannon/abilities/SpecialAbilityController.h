#pragma once

#include <vector>

#include "engine/scene/Component.h"

namespace GameCore {

class ISpecialAbility;
class SpecialAbilityBase;
class UISpecialAbilities;

/// The special abilities of a mission: puts their buttons on the HUD and runs one at a time.
class SpecialAbilityController : public Engine::Component {
public:
    static void Describe(Engine::Fields<SpecialAbilityController>& fields);

    /// Once the gun's HUD is on screen, with its strip of ability buttons.
    void Init(const Engine::Ref<UISpecialAbilities>& uiSpecialAbilities);

    bool IsRunningAbility() const { return _isRunningAbility; }
    const std::vector<Engine::Ref<SpecialAbilityBase>>& Abilities() const { return _specialAbilities; }

protected:
    /// A replay builds a new controller, which fills the strip anew.
    void OnDestroyed() override;

private:
    void OnActivateAbilityButtonPressed(const Engine::Ref<ISpecialAbility>& ability);
    Engine::Routine RunAbility(Engine::Ref<ISpecialAbility> ability);

    std::vector<Engine::Ref<SpecialAbilityBase>> _specialAbilities;  ///< in button order
    bool _isRunningAbility = false;
    Engine::Ref<UISpecialAbilities> _uiSpecialAbilities;
};

}  // namespace GameCore
