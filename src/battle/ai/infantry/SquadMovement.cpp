/*
 * Turns the distances between a squad's members and their markers into a speed limit for the
 * squad's anchor. A routine that runs while the controller is enabled asks the derived class for
 * the gaps, passes them through the speed settings and hands the result to the movement, then
 * waits for the next round. The markers come from the formation manager, so the limit reflects the
 * formation as it was last updated.
 */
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
    // Either limit alone stops the squad. The comparisons are strict, so a gap of exactly the
    // limit still goes through a curve and gets its end value.
    if (StopAtOneSoldierGap < currentMaxOneSoldierGap || StopAtAverageGap < currentAverageGap) return 0;
    // One straggler outweighs the average, which is then ignored. With the default settings a
    // largest gap of 5.5 m lies halfway between 3 and 8, so the curve is read at 0.5.
    if (currentMaxOneSoldierGap > MinSoldierGapToStartSlowingDown) {
        return MaxSpeed * OneSoldierGapSlowdownCurve.Evaluate(Remap(
                              currentMaxOneSoldierGap, MinSoldierGapToStartSlowingDown, StopAtOneSoldierGap, 0, 1));
    }
    // Reached while no single soldier is far behind. By default an average of 3 m lies halfway
    // between 1 and 5.
    return MaxSpeed * AverageGapSlowdownCurve.Evaluate(
                          Remap(currentAverageGap, MinAverageGapToStartSlowingDown, StopAtAverageGap, 0, 1));
}

std::optional<float> Infantry::SquadMoveSpeedSettings::SpeedForGaps(const std::vector<float>& gaps) const {
    // Without gaps there is neither an average nor a largest value: the division below would be by
    // zero, and the maximum of an empty range is undefined.
    if (gaps.empty()) return std::nullopt;
    float sum = 0;
    for (const float gap : gaps) sum += gap;
    return GetMaxSpeed(sum / static_cast<float>(gaps.size()), std::ranges::max(gaps));
}

REGISTER_TYPE(SquadPaceMovementController, SoldierMovementController);

void SquadPaceMovementController::Describe(Fields<SquadPaceMovementController>& fields) {
    fields.Add("moveSpeedSettings", &SquadPaceMovementController::_moveSpeedSettings);
}

void SquadPaceMovementController::OnEnabled() {
    SoldierMovementController::OnEnabled();
    // Ends a routine left from an earlier enabling, so that two never set the speed side by side.
    _updateSpeedRoutine.Stop();
    _updateSpeedRoutine = StartRoutine(UpdateSpeed());
}

void SquadPaceMovementController::OnDisabled() {
    SoldierMovementController::OnDisabled();
    _updateSpeedRoutine.Stop();
}

std::optional<float> SquadPaceMovementController::SpeedForGaps() const {
    return _moveSpeedSettings.SpeedForGaps(Gaps());
}

Routine SquadPaceMovementController::UpdateSpeed() {
    while (true) {
        // Without gaps the movement keeps the limit it was last given.
        if (const auto speed = SpeedForGaps()) Movement()->SetMaxSpeed(*speed);
        co_await Seconds(SpeedUpdatePeriod);
    }
}

REGISTER_TYPE(SoldierSquadMovementController, SquadPaceMovementController);

void SoldierSquadMovementController::Describe(Fields<SoldierSquadMovementController>& fields) {
    fields.Required("squad", &SoldierSquadMovementController::_squad);
}

std::vector<float> SoldierSquadMovementController::Gaps() const {
    const auto& markers = _squad->FormationManager()->FormationPositions();
    std::vector<float> gaps;
    for (const auto& soldier : _squad->AliveSoldiers()) {
        // The living soldiers are asked for now, while the markers date from the last formation
        // update, so a soldier may have none yet. It is left out, since counting it as a zero gap
        // would pull the average down.
        const auto marker = markers.find(soldier);
        if (marker != markers.end() && marker->second) {
            gaps.push_back(Distance(soldier->GetTransform()->Position(), marker->second->Position()));
        }
    }
    return gaps;
}

}  // namespace GameCore
