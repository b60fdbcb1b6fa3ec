/*
 * Counts enemies in two separate ways. At the start it tallies those placed under two named
 * containers, and lowers that static tally as enemies die. Each frame it also recounts the listed
 * units, and raises an event when a side drops from some to none.
 */
#include "battle/units/UnitObserver.h"

#include "battle/units/Unit.h"
#include "engine/content/Fields.h"

namespace GameCore {

using namespace Engine;

namespace {

bool IsPlacedEnemy(const Ref<Unit>& unit) { return !unit->IsFriendly(); }

}  // namespace

REGISTER_TYPE(UnitObserver, Component);

void UnitObserver::OnStarted() {
    *EnemyCount = 0;
    for (const char* name : {"Units", "Trains"}) {
        const auto container = FindContainer(name);
        if (!container) continue;
        const auto units = container->GetAllInChildren<Unit>(Inactive::Include);
        *EnemyCount += static_cast<int>(std::ranges::count_if(units, IsPlacedEnemy));
    }
    BaseUnit::OnUnitDied->Subscribe(this, &UnitObserver::OnUnitDied);
}

Ref<Transform> UnitObserver::FindContainer(std::string_view name) const {
    // A direct child wins over a grandchild of the same name.
    if (auto container = GetTransform()->Find(name)) return container;
    for (const Transform* child : GetTransform()->ChildList()) {
        if (auto container = child->Find(name)) return container;
    }
    return nullptr;
}

void UnitObserver::OnUnitDied(const Ref<BaseUnit>& died) {
    const auto unit = died.As<Unit>();
    if (unit && !unit->IsFriendly()) --*EnemyCount;
}

void UnitObserver::OnFrame() {
    // The stored counts are kept on such a frame, so the next comparison is with the last frame
    // that was counted.
    if (Unit::List->empty()) return;

    int allies = 0;
    int enemies = 0;
    for (const auto& unit : *Unit::List) {
        if (!unit->IsActive() || unit->DontUseInConditions() || unit->TeamId() == 0) continue;
        ++(unit->IsFriendly() ? allies : enemies);
    }
    // Enemy counts of 2, 1, 0, 0 raise the event once, on the third frame. Listeners still see the
    // previous counts in the fields, which are overwritten only afterwards.
    if (allies == 0 && ActiveAlliedUnitsCount > 0) OnAlliedUnitsGone->Raise();
    if (enemies == 0 && ActiveEnemyUnitsCount > 0) OnEnemyUnitsGone->Raise();
    ActiveAlliedUnitsCount = allies;
    ActiveEnemyUnitsCount = enemies;
}

}  // namespace GameCore
