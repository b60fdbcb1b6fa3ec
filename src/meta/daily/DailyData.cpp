/*
 * Converts the daily block to and from JSON and resets it for a new day. Mission results, income
 * by campaign mode and the doubled-reward period are separate members of the saved object, each
 * with its own reader. Names and nesting must match between `ToJson` and `FromJson`, or saved
 * progress would not be found again. `previousProgress` is left out on both sides, so a freshly
 * read completion has it at 0.
 */
#include "meta/daily/DailyData.h"

#include "game/economy/ResourceHelper.h"
#include "game/profile/SavedRecord.h"

namespace GameCore {

using namespace Engine;
using SavedRecord::MaxCount;

namespace {

DailyMissionData ReadCompletion(const JSONObject& json) {
    DailyMissionData completion;
    SavedRecord::Read(json, "isCompleted", completion.isCompleted);
    SavedRecord::Read(json, "progressLevel", completion.progressLevel, 0, MaxCount);
    return completion;
}

OrderedMap<CampaignModeKey, ResourcePack> ReadIncome(const JSONValue& object) {
    OrderedMap<CampaignModeKey, ResourcePack> income;
    SavedRecord::ReadMembers(object, [&](const std::string& keyText, const JSONValue& amounts) {
        CampaignModeKey key;
        // Each member's name is itself a JSON text that holds the key. A name that can't be parsed
        // is read as an empty object, and a later entry with an equal key replaces the earlier
        // one.
        key.FromJson(JSONObject::Parse(keyText).value_or(JSONObject()));
        income.insert_or_assign(key, ResourcePackHelper::FromJSON(amounts.AsObject()));
    });
    return income;
}

DailyDoubleRewardData ReadDoubleReward(const JSONObject& json) {
    DailyDoubleRewardData period;
    SavedRecord::Read(json, "startedTime", [&](const JSONValue& text) {
        // An empty text stands for a period not yet started and leaves the date unset, matching
        // what `DoubleRewardToJson` writes.
        if (!text.AsString().empty()) period.startedTime = SavedRecord::ToDate(text);
    });
    SavedRecord::Read(json, "rewardsToShowLeft", period.rewardsToShowLeft, -MaxCount, MaxCount);
    return period;
}

JSONObject DoubleRewardToJson(const DailyDoubleRewardData& period) {
    return {{"timerStarted", period.startedTime.has_value()},
            {"startedTime", period.startedTime ? period.startedTime->ToString() : ""},
            {"rewardsToShowLeft", period.rewardsToShowLeft}};
}

}  // namespace

JSONObject DailyData::ToJson() const {
    const JSONObject completion{{"isCompleted", dailyMissionCompletion.isCompleted},
                                {"progressLevel", dailyMissionCompletion.progressLevel}};
    JSONObject income;
    for (const auto& [key, pack] : campaignsMissionIncome)
        income.Add(key.ToJson().ToString(), ResourcePackHelper::ToJSON(pack));
    JSONObject ads;
    // Without a period the inner object stays empty, which `FromJson` reads back as none.
    if (doubleReward) ads.Add(doubleRewardKey, DoubleRewardToJson(*doubleReward));

    return {{"Daily_start_date", dailyStartDate.ToShortDateString()},
            {"MissionCompletion", completion},
            {"campaignsMissionIncome", income},
            {"DoubleRewardAds", ads}};
}

void DailyData::FromJson(const JSONObject& json) {
    using SavedRecord::Read;
    Read(json, "Daily_start_date", dailyStartDate);
    Read(json, "MissionCompletion",
         [this](const JSONValue& value) { dailyMissionCompletion = ReadCompletion(value.AsObject()); });
    Read(json, "campaignsMissionIncome",
         [this](const JSONValue& value) { campaignsMissionIncome = ReadIncome(value); });
    Read(json, "DoubleRewardAds", [this](const JSONValue& ads) {
        const auto period = ads.AsObject().GetObject(doubleRewardKey);
        // An object without the inner member drops any period held in memory, so a reload can't
        // keep a stale one.
        doubleReward = period ? std::optional(ReadDoubleReward(*period)) : std::nullopt;
    });
}

void DailyData::Clear() {
    dailyStartDate = DateTime::Today();
    dailyMissionCompletion.isCompleted = false;
    // Empties the packs but keeps their keys, so a mode once played remains in the map with no
    // income.
    for (auto& [key, income] : campaignsMissionIncome) income.Clear();
}

}  // namespace GameCore
