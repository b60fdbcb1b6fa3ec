/*
 * Fills the mission's own HUD elements when its component is enabled, while GetState names the
 * element for the UI state to include. The goals are gathered from the Mission beside it, and the
 * health bars take the units set in the data.
 */
#include "missions/MissionUI.h"

#include "battle/cannon/hud/conditions/UIMissionConditions.h"
#include "battle/cannon/hud/conditions/UIUnitsHealth.h"
#include "battle/units/Unit.h"
#include "engine/content/Fields.h"
#include "missions/Mission.h"
#include "missions/hud/AdditionalMissionInfo.h"
#include "ui/elements/UILayer.h"
#include "ui/elements/UIManager.h"

namespace GameCore {

using namespace Engine;

REGISTER_TYPE(MissionUI, Component);
REGISTER_TYPE(MissionUI_WinConditions, MissionUI);

UIStatePtr MissionUI_WinConditions::GetState() const { return UIState::Of({UIKey<UIMissionConditions>()}); }

void MissionUI_WinConditions::OnEnabled() {
    const auto mission = Get<Mission>();
    // Without a mission the element keeps whatever it held.
    if (!mission) return;
    const auto info = Get<AdditionalMissionInfo>();
    std::vector<Ref<Condition>> shown;
    for (const auto* list : {&mission->winConditions, &mission->loseConditions}) {
        for (const auto& condition : *list) {
            // Skips empty references as well as conditions that are not to be shown.
            if (condition && condition->Show()) shown.push_back(condition);
        }
    }
    const auto element = UIManager::MainLayer()->GetElement<UIMissionConditions>();
    // The pointer leads to a local vector, so it is valid only during this call.
    element->Set(&shown, info ? info->Info() : std::string());
    // The battle's state shows it.
    element->Hide();
}

REGISTER_TYPE(MissionUI_UnitsHealth, MissionUI);

void MissionUI_UnitsHealth::Describe(Fields<MissionUI_UnitsHealth>& fields) {
    fields.Add("units", &MissionUI_UnitsHealth::units);
}

UIStatePtr MissionUI_UnitsHealth::GetState() const { return UIState::Of({UIKey<UIUnitsHealth>()}); }

void MissionUI_UnitsHealth::OnEnabled() { UIManager::MainLayer()->GetElement<UIUnitsHealth>()->Set(units); }

}  // namespace GameCore
