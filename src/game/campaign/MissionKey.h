#pragma once

#include <string>

#include <fmt/format.h>

#include "engine/content/Enum.h"

namespace Engine {
class JSONObject;
template <class T>
class Fields;
}  // namespace Engine

namespace GameCore {

enum class MissionMode { Main, Spec_Ops, Spy_Hunt, Aviation_Threat, Hot_Spot, Daily, PVP, Seabattle };
ENUM_NAMES(MissionMode, Main, Spec_Ops, Spy_Hunt, Aviation_Threat, Hot_Spot, Daily, PVP, Seabattle);

/// One mode of one campaign.
struct CampaignModeKey {
    CampaignModeKey() = default;
    CampaignModeKey(int campaign, MissionMode missionMode) : missionMode(missionMode), campaign(campaign) {}

    bool operator==(const CampaignModeKey&) const = default;

    Engine::JSONObject ToJson() const;
    /// Throws a `JSONError` on an unknown mode or a member of the wrong kind.
    void FromJson(const Engine::JSONObject& json);

    MissionMode missionMode = MissionMode::Main;
    int campaign = 1;  ///< from 1
};

/// Names one mission. Every comparison across two modes is false, so `<` must not order a map.
struct MissionKey : CampaignModeKey {
    /// Written as `{campaign: 1, missionMode: Main, id: 4}`.
    static void Describe(Engine::Fields<MissionKey>& fields);

    MissionKey() = default;
    MissionKey(int campaign, MissionMode missionMode, int id) : CampaignModeKey(campaign, missionMode), id(id) {}

    bool operator==(const MissionKey&) const = default;
    std::partial_ordering operator<=>(const MissionKey& other) const;

    std::string ToString() const;
    Engine::JSONObject ToJson() const;
    void FromJson(const Engine::JSONObject& json);

    int id = 1;  ///< from 1, within the campaign and the mode
};

}  // namespace GameCore

template <>
struct fmt::formatter<GameCore::MissionKey> : fmt::formatter<std::string> {
    auto format(const GameCore::MissionKey& key, format_context& context) const {
        return formatter<std::string>::format(key.ToString(), context);
    }
};
