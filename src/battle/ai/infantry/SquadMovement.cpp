#include "battle/ai/infantry/SquadMovement.h"

#include <algorithm>

#include "battle/ai/infantry/CharacterMovement.h"
#include "battle/ai/infantry/Soldier.h"
#include "battle/ai/infantry/SoldierSquad.h"
#include "battle/ai/infantry/SquadFormation.h"
#include "engine/content/Fields.h"
#include "toolkit/extensions/Extensions.h"

using namespace Engine;
using Template::Tools::Extensions::Remap;

namespace GameCore {

void Infantry::SquadMoveSpeedSettings::Describe(Fields<SquadMoveSpeedSettings>& fields) {
    fields.Add("MaxSpeed", &SquadMoveSpeedSettings::MaxSpeed)
        .Add("MinSoldierGapToStartSlowingDown", &SquadMoveSpeedSettings::MinSoldierGapToStartSlowingDown)
        .Add("StopAtOneSoldierGap", &SquadMoveSpeedSettings::StopAtOneSoldierGap)
        .Add("OneSoldierGapSlowdownCurve", &SquadMoveSpeedSettings::OneSoldierGapSlowdownCurve)
        .Add("MinAverageGapToStartSlowingDown", &SquadMoveSpeedSettings::MinAverageGapToStartSlowingDown)
        .Add("StopAtAverageGap", &SquadMoveSpeedSettings::StopAtAverageGap)
        .Add("AverageGapSlowdownCurve", &SquadMoveSpeedSettings::AverageGapSlowdownCurve);
}

float Infantry::SquadMoveSpeedSettings::GetMaxSpeed(float currentAverageGap, float currentMaxOneSoldierGap) const {
    if (StopAtOneSoldierGap < currentMaxOneSoldierGap || StopAtAverageGap < currentAverageGap) return 0;
    if (currentMaxOneSoldierGap > MinSoldierGapToStartSlowingDown) {
        return MaxSpeed * OneSoldierGapSlowdownCurve.Evaluate(Remap(
                              currentMaxOneSoldierGap, MinSoldierGapToStartSlowingDown, StopAtOneSoldierGap, 0, 1));
    }
    return MaxSpeed * AverageGapSlowdownCurve.Evaluate(
                          Remap(currentAverageGap, MinAverageGapToStartSlowingDown, StopAtAverageGap, 0, 1));
}

REGISTER_TYPE(SoldierSquadMovementController, SoldierMovementController);

void SoldierSquadMovementController::Describe(Fields<SoldierSquadMovementController>& fields) {
    fields.Required("squad", &SoldierSquadMovementController::_squad)
        .Add("moveSpeedSettings", &SoldierSquadMovementController::_moveSpeedSettings);
}

void SoldierSquadMovementController::OnEnabled() {
    SoldierMovementController::OnEnabled();
    _updateSpeedRoutine.Stop();
    _updateSpeedRoutine = StartRoutine(UpdateSpeed());
}

void SoldierSquadMovementController::OnDisabled() {
    SoldierMovementController::OnDisabled();
    _updateSpeedRoutine.Stop();
}

std::optional<float> SoldierSquadMovementController::SpeedForGaps() const {
    const auto& markers = _squad->FormationManager()->FormationPositions();
    float sum = 0;
    float largest = 0;
    int count = 0;
    for (const auto& soldier : _squad->AliveSoldiers()) {
        const auto marker = markers.find(soldier);
        if (marker == markers.end() || !marker->second) continue;
        const float gap = Distance(soldier->GetTransform()->Position(), marker->second->Position());
        sum += gap;
        largest = std::max(largest, gap);
        ++count;
    }
    if (count == 0) return std::nullopt;
    return _moveSpeedSettings.GetMaxSpeed(sum / static_cast<float>(count), largest);
}

Routine SoldierSquadMovementController::UpdateSpeed() {
    while (true) {
        if (const auto speed = SpeedForGaps()) Movement()->SetMaxSpeed(*speed);
        co_await Seconds(SpeedUpdatePeriod);
    }
}

}  // namespace GameCore
