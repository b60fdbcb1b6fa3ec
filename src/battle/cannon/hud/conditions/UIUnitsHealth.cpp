/*
 * Shows one sliding bar for each unit of a list. UIUnitsHealth::Set refills the pool and binds an
 * item to each unit; from then on the item reads its unit's health progress every frame and moves
 * its slider towards it, with no health event involved.
 */
#include "battle/cannon/hud/conditions/UIUnitsHealth.h"

#include <algorithm>

#include "battle/units/Unit.h"
#include "engine/canvas/controls/Slider.h"
#include "engine/content/Fields.h"
#include "engine/core/Time.h"

using namespace Engine;

namespace GameCore {

REGISTER_TYPE(UIUnitsHealth_Item, Component);

void UIUnitsHealth_Item::Describe(Fields<UIUnitsHealth_Item>& fields) {
    fields.Required("slider", &UIUnitsHealth_Item::slider).Add("animationSpeed", &UIUnitsHealth_Item::animationSpeed);
}

void UIUnitsHealth_Item::Set(const Ref<Unit>& target) {
    unit = target;
    // A reused item drops its earlier unit's level here, and a unit that is already damaged is
    // seen sliding down from full.
    slider->SetValue(1);
}

void UIUnitsHealth_Item::OnFrame() {
    if (!unit) return;
    const float value = slider->Value();
    const float goal = unit->HealthProgress();
    const float step = animationSpeed * Time::Delta();
    // The clamp stops the bar at the goal instead of swinging around it: at 0.51 with goal 0.5 and
    // step 0.02, max(0.5, 0.49) gives 0.5.
    slider->SetValue(value > goal ? std::max(goal, value - step) : std::min(goal, value + step));
}

REGISTER_TYPE(UIUnitsHealth, UIElement);

void UIUnitsHealth::Describe(Fields<UIUnitsHealth>& fields) {
    fields.Required("itemTemplate", &UIUnitsHealth::itemTemplate);
}

void UIUnitsHealth::Set(const std::vector<Ref<Unit>>& units) {
    // Spare items of an earlier, longer list would go on showing their old units.
    itemPool.ReturnAll(true);
    for (const Ref<Unit>& unit : units) {
        const Ref<UIUnitsHealth_Item> item = itemPool.Get(itemTemplate, GetTransform());
        item->Set(unit);
        item->GetObject()->SetActive(true);
    }
}

}  // namespace GameCore
