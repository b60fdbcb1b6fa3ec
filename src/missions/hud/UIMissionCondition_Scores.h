#pragma once

#include <vector>

#include "missions/conditions/IsScored.h"
#include "missions/hud/UIMissionConditionElement.h"

namespace GameCore {

/// One tier mark of the practice range's score bar: its threshold, its reward, and whether it was reached.
class UIMissionConditionElementScoreSection : public Engine::Component {
public:
    static void Describe(Engine::Fields<UIMissionConditionElementScoreSection>& fields);

    void SetScore(int score);
    void SetRewardValue(int value);
    /// In the battle a reached tier trades its reward icon for a mark; on the result screen it keeps both, and a tier
    /// reached in an earlier run today is faded.
    void SetVisuals(bool inGame, bool completedNow, bool completedEarlier);

private:
    Engine::Ref<Engine::Label> _scoreText;
    Engine::Ref<Engine::Label> _rewardText;
    Engine::Ref<Engine::Image> _iconImage;
    Engine::Ref<Engine::Image> _inGameCompleteMark;
    Engine::Ref<Engine::Image> _resultCompleteMark;
    Engine::Color _incompletedColour = Engine::Color::White;
    Engine::Color _completedColour = Engine::Color::White;
    float _fadedAlpha = 0.4f;
    int _rewardValue = 0;
    int _sectionScore = 0;
};

/// The practice range's score as a bar divided into the reward tiers of the campaign; in the battle it follows its
/// condition, and the result screen fills it by itself.
class UIMissionCondition_Scores : public UIMissionConditionElement<IsScored> {
public:
    static void Describe(Engine::Fields<UIMissionCondition_Scores>& fields);

    /// The bar's fill: each tier but the last is an equal share of it. 0 short of the first tier, above 1 in the last;
    /// 1 beyond every tier, or without tiers.
    float CalculateProgress(int currentScore, bool autoUpdateSections);
    void UpdateProgressBarValue(int currentScore);
    void SetSectionScores();
    void SetSectionRewards();
    void SetZeroSection(bool isCompleted);
    /// Progress levels count the tiers reached, from 1.
    void UpdateSections(bool inGame, int previousProgress, int currentProgress);
    void SetAdditionalPanelVisible(bool visible);

protected:
    void OnEnabled() override;
    void Subscribe() override;
    void Unsubscribe() override;

private:
    static std::vector<struct PolygonRewardData> Tiers();

    Engine::Ref<Engine::Image> progressImage;
    Engine::Ref<Engine::SceneObject> additionalPanel;  ///< shown in the battle only
    Engine::Ref<Engine::Label> scoreText;
    Engine::Ref<UIMissionConditionElementScoreSection> zeroSection;
    std::vector<Engine::Ref<UIMissionConditionElementScoreSection>> sections;
};

}  // namespace GameCore
