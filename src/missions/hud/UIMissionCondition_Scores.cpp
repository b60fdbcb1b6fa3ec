/*
 * Shows a score condition as a bar with reward sections, over score tiers from the campaign's
 * config. Scores and rewards have to be set before the visuals, since SetVisuals decides from them
 * what to show. A change of the condition's count, or of its additional counter's, goes to
 * UpdateProgressBarValue, which fills the bar and through CalculateProgress also repaints the
 * sections. Progress counts tiers from 1, and section i is lit from progress i + 2 on.
 */
#include "missions/hud/UIMissionCondition_Scores.h"

#include <algorithm>

#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/text/Label.h"
#include "engine/content/Fields.h"
#include "game/campaign/CampaignManager.h"
#include "game/configs/PolygonConfig.h"
#include "meta/daily/DailyManager.h"
#include "toolkit/text/Loc.h"

namespace GameCore {

using namespace Engine;

namespace {

int TodayProgress() {
    const auto daily = DailyManager::Instance();
    return daily ? daily->DailyMissionTodayProgress() : 0;
}

void Show(const Ref<Graphic>& graphic, bool shown) {
    if (graphic) graphic->GetObject()->SetActive(shown);
}

}  // namespace

REGISTER_TYPE(UIMissionConditionElementScoreSection, Component);

void UIMissionConditionElementScoreSection::Describe(Fields<UIMissionConditionElementScoreSection>& fields) {
    fields.Required("scoreText", &UIMissionConditionElementScoreSection::_scoreText)
        .Add("rewardText", &UIMissionConditionElementScoreSection::_rewardText)
        .Add("iconImage", &UIMissionConditionElementScoreSection::_iconImage)
        .Add("inGameCompleteMark", &UIMissionConditionElementScoreSection::_inGameCompleteMark)
        .Add("resultCompleteMark", &UIMissionConditionElementScoreSection::_resultCompleteMark)
        .Add("incompletedColour", &UIMissionConditionElementScoreSection::_incompletedColour)
        .Add("completedColour", &UIMissionConditionElementScoreSection::_completedColour)
        .Add("fadedAlpha", &UIMissionConditionElementScoreSection::_fadedAlpha);
}

void UIMissionConditionElementScoreSection::SetScore(int score) {
    _sectionScore = score;
    _scoreText->SetText(std::to_string(score));
}

void UIMissionConditionElementScoreSection::SetRewardValue(int value) {
    _rewardValue = value;
    if (_rewardText) _rewardText->SetText(std::to_string(value));
}

// With a score of 100 and a reward of 5, completed now in battle, the icon gives way to the
// in-game mark; on the result screen icon and reward stay and the result mark joins them. A score
// of 0, as in the zero section, leaves only the number and its colour.
void UIMissionConditionElementScoreSection::SetVisuals(bool inGame, bool completedNow, bool completedEarlier) {
    const bool hasReward = _rewardValue >= 1 && _sectionScore > 0;
    _scoreText->GetObject()->SetActive(true);
    _scoreText->SetColor(completedNow ? _completedColour : _incompletedColour);
    Show(_rewardText, !inGame && hasReward);
    Show(_iconImage, !(completedNow && inGame) && hasReward);
    Show(_inGameCompleteMark, completedNow && inGame && _sectionScore > 0);
    Show(_resultCompleteMark, (completedNow || completedEarlier) && !inGame && _sectionScore > 0);
    const Color tint = Color::White.WithAlpha(completedEarlier ? _fadedAlpha : 1.0f);
    if (_iconImage) _iconImage->SetColor(tint);
    if (_rewardText) _rewardText->SetColor(tint);
}

REGISTER_TYPE(UIMissionCondition_Scores, UIMissionConditionElementBase);

void UIMissionCondition_Scores::Describe(Fields<UIMissionCondition_Scores>& fields) {
    fields.Required("progressImage", &UIMissionCondition_Scores::progressImage)
        .Add("additionalPanel", &UIMissionCondition_Scores::additionalPanel)
        .Add("scoreText", &UIMissionCondition_Scores::scoreText)
        .Required("zeroSection", &UIMissionCondition_Scores::zeroSection)
        .Add("sections", &UIMissionCondition_Scores::sections);
}

// Asks the config anew for the current campaign on each call; without a config the list is empty,
// which callers have to allow for.
std::vector<PolygonRewardData> UIMissionCondition_Scores::Tiers() {
    const auto config = PolygonConfig::Instance();
    return config ? config->GetDataForCampaign(CampaignManager::CurrentMissionKey().campaign)
                  : std::vector<PolygonRewardData>{};
}

void UIMissionCondition_Scores::OnEnabled() {
    UIMissionConditionElement<IsScored>::OnEnabled();
    // Unbound, it is the result screen's, which has filled it already.
    if (!CurrentData) return;
    SetSectionScores();
    SetSectionRewards();
    SetAdditionalPanelVisible(true);
    const int today = TodayProgress();
    UpdateSections(true, today, today);
    UpdateProgressBarValue(CurrentData->Count());
    // Comes last, so the additional counter's count is the one left on the bar when there is such
    // a counter.
    if (const auto counter = CurrentData->AdditionalCounter()) UpdateProgressBarValue(counter->Count());
}

void UIMissionCondition_Scores::Subscribe() {
    UIMissionConditionElement<IsScored>::Subscribe();
    if (!CurrentData) return;
    CurrentData->OnChangeCount.Subscribe(this, &UIMissionCondition_Scores::UpdateProgressBarValue);
    if (const auto counter = CurrentData->AdditionalCounter())
        counter->OnChangeCount.Subscribe(this, &UIMissionCondition_Scores::UpdateProgressBarValue);
}

// Works on CurrentData, so it has to run while the old condition is still bound; Set stops
// listening before it replaces the data.
void UIMissionCondition_Scores::Unsubscribe() {
    UIMissionConditionElement<IsScored>::Unsubscribe();
    if (!CurrentData) return;
    Engine::Unsubscribe(CurrentData, &Condition::OnChangeCount, this,
                        &UIMissionCondition_Scores::UpdateProgressBarValue);
    if (const auto counter = CurrentData->AdditionalCounter()) {
        Engine::Unsubscribe(counter, &ConditionCounter::OnChangeCount, this,
                            &UIMissionCondition_Scores::UpdateProgressBarValue);
    }
}

// With tiers 0 to 9, 10 to 20 and 21 to 30, a score of 15 lies (15 - 10) / 10 = 0.5 into tier 1
// and gives (1 + 0.5) / 2 = 0.75. Three tiers make two segments, so the last tier's Min already
// gives 1. Without tiers the bar is full.
float UIMissionCondition_Scores::CalculateProgress(int currentScore, bool autoUpdateSections) {
    const std::vector<PolygonRewardData> tiers = Tiers();
    const int count = static_cast<int>(tiers.size());
    if (count <= 0) return 1;
    // Short of the first tier the bar has not begun to fill.
    if (currentScore < tiers.front().Min) return 0;
    for (int tier = 0; tier < count; ++tier) {
        const PolygonRewardData& range = tiers[tier];
        if (currentScore < range.Min || currentScore > range.Max) continue;
        // A tier of a single score would divide 0 by 0, and without the cast the integer division
        // would drop the fraction.
        const float within =
            range.Max == range.Min
                ? 0.0f
                : std::clamp(static_cast<float>(currentScore - range.Min) / (range.Max - range.Min), 0.0f, 1.0f);
        if (autoUpdateSections) {
            SetZeroSection(currentScore > 0);
            // The tier index starts at 0 but progress at 1: reaching tier 1 passes 2, which lights
            // section 0.
            UpdateSections(true, TodayProgress(), tier + 1);
        }
        // One tier alone has no segments to share: it fills the bar as it goes.
        return count == 1 ? within : (tier + within) / (count - 1);
    }
    return 1;
}

void UIMissionCondition_Scores::UpdateProgressBarValue(int currentScore) {
    progressImage->SetFillAmount(CalculateProgress(currentScore, true));
    if (scoreText) scoreText->SetText(Loc::Get("UI/MissionResult.Polygon.Pt", {{"SCORES", currentScore}}));
}

void UIMissionCondition_Scores::SetSectionScores() {
    const std::vector<PolygonRewardData> tiers = Tiers();
    for (size_t index = 0; index < sections.size(); ++index) {
        // Adding to the index, rather than subtracting from the size, keeps an empty list from
        // wrapping round. With three tiers, sections 0 and 1 show the Min of tiers 1 and 2, and a
        // section beyond them shows the condition's maximum.
        const bool hasTier = index + 1 < tiers.size();
        sections[index]->SetScore(hasTier ? tiers[index + 1].Min : (CurrentData ? CurrentData->MaxCount() : 0));
    }
    zeroSection->SetScore(0);
    zeroSection->SetRewardValue(0);
}

void UIMissionCondition_Scores::SetSectionRewards() {
    const std::vector<PolygonRewardData> tiers = Tiers();
    // tiers.back() below needs at least one tier; sections past the last one repeat its reward.
    if (tiers.empty()) return;
    for (size_t index = 0; index < sections.size(); ++index) {
        const PolygonRewardData& tier = index + 1 < tiers.size() ? tiers[index + 1] : tiers.back();
        sections[index]->SetRewardValue(tier.RewardData.HardReward);
    }
}

void UIMissionCondition_Scores::UpdateSections(bool inGame, int previousProgress, int currentProgress) {
    // The index has to be signed: at progress 1 the difference is -1, which an unsigned comparison
    // would turn into a huge number, lighting each section. At progress 3 it is 1, so sections 0
    // and 1 are lit.
    for (int index = 0; index < std::ssize(sections); ++index) {
        sections[index]->SetVisuals(inGame, currentProgress - 2 >= index, previousProgress - 2 >= index);
    }
}

void UIMissionCondition_Scores::SetZeroSection(bool isCompleted) {
    zeroSection->SetScore(0);
    zeroSection->SetRewardValue(0);
    zeroSection->SetVisuals(true, isCompleted, isCompleted);
}

void UIMissionCondition_Scores::SetAdditionalPanelVisible(bool visible) {
    if (additionalPanel) additionalPanel->SetActive(visible);
}

}  // namespace GameCore
