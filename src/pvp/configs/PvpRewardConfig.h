#pragma once

#include <vector>

#include "battle/cannon/records/CannonKey.h"
#include "game/configs/SheetDataAsset.h"
#include "game/economy/ResourcePack.h"

namespace GameCore {

/// What a match pays at one final place in one campaign.
struct RewardRowData {
    static void Describe(Engine::Fields<RewardRowData>& fields);

    int CampaignID = 0;
    int Place = 0;  ///< 1 = first
    int WinRewardSilver = 0;
    int WinRewardExp = 0;
    float HitRewardSilver = 0;  ///< a direct hit
    int KillRewardSilver = 0;   ///< a destroyed gun
    float HitRewardExp = 0;
    float KillRewardExp = 0;
};

/// The rewards of a match, from tables/PvpRewardConfig.csv.
class PvpRewardConfig : public SheetDataAsset<PvpRewardConfig> {
public:
    static constexpr Utils::PathAttribute ResourcePath{"GoogleTables/PvpRewardConfig"};

    void OnLoaded() override;

    /// Silver and experience for the place, hits and kills, in single precision with halves to the even neighbour,
    /// and the premium gun's and the subscription's bonuses, each of the base. Throws unless exactly one row has the
    /// campaign and the place.
    ResourcePack GetRewardForPvpMatch(CannonKey cannonKey, int campaignId, int place, int hitCount,
                                      int killCount) const;

    const std::vector<RewardRowData>& Rows() const { return _data; }
    void SetCollection(std::vector<RewardRowData> rows) { _data = std::move(rows); }

private:
    void SetSheet(const Sheet& sheet) override;

    std::vector<RewardRowData> _data;
};

}  // namespace GameCore
