/*
 * Reads the table of match rewards and works out what one player earns from a finished match.
 * Loading goes from OnLoaded through the sheet to typed rows, with the key columns checked before
 * the rows are read. The calculation then picks a single row, builds a base pack of silver and
 * experience from it, and merges the bonuses on top. It only reads the rows, so it can be repeated
 * for any number of players.
 */
#include "pvp/configs/PvpRewardConfig.h"

#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Maths.h"
#include "game/configs/CannonConfigs.h"
#include "game/configs/EconomyConfigs.h"
#include "shop/ShopController.h"

namespace GameCore {

using namespace Engine;

REGISTER_TYPE(PvpRewardConfig, DataAsset);
REGISTER_SHEET(PvpRewardConfig);

void RewardRowData::Describe(Fields<RewardRowData>& fields) {
    fields.Required("CampaignID", &RewardRowData::CampaignID)
        .Required("Place", &RewardRowData::Place)
        .Required("WinRewardSilver", &RewardRowData::WinRewardSilver)
        .NotBelow(0)
        .Required("WinRewardExp", &RewardRowData::WinRewardExp)
        .NotBelow(0)
        .Required("HitRewardSilver", &RewardRowData::HitRewardSilver)
        .NotBelow(0)
        .Required("KillRewardSilver", &RewardRowData::KillRewardSilver)
        .NotBelow(0)
        .Required("HitRewardExp", &RewardRowData::HitRewardExp)
        .NotBelow(0)
        .Required("KillRewardExp", &RewardRowData::KillRewardExp)
        .NotBelow(0);
}

void PvpRewardConfig::OnLoaded() {
    if (!LoadSheet(ResourcePath.Path)) Log::Error("PvpRewardConfig: the rewards table is missing");
}

void PvpRewardConfig::SetSheet(const Sheet& sheet) {
    // A place read as 0 would leave the duel's place that it pays without a row, and its end without a reward.
    RequireKeys<int>(sheet, {"CampaignID", "Place"});
    _data = ReadRows<RewardRowData>(sheet);
}

ResourcePack PvpRewardConfig::GetRewardForPvpMatch(CannonKey cannonKey, int campaignId, int place, int hitCount,
                                                   int killCount) const {
    const std::vector<RewardRowData> rows =
        RowsWhere(_data, [&](const RewardRowData& row) { return row.CampaignID == campaignId && row.Place == place; });
    // No row and duplicate rows are both treated as errors, so a gap or a repeated key in the
    // table shows up here and never as an arbitrary reward.
    if (rows.size() != 1) {
        throw std::out_of_range(
            fmt::format("PvpRewardConfig has {0} rows for campaign {1}, place {2}", rows.size(), campaignId, place));
    }
    const RewardRowData& row = rows.front();

    // The sum is rounded once, at the end, so fractions from hits add up first. With 2.5 for a
    // hit, 100 for the place and 20 for a kill, 3 hits and 2 kills give 7.5 + 100 + 40 = 147.5,
    // which becomes 148.
    const float silver = row.HitRewardSilver * static_cast<float>(hitCount) + static_cast<float>(row.WinRewardSilver) +
                         static_cast<float>(row.KillRewardSilver * killCount);
    const float exp = row.HitRewardExp * static_cast<float>(hitCount) + static_cast<float>(row.WinRewardExp) +
                      row.KillRewardExp * static_cast<float>(killCount);
    const ResourcePack base{Resource(ResourceType::SoftCurrency, RoundToInt(static_cast<double>(silver))),
                            Resource(ResourceType::PlayerEXP, RoundToInt(static_cast<double>(exp)))};

    // The running total is a copy, because both bonuses below are worked out from the untouched
    // base. Neither bonus therefore increases the other.
    ResourcePack reward = base;
    if (const auto* premiumCannon = CannonsPremiumModifiersConfig::Instance()->GetData(cannonKey)) {
        const ResourcePack bonus = premiumCannon->ModifyResourcePack(base);
        reward.Merge(bonus);
        Log::Info("Base PVP reward: {0}, reward with premium cannon: {1}", base.ToString(), bonus.ToString());
    }
    // Without a shop there is no subscription to ask about, and the reward goes out without that
    // bonus.
    const auto shop = Vuroza::Shop::ShopController::Instance();
    if (shop && shop->HasSubscription()) {
        const ResourcePack bonus = PlayerPremiumModifiersConfig::ModifyResourcePack(base);
        reward.Merge(bonus);
        Log::Info("Base PVP reward: {0}, reward for premium account: {1}", base.ToString(), bonus.ToString());
    }
    return reward;
}

}  // namespace GameCore
