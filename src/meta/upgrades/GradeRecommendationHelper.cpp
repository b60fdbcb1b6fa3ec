/*
 * Judges one gun against the stat values recommended for a mission, either stat by stat from the
 * player's saved levels or part by part from upgrade records passed in. Both paths end in Judge,
 * which picks the rule for a rising or a falling stat. The part path yields flags that
 * SetUpgradeRecommendationPassType can then write into the records.
 */
#include "meta/upgrades/GradeRecommendationHelper.h"

#include "engine/core/Maths.h"
#include "game/configs/CannonConfigs.h"
#include "game/profile/Player.h"
#include "meta/crew/CrewHelper.h"

namespace GameCore::GradeRecommendationHelper {

using namespace Engine;
using enum RecommendationPassType;

namespace {

/// `step` is what the next level would add.
RecommendationPassType Judge(const ParameterData& installed, float step, float required) {
    // The crew's effect goes in before the direction is read and `step` is added, so the current,
    // next and highest values all come from the crewed stat.
    const ParameterData crewed = CrewHelper::ApplyCrewValue(installed);
    const auto rule = crewed.IsReverse() ? GetPassForReversedType : GetPassType;
    return rule(required, crewed.Total(), crewed.Total() + step, crewed.MaxValue);
}

float NextStep(const UpgradeData& part, const ParameterData& installed, const UpgradeDataList& nextLevelUpgrades) {
    // The member pointer works as a projection through the shared pointers. A part missing from
    // the list adds 0, so next equals current and the verdict cannot be Warning.
    const auto next = std::ranges::find(nextLevelUpgrades, part.UpgradeType, &UpgradeData::UpgradeType);
    return next == nextLevelUpgrades.end() ? 0 : CrewHelper::GetDelta((*next)->GetParameter(installed.Type), installed);
}

template <class Verdicts>
int CountShortfalls(const Verdicts& verdicts) {
    return static_cast<int>(std::ranges::count_if(verdicts, [](const auto& entry) { return entry.second != Passes; }));
}

}  // namespace

// With current 80, next 100 and max 150, a required 80 passes, 100 warns, 120 is blocked and 160
// is inaccessible.
RecommendationPassType GetPassType(float required, float current, float next, float max) {
    if (required > max) return Inaccessible;
    if (required < current || Approximately(required, current)) return Passes;
    if (required < next || Approximately(required, next)) return Warning;
    return Blocked;
}

// Negation turns smaller-is-better into larger-is-better. A required reload of 5 against 6 now,
// 5.5 next and 4 at best becomes -5 against -6, -5.5 and -4, which is Blocked.
RecommendationPassType GetPassForReversedType(float required, float current, float next, float max) {
    return GetPassType(-required, -current, -next, -max);
}

bool NotAllowedType(ParameterType parameter) {
    return parameter == ParameterType::Range || parameter == ParameterType::Accuracy ||
           parameter == ParameterType::CritDamage;
}

float GetUpgradesValue(CannonType type, int cannonID, ParameterType parameter, int levelDelta) {
    const UpgradeType part = UpgradeTypeExtensions::ToUpgradeType(parameter);
    const int wanted = Player::Instance()->GetUpgradeLevel(type, cannonID, part) + levelDelta;
    // At the highest level a `levelDelta` of 1 falls back to that level: 5 + 1 out of 5 stays 5,
    // so the next level adds nothing.
    const int level = Clamp(wanted, 1, UpgradeHelper::MaxUpgradeLevel(type, cannonID, part));
    return UpgradeHelper::GetUpgradeParametersDelta(type, cannonID, part, level, true).ValueOr(parameter);
}

RecommendationPassType CalculateParameter(int cannonID, CannonType type, ParameterType parameter, float required) {
    const auto above = [&](int levelDelta) {
        return UpgradeHelper::GetParameterData(type, cannonID, parameter,
                                               GetUpgradesValue(type, cannonID, parameter, levelDelta), true);
    };
    const ParameterData installed = above(0);
    return Judge(installed, CrewHelper::GetDelta(above(1), installed), required);
}

RecommendationPassType CalculateParameter(CannonType type, ParameterType parameter, float required) {
    return CalculateParameter(Player::Instance()->GetCurrentCannonID(type), type, parameter, required);
}

Recommendation GetRecommendation(int cannonID, CannonType type, const ParameterValues& recommended) {
    Recommendation verdicts;
    for (const auto& [parameter, required] : recommended) {
        // This must come before CalculateParameter: accuracy and critical damage have no part in
        // the upgrade table, so ToUpgradeType would throw for them.
        if (NotAllowedType(parameter)) continue;
        verdicts[ParametersHelper::Present(parameter) + required] =
            CalculateParameter(cannonID, type, parameter, required);
    }
    return verdicts;
}

Recommendation GetRecommendation(CannonType type, const ParameterValues& recommended) {
    return GetRecommendation(Player::Instance()->GetCurrentCannonID(type), type, recommended);
}

UpgradeRecommendation GetUpgradeRocommendationPassType(CannonType type, int, const UpgradeDataList& upgrades,
                                                       const UpgradeDataList& nextLevelUpgrades,
                                                       const MissionKey& missionKey) {
    const GradeRecommendationData* row = GradeRecommendationConfig::Instance()->GetData(type, missionKey);
    if (!row) return {};

    UpgradeRecommendation verdicts;
    for (const auto& part : upgrades) {
        RecommendationPassType flags = Passes;
        // Judge takes base plus delta as the current value, so the records must count from level
        // 1. With 100, 110 and 125 at levels 1 to 3, such a record of level 3 totals 125, a single
        // step only 115.
        for (const auto& [parameter, installed] : part->Parameters) {
            const float required = row->GetParameterValue(parameter);
            // 0 means that the row does not hold the stat. Judged anyway, a falling stat would
            // come out Inaccessible, since 0 lies below its best value.
            if (required != 0)
                flags = flags | Judge(installed, NextStep(*part, installed, nextLevelUpgrades), required);
        }
        verdicts[part->UpgradeType] = flags;
    }
    return verdicts;
}

// A part without a verdict goes back to None, so an empty recommendation clears the flags that an
// earlier mission left in the records.
void SetUpgradeRecommendationPassType(const UpgradeDataList& upgrades, const UpgradeRecommendation& recommendation) {
    for (const auto& part : upgrades) part->RecommendationPass = recommendation.ValueOr(part->UpgradeType, None);
}

int GetRecommendationCount(CannonType type, const MissionKey& missionKey) {
    const GradeRecommendationData* row = GradeRecommendationConfig::Instance()->GetData(type, missionKey);
    return row ? CountShortfalls(GetRecommendation(type, row->Parameters())) : 0;
}

int GetRecommendationCount(CannonType type, int cannonID, const UpgradeDataList& upgrades,
                           const UpgradeDataList& nextLevelUpgrades, const MissionKey& missionKey) {
    return CountShortfalls(GetUpgradeRocommendationPassType(type, cannonID, upgrades, nextLevelUpgrades, missionKey));
}

}  // namespace GameCore::GradeRecommendationHelper
