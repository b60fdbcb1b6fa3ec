/*
 * Shows one practice round on the result screen, all in a single call to Set. The total score and
 * the hits per target size go straight into labels. The tier bar is worked out by the mission
 * condition element, which turns the score into a fill amount and then lays out its own sections,
 * so the bar and the sections come from the same element.
 */
#include "screens/mission/PolygonResults.h"

#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/text/Label.h"
#include "engine/content/Fields.h"
#include "meta/daily/DailyManager.h"
#include "missions/hud/UIMissionCondition_Scores.h"
#include "toolkit/text/Loc.h"

namespace GameCore {

using namespace Engine;

void PolygonResults::TargetCountText::Describe(Fields<TargetCountText>& fields) {
    fields.Add("type", &TargetCountText::type).Required("text", &TargetCountText::text);
}

REGISTER_TYPE(PolygonResults, Component);

void PolygonResults::Describe(Fields<PolygonResults>& fields) {
    fields.Required("scoresText", &PolygonResults::scoresText)
        .Add("targetCountTexts", &PolygonResults::targetCountTexts)
        .Required("scoresBar", &PolygonResults::scoresBar)
        .Required("missionConditionScores", &PolygonResults::missionConditionScores);
}

void PolygonResults::Set(const PolygonData& polygonData, int progressLevel) {
    // The label gets the score as stored, while the bar and the zero section work from this whole
    // number with its fraction cut off: 0.6 counts as 0 there.
    const int score = static_cast<int>(polygonData.Scores);
    scoresText->SetText(Text::ToString(polygonData.Scores));
    for (const TargetCountText& count : targetCountTexts) {
        // A size that was never hit may have no entry in the map; it then reads 0, so that no
        // label keeps its old text.
        const auto hits = polygonData.TargetsCount.find(count.type);
        count.text->SetText(Loc::Get("UI/MissionResult.Polygon.Count",
                                     {{"COUNT", hits == polygonData.TargetsCount.end() ? 0 : hits->second}}));
    }
    scoresBar->SetFillAmount(missionConditionScores->CalculateProgress(score, false));
    const auto daily = DailyManager::Instance();
    missionConditionScores->SetSectionScores();
    missionConditionScores->SetSectionRewards();
    missionConditionScores->SetAdditionalPanelVisible(false);
    missionConditionScores->SetZeroSection(score > 0);
    // With no daily manager, the previous progress counts as 0.
    missionConditionScores->UpdateSections(false, daily ? daily->DailyMissionPreviousProgress() : 0, progressLevel);
}

}  // namespace GameCore
