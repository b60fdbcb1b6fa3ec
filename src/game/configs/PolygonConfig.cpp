/*
 * Fills two stores while the table loads, milestone rows from the sheet itself and experience
 * rates from a second table, and answers questions about a score from them. GetReachedMilestone
 * and GetRewardPack both go through GetReached, so the count and the gold follow one rule. Nothing
 * here remembers earlier payouts: the caller says how many steps are new.
 */
#include "game/configs/PolygonConfig.h"

#include "engine/content/Content.h"
#include "engine/content/Fields.h"
#include "game/campaign/MissionHelper.h"
#include "meta/premium/SubscriptionController.h"

namespace GameCore {

using namespace Engine;

REGISTER_SHEET(PolygonConfig);

void PolygonConfig::SetSheet(const Sheet& sheet) {
    LogMissingColumns(sheet, {"HardReward"});
    for (const ContentNode& row : sheet) {
        row.AllowKeys({"CampaignId", "HardReward", "Min", "Max"});
        // An unreadable campaign or bound ends the load, while an unreadable reward is logged and
        // pays 0.
        polygonRewardDatas.push_back({.CampaignId = row.Require("CampaignId").As<int>(),
                                      .RewardData = {.HardReward = Payout(row, "HardReward")},
                                      .Min = row.Require("Min").As<int>(),
                                      .Max = row.Require("Max").As<int>()});
    }
    for (const ContentNode& row : Content::ReadCsv("tables/PolygonExpRates.csv")) {
        row.AllowKeys({"CampaignId", "ExpPerPoint"});
        const float rate = row.Require("ExpPerPoint").As<float>();
        if (rate < 0) ThrowBelow0(row["ExpPerPoint"], "ExpPerPoint");
        // emplace keeps the first rate if a campaign appears twice.
        expFromScoresRate.emplace(row.Require("CampaignId").As<int>(), rate);
    }
}

float PolygonConfig::GetExpMultiplier(int campaign) const {
    const auto rate = expFromScoresRate.find(campaign);
    return rate == expFromScoresRate.end() ? 0 : rate->second;
}

std::vector<PolygonRewardData> PolygonConfig::GetDataForCampaign(int campaignId) const {
    return RowsWhere(polygonRewardDatas, [=](const PolygonRewardData& row) { return row.CampaignId == campaignId; });
}

int PolygonConfig::GetReachedMilestone(float score, int campaignId) const {
    return static_cast<int>(GetReached(score, campaignId).size());
}

ResourcePack PolygonConfig::GetRewardPack(float score, int newProgressSteps, int campaign) const {
    const float premiumFactor =
        BaseSubscriptionController::HasSubscriptionByTime() ? MissionHelper::PolygonPremiumMultiplier : 1;
    // Rounded up once, after the premium factor: at a factor of 1, a rate of 0.5 and a score of
    // 101 give 50.5, paid as 51.
    ResourcePack reward{
        Resource(ResourceType::PlayerEXP, CeilToInt(premiumFactor * (GetExpMultiplier(campaign) * score)))};

    auto reached = GetReached(score, campaign);
    // Ascending by Max, so that the tail taken below holds the highest milestones.
    std::ranges::stable_sort(reached, {}, &PolygonRewardData::Max);
    // last() must not be asked for more than the span holds: with 3 reached, 5 steps pay 3, and a
    // negative count pays none.
    const int paidCount = Clamp(newProgressSteps, 0, static_cast<int>(reached.size()));
    for (const PolygonRewardData& milestone : std::span(reached).last(paidCount)) {
        reward.Merge(milestone.RewardData.GetResourcePack());
    }
    return reward;
}

std::vector<PolygonRewardData> PolygonConfig::GetReached(float score, int campaignId) const {
    // A milestone already passed still counts: with Min 100 and Max 200, scores of 150 and 250
    // both reach it, and 50 does not.
    return RowsWhere(GetDataForCampaign(campaignId), [=](const PolygonRewardData& milestone) {
        return milestone.GetScope().Contains(score) || static_cast<float>(milestone.Max) < score;
    });
}

}  // namespace GameCore
