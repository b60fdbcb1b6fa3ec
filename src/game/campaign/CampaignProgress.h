#pragma once

#include <vector>

#include "engine/core/OrderedMap.h"
#include "game/campaign/MissionKey.h"
#include "game/profile/PlayerData.h"

namespace GameCore {

class MissionCollectionData;

/// Where the player stands in one mode of one campaign.
struct MissionsProgress {
    /// The current mission's id: the last one once the mode is complete, and 1 in a mode without missions.
    int CurrentLevel() const;

    void IncreaseIndex();
    void SetIndex(int index);
    void SetRandomIndex(int index) { RandomIndex = index; }

    /// Takes the catalogue's sequence after its length has changed.
    void Sync(std::vector<int> sequence);
    /// Starts the next pass over the missions that may be repeated.
    void CycleSequence(const std::vector<MissionCollectionData>& missions, bool shuffle);

    Engine::JSONObject ToJson() const;
    /// Throws a `JSONError` on a member that is out of range, and on an index that does not fit the mode's state: past
    /// the sequence while the mode goes on, or short of its end once the mode is complete.
    void FromJson(const Engine::JSONObject& json);

    int Cycle = 1;
    int Index = 0;              ///< the current mission's position in `Sequence`; its length or more once complete
    std::vector<int> Sequence;  ///< mission ids in play order
    int TotalLevelCount = 1;    ///< advances over all cycles, plus 1
    bool IsComplete = false;
    bool IsSync = false;  ///< compared with the catalogue in this run; not saved
    int RandomIndex = 1;
    std::vector<int> LastRandomIndexes;  ///< newest first
};

using MissionModeProgress = Engine::OrderedMap<MissionMode, MissionsProgress>;

/// The saved block of the campaigns. Unlike the others it is stored without the wrapper.
class CampaignProgress : public PlayerData {
public:
    /// Created on first use, and compared with the catalogue once a run.
    MissionsProgress& GetMissionsProgress(int campaign, MissionMode mode);

    std::string PrefsKey() const override { return "CampaignProgress"; }
    void Save() override;
    void Load() override;
    Engine::JSONObject ToJson() const override;
    void FromJson(const Engine::JSONObject& json) override;

    Engine::OrderedMap<int, MissionModeProgress> Progress;
    int CurrentCampaign = 1;
};

}  // namespace GameCore
