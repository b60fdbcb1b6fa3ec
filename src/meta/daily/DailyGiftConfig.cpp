#include "meta/daily/DailyGiftConfig.h"

#include "engine/content/Fields.h"

namespace GameCore {

REGISTER_SHEET(DailyGiftConfig);

void DailyGiftData::Describe(Engine::Fields<DailyGiftData>& fields) {
    fields.Required("CampaignId", &DailyGiftData::CampaignId)
        .Required("Days", &DailyGiftData::Days)
        .Required("AwardsType", &DailyGiftData::AwardsType)
        .Required("ResourceType", &DailyGiftData::ResourceType)
        .Required("Amount", &DailyGiftData::Amount);
}

std::optional<Resource> DailyGiftData::TryGetResource() const {
    switch (ResourceType) {
        case DailyGiftReward::Silver: return Resource(GameCore::ResourceType::SoftCurrency, Amount);
        case DailyGiftReward::Gold: return Resource(GameCore::ResourceType::HardCurrency, Amount);
        case DailyGiftReward::Experience: return Resource(GameCore::ResourceType::PlayerEXP, Amount);
        case DailyGiftReward::Premium: return std::nullopt;
    }
    return std::nullopt;
}

ResourcePack DailyGiftData::GetResourcePack() const {
    ResourcePack pack;
    if (const auto resource = TryGetResource()) pack.Add(*resource);
    return pack;
}

std::vector<DailyGiftData> DailyGiftConfig::GetRewardsByCampaign(int campaignId) const {
    return RowsWhere(dailyGiftRewards, [campaignId](const DailyGiftData& row) { return row.CampaignId == campaignId; });
}

}  // namespace GameCore
