#pragma once

#include <map>

#include "game/configs/SheetDataAsset.h"
#include "game/economy/CostData.h"
#include "toolkit/maths/Scope.h"

namespace GameCore {

/// A milestone of the practice range: a span of scores and its reward.
struct PolygonRewardData {
    Scope GetScope() const { return {static_cast<float>(Min), static_cast<float>(Max)}; }

    int CampaignId = 0;
    GameCore::RewardData RewardData;
    int Min = 0;
    int Max = 0;
};

/// What the practice range pays: gold at the milestones, and experience for the score (tables/PolygonExpRates.csv).
class PolygonConfig : public SheetDataAsset<PolygonConfig> {
public:
    static constexpr Utils::PathAttribute ResourcePath{"GoogleTables/PolygonConfig"};

    /// Experience a point; 0 for a campaign without a range.
    float GetExpMultiplier(int campaign) const;
    std::vector<PolygonRewardData> GetDataForCampaign(int campaignId) const;
    /// How many milestones the score has reached.
    int GetReachedMilestone(float score, int campaignId) const;
    /// The score's experience, and the gold of the highest `newProgressSteps` milestones reached.
    ResourcePack GetRewardPack(float score, int newProgressSteps, int campaign) const;

private:
    void SetSheet(const Sheet& sheet) override;
    std::vector<PolygonRewardData> GetReached(float score, int campaignId) const;

    std::vector<PolygonRewardData> polygonRewardDatas;
    std::map<int, float> expFromScoresRate;
};

}  // namespace GameCore
