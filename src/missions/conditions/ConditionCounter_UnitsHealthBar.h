#pragma once

#include <vector>

#include "game/configs/ArtCollection.h"
#include "missions/conditions/Condition.h"

namespace GameCore {

class Unit;

/// Counts the hit points that a group of units has left.
class ConditionCounter_UnitsHealthBar : public ConditionCounter {
public:
    static void Describe(Engine::Fields<ConditionCounter_UnitsHealthBar>& fields);

    /// The health bar of the mission's main target.
    const std::type_info& GetViewType() const override;
    int Count() const override;
    int MaxCount() const override;

    /// What the counter stands for; the HUD picks its icon by it.
    GameCore::MainTargetType MainTargetType = GameCore::MainTargetType::None;
    std::vector<Engine::Ref<Unit>> units;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void OnHealthChanged() { OnChangeCounter(Count()); }
};

}  // namespace GameCore
