/*
 * Saves, restores, compares and prints the keys that name a mission. The base key handles mode and
 * campaign, and the mission key adds its id to the same flat JSON object.
 */
#include "game/campaign/MissionKey.h"

#include "engine/content/Fields.h"
#include "engine/core/JSONObject.h"

namespace GameCore {

using namespace Engine;

JSONObject CampaignModeKey::ToJson() const {
    return {{"MissionMode", EnumName(missionMode)}, {"Campaign_ID", campaign}};
}

void CampaignModeKey::FromJson(const JSONObject& json) {
    const std::string modeName = json.GetString("MissionMode");
    const auto mode = ParseEnum<MissionMode>(modeName);
    // Checked before either member is written, so an unknown mode leaves the key as it was.
    if (!mode) throw JSONError("Unknown mission mode '" + modeName + "'");
    missionMode = *mode;
    campaign = json.GetInt("Campaign_ID");
}

void MissionKey::Describe(Fields<MissionKey>& fields) {
    fields.Add("campaign", &MissionKey::campaign)
        .Add("missionMode", &MissionKey::missionMode)
        .Add("id", &MissionKey::id);
}

// Within one mode the campaign weighs more than the id: campaign 1, id 9 comes before campaign 2,
// id 1.
std::partial_ordering MissionKey::operator<=>(const MissionKey& other) const {
    if (missionMode != other.missionMode) return std::partial_ordering::unordered;
    return std::pair(campaign, id) <=> std::pair(other.campaign, other.id);
}

std::string MissionKey::ToString() const {
    return fmt::format("Campaign: {0}, type: {1}, id: {2}", campaign, missionMode, id);
}

JSONObject MissionKey::ToJson() const { return CampaignModeKey::ToJson().Add("ID", id); }

void MissionKey::FromJson(const JSONObject& json) {
    CampaignModeKey::FromJson(json);
    id = json.GetInt("ID");
}

}  // namespace GameCore
