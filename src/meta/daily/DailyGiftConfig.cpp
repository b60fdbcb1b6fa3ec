/*
 * Reads the daily gifts from their sheet, finds the base and premium gift of a day, and turns
 * gifts into resources. On loading, the rows are grouped by campaign and each campaign is checked
 * for days without a gift. Gaps are only logged and the rows are kept, so code that asks for a day
 * must still expect to find nothing.
 */
#include "meta/daily/DailyGiftConfig.h"

#include <map>

#include <fmt/ranges.h>

#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "game/profile/PlayerBlocks.h"

namespace GameCore {

REGISTER_SHEET(DailyGiftConfig);

void DailyGiftData::Describe(Engine::Fields<DailyGiftData>& fields) {
    fields.Required("CampaignId", &DailyGiftData::CampaignId)
        .Required("Days", &DailyGiftData::Days)
        .Required("AwardsType", &DailyGiftData::AwardsType)
        .Required("ResourceType", &DailyGiftData::ResourceType)
        .Required("Amount", &DailyGiftData::Amount)
        .NotBelow(0);
}

std::optional<Resource> DailyGiftData::TryGetResource() const {
    switch (ResourceType) {
        case DailyGiftReward::Silver: return Resource(GameCore::ResourceType::SoftCurrency, Amount);
        case DailyGiftReward::Gold: return Resource(GameCore::ResourceType::HardCurrency, Amount);
        case DailyGiftReward::Experience: return Resource(GameCore::ResourceType::PlayerEXP, Amount);
        // Premium is not a resource, so it gives none here and an empty pack from
        // `GetResourcePack`; a caller has to grant it by other means.
        case DailyGiftReward::Premium: return std::nullopt;
    }
    return std::nullopt;
}

ResourcePack DailyGiftData::GetResourcePack() const {
    ResourcePack pack;
    if (const auto resource = TryGetResource()) pack.Add(*resource);
    return pack;
}

// Stores pointers into `rows`, so the vector must outlive the result and stay unchanged; a
// temporary list would leave them dangling.
DailyGiftDay DailyGiftDay::Find(const std::vector<DailyGiftData>& rows, int day) {
    DailyGiftDay gifts;
    for (const DailyGiftData& row : rows) {
        if (row.Days != day) continue;
        const DailyGiftData*& gift = row.AwardsType == DailyGiftAwardType::Base ? gifts.base : gifts.premium;
        // The first matching row of each kind wins and later duplicates for the same day are
        // ignored.
        if (!gift) gift = &row;
    }
    return gifts;
}

void DailyGiftConfig::SetSheet(const Sheet& sheet) {
    dailyGiftRewards = ReadRows<DailyGiftData>(sheet);
    // Each campaign's rows, and where they end.
    std::map<int, std::pair<std::vector<DailyGiftData>, std::string>> weeks;
    for (size_t index = 0; index < sheet.size(); ++index) {
        // The same index is used for the parsed row and its sheet row, which relies on `ReadRows`
        // keeping their number and order.
        auto& [rows, last] = weeks[dailyGiftRewards[index].CampaignId];
        rows.push_back(dailyGiftRewards[index]);
        // Overwritten on each pass, so it ends as the place of the campaign's last row, where the
        // error points.
        last = sheet[index].Where();
    }
    for (const auto& [campaign, week] : weeks) {
        std::vector<int> missing;
        for (int day = PlayerDailyGiftData::MinDay; day <= PlayerDailyGiftData::MaxDay; ++day) {
            if (!DailyGiftDay::Find(week.first, day)) missing.push_back(day);
        }
        // One message covers a whole campaign: gaps on days 3 and 5 are reported together as "3,
        // 5".
        if (missing.empty()) continue;
        const std::string days = fmt::format("{}", fmt::join(missing, ", "));
        Engine::Log::Error("{}: campaign {} has no gift for day {} of {}", week.second, campaign, days,
                           PlayerDailyGiftData::MaxDay);
    }
}

std::vector<DailyGiftData> DailyGiftConfig::GetRewardsByCampaign(int campaignId) const {
    return RowsWhere(dailyGiftRewards, [campaignId](const DailyGiftData& row) { return row.CampaignId == campaignId; });
}

}  // namespace GameCore
