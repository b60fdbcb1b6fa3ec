#pragma once

#include "battle/cannon/abilities/SpecialAbility.h"

namespace GameCore {

class BaseUnit;
class GlidingBombController;

/// The gliding bomb: earned by kills of the player's, other than of infantry, and earned anew after each run.
class SpecialAbilityGlidingBomb : public SpecialAbilityBase {
public:
    static void Describe(Engine::Fields<SpecialAbilityGlidingBomb>& fields);

    Engine::Ref<UISpecialAbilityButton> ActivateAbilityButtonTemplate() const override {
        return _activateAbilityButtonTemplate;
    }
    Engine::Routine Run(StopCondition stopCondition) override;

    int UnlockAfterKills() const { return _unlocksAfterKills; }
    int KillsToUnlock() const { return _killsToUnlock; }
    /// The ability is available exactly at 0.
    void SetKillsToUnlock(int kills);

    Engine::Event<> KillsToUnlockChangedEvent;

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void OnUnitDied(const Engine::Ref<BaseUnit>& unit);

    Engine::Ref<GlidingBombController> _glidingBombController;
    Engine::Ref<UISpecialAbilityButton> _activateAbilityButtonTemplate;
    int _unlocksAfterKills = 2;
    int _killsToUnlock = 0;
};

}  // namespace GameCore
