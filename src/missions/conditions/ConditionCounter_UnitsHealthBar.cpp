/*
 * Adds up the current and the full hit points of a group of units, and passes on the new sum when
 * one of them changes. While enabled it listens to each unit's health event, and the handler asks
 * Count() for the whole sum again, so no running total has to be kept in step.
 */
#include "missions/conditions/ConditionCounter_UnitsHealthBar.h"

#include "battle/cannon/hud/conditions/UIMissionConditionHPElement.h"
#include "battle/units/Unit.h"
#include "engine/content/Fields.h"

namespace GameCore {

using namespace Engine;

REGISTER_TYPE(ConditionCounter_UnitsHealthBar, ConditionCounter);

void ConditionCounter_UnitsHealthBar::Describe(Fields<ConditionCounter_UnitsHealthBar>& fields) {
    fields.Add("MainTargetType", &ConditionCounter_UnitsHealthBar::MainTargetType)
        .Add("units", &ConditionCounter_UnitsHealthBar::units);
}

const std::type_info& ConditionCounter_UnitsHealthBar::GetViewType() const {
    return typeid(UIMissionConditionHPElement);
}

int ConditionCounter_UnitsHealthBar::Count() const {
    int sum = 0;
    // A unit that is gone adds 0 here and in MaxCount. Two units at 30 of 100 and 50 of 50, with a
    // third gone, give 80 of 150.
    for (const auto& unit : units) sum += unit ? unit->HP() : 0;
    return sum;
}

int ConditionCounter_UnitsHealthBar::MaxCount() const {
    int sum = 0;
    for (const auto& unit : units) sum += unit ? unit->MaxHP() : 0;
    return sum;
}

void ConditionCounter_UnitsHealthBar::OnEnabled() {
    for (const auto& unit : units) {
        if (unit) unit->OnHealthChanged.Subscribe(this, &ConditionCounter_UnitsHealthBar::OnHealthChanged);
    }
}

void ConditionCounter_UnitsHealthBar::OnDisabled() {
    for (const auto& unit : units) {
        Unsubscribe(unit, &Unit::OnHealthChanged, this, &ConditionCounter_UnitsHealthBar::OnHealthChanged);
    }
}

}  // namespace GameCore
