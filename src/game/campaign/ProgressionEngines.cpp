/*
 * Stores the win counters and the main progression record as JSON texts in the preferences. The
 * counters are comma-separated lists, one for each saved mode, and are read by an explicit
 * `LoadData` and written on each change. The main record instead loads itself the first time
 * `Data` is called, and its owner must call `SaveData` after changing it. Clearing either one
 * deletes the stored text only, so a later save writes back what memory holds.
 */
#include "game/campaign/ProgressionEngines.h"

#include "engine/core/Text.h"
#include "engine/storage/Preferences.h"
#include "game/campaign/CampaignManager.h"
#include "game/campaign/ProgressionController.h"
#include "game/profile/SavedRecord.h"

namespace GameCore {

using namespace Engine;

LinearDataField LinearDataField::Parse(std::string_view text) {
    LinearDataField field;
    if (text.empty()) return field;

    for (const std::string& piece : Text::Split(text, ',')) {
        // The slot is added as 0 before its piece is read, so an unreadable piece keeps its place
        // and the later counters don't shift: "4,x,2" gives 4, 0, 2.
        int& count = field._data.emplace_back();
        SavedRecord::ReadOrSkip("counter", [&] { count = SavedRecord::NameToInt(piece, 0, SavedRecord::MaxCount); });
    }
    return field;
}

std::string LinearDataField::ToString() const { return fmt::to_string(fmt::join(_data, ",")); }

// Grows the list with zeros to reach the position: a list holding 4, asked for position 2, becomes
// 4, 0, 0. A negative position does not grow it and makes `at` throw. The reference is good only
// until the list grows again.
int& LinearDataField::At(int position) {
    if (position >= std::ssize(_data)) _data.resize(position + 1);
    return _data.at(position);
}

int LinearProgressionEngine::GetValue(MissionMode mode, int campaignID) {
    // The check keeps a mere read from adding an entry for the mode.
    return _data.contains(mode) ? _data[mode].Get(campaignID) : 0;
}

void LinearProgressionEngine::SetValue(MissionMode mode, int campaignID, int value) {
    _data[mode].Set(campaignID, value);
    SaveData();
}

void LinearProgressionEngine::ChangeValue(MissionMode mode, int campaignID, int delta) {
    _data[mode].Change(campaignID, delta);
    SaveData();
}

void LinearProgressionEngine::LoadData() {
    // Emptied first, so a mode that is not in the stored text counts as 0 instead of keeping its
    // old wins.
    _data.clear();
    SavedRecord::Load(PrefsKey, [this](const JSONObject& json) {
        const auto read = [&](std::string_view name, MissionMode mode) {
            SavedRecord::Read(json, name,
                              [&](const JSONValue& text) { _data[mode] = LinearDataField::Parse(text.AsString()); });
        };
        read("Main", MissionMode::Main);
        read("Spec", MissionMode::Spec_Ops);
    });
}

// Only these two modes are written. A counter set for another mode lasts until the next load or
// the end of the run.
void LinearProgressionEngine::SaveData() const {
    const JSONObject json{{"Main", TextOf(MissionMode::Main)}, {"Spec", TextOf(MissionMode::Spec_Ops)}};
    Preferences::SetString(PrefsKey, json.ToString());
}

void LinearProgressionEngine::ClearData() { Preferences::DeleteKey(PrefsKey); }

void LinearProgressionEngine::OutputLog() const {
    ProgressionController::Log(fmt::format("Linear progression: Main : {} //Spec_Ops : {}", TextOf(MissionMode::Main),
                                           TextOf(MissionMode::Spec_Ops)));
}

std::string LinearProgressionEngine::TextOf(MissionMode mode) const {
    return _data.contains(mode) ? _data.at(mode).ToString() : "";
}

JSONObject MainSaveData::ToJson() const {
    return {{"Campaign", Campaign},
            {"DailyCampaign", DailyCampaign},
            {"DailyBonus", DailyBonus},
            {"DailyRefresh", LastDailyRefresh.ToBinary()},
            {"LegacyCheck", LegacyCheckCompleted},
            {"LegacyAutoCompl", LegacyAutoCompleted},
            {"LegacyMainRead", LegacyMainMissionsRead}};
}

void MainSaveData::FromJson(const JSONObject& json) {
    using SavedRecord::Read;
    *this = {};
    // A record without a refresh date starts from now, so it does not look long overdue.
    LastDailyRefresh = DateTime::UtcNow();

    Read(json, "Campaign", Campaign, 1, CampaignManager::MaxCampaign());
    Read(json, "DailyCampaign", DailyCampaign, 1, CampaignManager::MaxCampaign());
    Read(json, "DailyBonus", DailyBonus, ProgressionController::MinMultiplier, ProgressionController::MaxMultiplier);
    Read(json, "DailyRefresh",
         [this](const JSONValue& binary) { LastDailyRefresh = DateTime::FromBinary(binary.AsLong()); });
    Read(json, "LegacyCheck", LegacyCheckCompleted);
    Read(json, "LegacyAutoCompl", LegacyAutoCompleted);
    Read(json, "LegacyMainRead", LegacyMainMissionsRead);
    // Must come after "LegacyMainRead", which decides whether the old list is still taken.
    // `ToJson` leaves the list out.
    Read(json, "MainMissions", [this](const JSONValue& text) {
        if (!LegacyMainMissionsRead && !text.AsString().empty())
            LegacyMainMissions = LinearDataField::Parse(text.AsString());
    });
}

MainSaveData& MainDataEngine::Data() {
    if (!_data) {
        // Created before loading, so that the callback has an object to fill and later calls don't
        // load again.
        _data.emplace();
        SavedRecord::Load(PrefsKey, [this](const JSONObject& json) { _data->FromJson(json); });
    }
    return *_data;
}

// Going through `Data` loads the stored record first if need be, so an early save does not replace
// it with defaults.
void MainDataEngine::SaveData() { Preferences::SetString(PrefsKey, Data().ToJson().ToString()); }

void MainDataEngine::ClearData() { Preferences::DeleteKey(PrefsKey); }

}  // namespace GameCore
