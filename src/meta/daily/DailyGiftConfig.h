#pragma once

#include <optional>
#include <vector>

#include "game/configs/SheetDataAsset.h"
#include "game/economy/ResourcePack.h"
#include "toolkit/singletons/DataAssetResource.h"

namespace GameCore {

/// Who receives a gift row.
enum class DailyGiftAwardType { Base, Premium };
ENUM_NAMES(DailyGiftAwardType, Base, Premium);

/// What a gift row gives; `Premium` is days of the subscription.
enum class DailyGiftReward { Silver, Gold, Premium, Experience };
ENUM_NAMES(DailyGiftReward, Silver, Gold, Premium, Experience);

/// One gift of one day of a campaign's week.
struct DailyGiftData {
    static void Describe(Engine::Fields<DailyGiftData>& fields);

    /// The number of days for a `Premium` row, else 0.
    int GetPremiumDays() const { return ResourceType == DailyGiftReward::Premium ? Amount : 0; }
    /// None for a `Premium` row.
    std::optional<Resource> TryGetResource() const;
    /// Empty for a `Premium` row.
    ResourcePack GetResourcePack() const;

    int CampaignId = 1;
    int Days = 1;  ///< 1..7
    DailyGiftAwardType AwardsType = DailyGiftAwardType::Base;
    DailyGiftReward ResourceType = DailyGiftReward::Silver;
    int Amount = 0;  ///< of the resource, or days
};

/// A day's gifts among a week's rows: the day's first base and first premium row. A day that lacks either has no card
/// in the calendar, so its gift cannot be taken.
struct DailyGiftDay {
    const DailyGiftData* base = nullptr;
    const DailyGiftData* premium = nullptr;

    static DailyGiftDay Find(const std::vector<DailyGiftData>& rows, int day);
    explicit operator bool() const { return base && premium; }
};

/// The gift weeks of every campaign, in table order.
class DailyGiftConfig : public SheetDataAsset<DailyGiftConfig> {
public:
    static constexpr Utils::PathAttribute ResourcePath{"GoogleTables/DailyGiftConfig"};

    std::vector<DailyGiftData> GetRewardsByCampaign(int campaignId) const;

private:
    /// Logs a campaign whose week lacks a day's gifts, as a table cut short or with a day's rows taken out leaves it:
    /// the calendar has no card for that day.
    void SetSheet(const Sheet& sheet) override;

    std::vector<DailyGiftData> dailyGiftRewards;
};

}  // namespace GameCore
