/*
 * Turns deaths in the battle into the end of a mission. DeathCondition listens to the shared death
 * event while it is enabled and hands each death to OnUnitDied, where the derived class decides
 * whether it matters and whether the goal is reached. IsAllEnemiesKilled listens to the unit
 * observer instead and has no count of its own.
 */
#include "missions/conditions/KillConditions.h"

#include <algorithm>

#include "battle/units/PlayerUnit.h"
#include "battle/units/Unit.h"
#include "battle/units/UnitObserver.h"
#include "engine/content/Fields.h"
#include "engine/scene/Scenes.h"
#include "game/campaign/CampaignManager.h"
#include "game/flow/GameManager.h"
#include "missions/KillFilter.h"
#include "missions/tutorial/GameMetricsTutorial.h"

namespace GameCore {

using namespace Engine;

REGISTER_TYPE(IsAllEnemiesKilled, Condition);

void IsAllEnemiesKilled::OnEnabled() { UnitObserver::OnEnemyUnitsGone->Subscribe(this, &Condition::WinCondition); }

void IsAllEnemiesKilled::OnDisabled() { UnitObserver::OnEnemyUnitsGone->UnsubscribeAll(this); }

REGISTER_TYPE(DeathCondition, Condition);

// OnUnitDied is virtual, so this one subscription reaches the derived class's handler. A derived
// class that overrides OnEnabled must call this one, or it hears of no deaths.
void DeathCondition::OnEnabled() { BaseUnit::OnUnitDied->Subscribe(this, &DeathCondition::OnUnitDied); }

void DeathCondition::OnDisabled() { BaseUnit::OnUnitDied->UnsubscribeAll(this); }

REGISTER_TYPE(IsPlayerKilled, DeathCondition);

void IsPlayerKilled::Describe(Fields<IsPlayerKilled>& fields) {
    fields.Required("player", &IsPlayerKilled::player).Add("disableRestart", &IsPlayerKilled::disableRestart);
}

void IsPlayerKilled::OnUnitDied(const Ref<BaseUnit>& died) {
    if (player && died == player) SetDone(true);
}

REGISTER_TYPE(IsKilled, DeathCondition);

void IsKilled::Describe(Fields<IsKilled>& fields) {
    fields.Add("units", &IsKilled::units).Add("conditionCheckType", &IsKilled::conditionCheckType);
}

void IsKilled::OnUnitDied(const Ref<BaseUnit>& died) {
    // With an empty list MaxCount() is 0, and under All the first death of any unit would meet the
    // goal.
    if (units.empty() || !died.As<Unit>()) return;
    for (const auto& unit : units) {
        // The loop does not stop at a match: a unit listed twice counts twice, in step with
        // MaxCount(), which counts entries.
        if (unit == died) SetCount(Count() + 1);
    }
    // For three units, All needs a count of 3 and AtLeastOne needs 1.
    const int needed = conditionCheckType == ConditionCheckType::AtLeastOne ? 1 : MaxCount();
    if (Count() >= needed) SetDone(true);
}

std::string IsKilled::GetDebugInfo() const {
    std::string info;
    for (const auto& unit : units) {
        if (unit) info += fmt::format("{}/{} ", unit->HP(), unit->MaxHP());
    }
    return info;
}

REGISTER_TYPE(IsBaseDestroyed, IsKilled);

void IsBaseDestroyed::Describe(Fields<IsBaseDestroyed>& fields) {
    fields.Add("disableRestart", &IsBaseDestroyed::disableRestart);
}

void IsBaseDestroyed::Restart() {
    // The count returns to 0 because the units are revived below; under All, a base of three parts
    // then takes three new deaths to lose.
    IsKilled::Restart();
    for (const auto& unit : units) {
        if (unit) unit->Revive();
    }
}

REGISTER_TYPE(IsKilledCount, DeathCondition);

void IsKilledCount::Describe(Fields<IsKilledCount>& fields) {
    // A goal read as 0 is met by the first kill, and so gives the mission away: a goal or its count that cannot be read
    // damages the mission's file.
    fields.Add("goalCount", &IsKilledCount::goalCount)
        .Strict()
        .Add("autoCountGoal", &IsKilledCount::autoCountGoal)
        .Strict()
        .Add("team", &IsKilledCount::team)
        .Add("onlyByPlayer", &IsKilledCount::onlyByPlayer);
}

void IsKilledCount::OnEnabled() {
    DeathCondition::OnEnabled();
    if (!autoCountGoal) return;
    // Only the team goes into this filter. Who will kill a unit is not known yet, so onlyByPlayer
    // has no part in the goal.
    const auto isCovered = [filter = KillFilter{team}](const Ref<Unit>& unit) { return filter.Covers(*unit); };
    // Replaces the goal read from the fields, at each enabling. Inactive units are included, so
    // that ones switched on later are in the goal: 3 active and 2 inactive of the team make 5.
    goalCount = static_cast<int>(std::ranges::count_if(Scenes::FindAll<Unit>(Inactive::Include), isCovered));
}

void IsKilledCount::OnUnitDied(const Ref<BaseUnit>& died) {
    if (!KillFilter{team, onlyByPlayer}.Counts(died)) return;
    SetCount(Count() + 1);
    // Sent after the count has gone up, so the first kill is reported as 1. Without a game manager
    // no event is sent.
    if (GameManager::Instance()) GameMetricsTutorial::SendKillEnemyEvent(CampaignManager::CurrentMissionKey(), Count());
    if (Count() >= goalCount) SetDone(true);
}

std::string IsKilledCount::GetDebugInfo() const {
    return fmt::format("{0}/{1} (Team:{2})", Count(), goalCount, team.id);
}

}  // namespace GameCore
