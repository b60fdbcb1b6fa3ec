#pragma once

#include <vector>

#include "missions/conditions/Condition.h"

namespace GameCore {

class Unit;

/// What a health counter stands for; the HUD picks its look by it.
enum class MainTargetType { None, Base, Convoy };
ENUM_NAMES(MainTargetType, None, Base, Convoy);

/// Counts the hit points that a group of units has left.
class ConditionCounter_UnitsHealthBar : public ConditionCounter {
public:
    static void Describe(Engine::Fields<ConditionCounter_UnitsHealthBar>& fields);

    int Count() const override;
    int MaxCount() const override;

    GameCore::MainTargetType MainTargetType = GameCore::MainTargetType::None;
    std::vector<Engine::Ref<Unit>> units;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void OnHealthChanged() { OnChangeCounter(Count()); }
};

}  // namespace GameCore
