#pragma once

#include <map>
#include <optional>
#include <vector>

#include "engine/core/DateTime.h"
#include "game/campaign/MissionKey.h"
#include "toolkit/json/Serializable.h"

namespace GameCore {

/// A counter for each campaign, at the position of its id. Any access pads the list with zeros up to that position.
class LinearDataField {
public:
    /// Reads "0,5"; a piece that is no sensible count becomes 0.
    static LinearDataField Parse(std::string_view text);
    std::string ToString() const;

    int Get(int position) { return At(position); }
    void Set(int position, int value) { At(position) = value; }
    void Change(int position, int delta) { At(position) += delta; }

private:
    int& At(int position);

    std::vector<int> _data;
};

/// The missions won in each mode and campaign. Only those of `Main` and `Spec_Ops` outlast the run.
class LinearProgressionEngine {
public:
    static constexpr std::string_view PrefsKey = "ProgressionLinear";

    int GetValue(MissionMode mode, int campaignID);
    /// These save.
    void SetValue(MissionMode mode, int campaignID, int value);
    void ChangeValue(MissionMode mode, int campaignID, int delta);

    void LoadData();
    void SaveData() const;
    void ClearData();
    void OutputLog() const;

private:
    std::string TextOf(MissionMode mode) const;

    std::map<MissionMode, LinearDataField> _data;
};

/// The progression's own campaign number and daily values.
struct MainSaveData : Template::Tools::Json::ISerializable {
    static constexpr int DefaultCampaignID = 1;
    static constexpr int DefaultDailyBonus = 1;

    Engine::JSONObject ToJson() const override;
    void FromJson(const Engine::JSONObject& json) override;

    int Campaign = DefaultCampaignID;
    int DailyCampaign = DefaultCampaignID;
    int DailyBonus = DefaultDailyBonus;
    bool LegacyCheckCompleted = false;
    bool LegacyAutoCompleted = false;
    bool LegacyMainMissionsRead = false;
    Engine::DateTime LastDailyRefresh;
    std::optional<LinearDataField> LegacyMainMissions;  ///< of an old save; never written
};

/// Keeps the `MainSaveData`, which it loads on first use.
class MainDataEngine {
public:
    static constexpr std::string_view PrefsKey = "ProgressionMain";

    MainSaveData& Data();
    bool IsCampaignCompleted(int campaignID) { return campaignID < Data().Campaign; }

    void SaveData();
    void ClearData();

private:
    std::optional<MainSaveData> _data;
};

}  // namespace GameCore
