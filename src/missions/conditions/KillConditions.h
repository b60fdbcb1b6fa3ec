#pragma once

#include <vector>

#include "battle/units/Team.h"
#include "missions/conditions/Condition.h"

namespace GameCore {

class BaseUnit;
class PlayerUnit;
class Unit;

/// Done when the scene's `UnitObserver` sees no active enemy any more.
class IsAllEnemiesKilled : public Condition {
protected:
    void OnEnabled() override;
    void OnDisabled() override;
};

/// The base of the conditions that hear of every death.
class DeathCondition : public Condition {
protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    virtual void OnUnitDied(const Engine::Ref<BaseUnit>& died) = 0;
};

/// Done when the player's gun is destroyed.
class IsPlayerKilled : public DeathCondition {
public:
    static void Describe(Engine::Fields<IsPlayerKilled>& fields);

    bool HasRestart() const override { return !disableRestart; }

    Engine::Ref<PlayerUnit> player;
    bool disableRestart = false;

private:
    void OnUnitDied(const Engine::Ref<BaseUnit>& died) override;
};

/// Done when all of its units are dead, or the first of them.
class IsKilled : public DeathCondition {
public:
    static void Describe(Engine::Fields<IsKilled>& fields);

    int MaxCount() const override { return static_cast<int>(units.size()); }
    std::string GetDebugInfo() const override;

    std::vector<Engine::Ref<Unit>> units;
    ConditionCheckType conditionCheckType = ConditionCheckType::All;

private:
    void OnUnitDied(const Engine::Ref<BaseUnit>& died) override;
};

/// The loss of what the player defends. A second chance revives it.
class IsBaseDestroyed : public IsKilled {
public:
    static void Describe(Engine::Fields<IsBaseDestroyed>& fields);

    bool HasRestart() const override { return !disableRestart; }
    void Restart() override;

    bool disableRestart = false;
};

/// Done when so many units of a team have died.
class IsKilledCount : public DeathCondition {
public:
    static void Describe(Engine::Fields<IsKilledCount>& fields);

    int MaxCount() const override { return goalCount; }
    std::string GetDebugInfo() const override;

    int goalCount = 0;
    bool autoCountGoal = false;  ///< the goal is every unit of the loaded scenes whose death would count
    Team team;
    bool onlyByPlayer = false;

protected:
    void OnEnabled() override;

private:
    void OnUnitDied(const Engine::Ref<BaseUnit>& died) override;
};

}  // namespace GameCore
