/*
 * Holds each mode's place in its mission sequence and converts the whole progress to and from the
 * saved JSON. Loading checks each record against the mission catalogue, but fitting a sequence to
 * a catalogue of another length waits until GetMissionsProgress first hands the record out.
 * Callers therefore have to go through that method to get a usable sequence. Index is a position
 * counted from 0, while the sequence holds mission ids counted from 1.
 */
#include "game/campaign/CampaignProgress.h"

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/storage/Preferences.h"
#include "game/campaign/MissionsCollection.h"
#include "game/profile/SavedRecord.h"
#include "toolkit/maths/MathUtils.h"

namespace GameCore {

using namespace Engine;
using SavedRecord::MaxCount;

namespace {

// Ids are positions in the catalogue counted from 1, so three missions give 1, 2, 3.
std::vector<int> CatalogueSequence(int campaign, MissionMode mode) {
    std::vector<int> ids(MissionsCollection::Get()->GetLevelsCount(campaign, mode));
    std::iota(ids.begin(), ids.end(), 1);
    return ids;
}

void ReadNumber(const JSONObject& json, std::string_view name, int& field, int min) {
    // A missing member leaves the field at the value it had, so a record without it still loads.
    if (json.ContainsKey(name)) field = SavedRecord::ToInt(json.Get(name), min, MaxCount);
}

void ReadList(const JSONObject& json, std::string_view name, std::vector<int>& list, int min) {
    if (!json.ContainsKey(name)) return;
    list.clear();
    for (const JSONValue& element : json.GetArray(name)) list.push_back(SavedRecord::ToInt(element, min, MaxCount));
}

/// A record is kept or dropped whole, since its numbers only make sense together. The win counters bring a dropped one
/// back.
MissionsProgress ReadProgress(int campaign, MissionMode mode, const JSONValue& value) {
    MissionsProgress progress;
    progress.FromJson(value.AsObject());

    const int missionCount = MissionsCollection::Get()->GetLevelsCount(campaign, mode);
    const auto isUnknown = [=](int id) { return id > missionCount; };
    // A sequence whose length differs from the catalogue's may hold unknown ids here, because
    // GetMissionsProgress replaces it before use.
    const bool willBeSynced = std::ssize(progress.Sequence) != missionCount;
    if (!willBeSynced && std::ranges::any_of(progress.Sequence, isUnknown)) SavedRecord::Reject("an unknown mission");
    if (mode == MissionMode::Hot_Spot && missionCount > 0 && isUnknown(progress.RandomIndex))
        SavedRecord::Reject("an unknown mission");
    return progress;
}

MissionModeProgress ReadModes(int campaign, const JSONValue& object) {
    MissionModeProgress modes;
    SavedRecord::ReadMembers(object, [&](const std::string& name, const JSONValue& value) {
        const auto mode = SavedRecord::ToEnum<MissionMode>(name);
        modes.insert_or_assign(mode, ReadProgress(campaign, mode, value));
    });
    return modes;
}

}  // namespace

int MissionsProgress::CurrentLevel() const {
    if (Sequence.empty()) return 1;
    // A complete mode has its index past the end, where at() would throw, so the last mission
    // stands in.
    return IsComplete ? Sequence.back() : Sequence.at(Index);
}

void MissionsProgress::IncreaseIndex() {
    ++Index;
    // Moves together with Index, which keeps their difference constant within a cycle;
    // GetMissionNumber in CampaignManager relies on that.
    ++TotalLevelCount;
}

void MissionsProgress::SetIndex(int index) {
    Index = index;
    // Restarts the count as if this were the first cycle: index 4 gives number 5.
    TotalLevelCount = index + 1;
}

// Keeps the player's place when the catalogue changes length. Index 5 in a new sequence of 8
// continues at the sixth mission, even if the mode was complete before. In a new sequence of 4 the
// mode becomes complete, with index 4 and number 5.
void MissionsProgress::Sync(std::vector<int> sequence) {
    Sequence = std::move(sequence);
    const int length = static_cast<int>(Sequence.size());
    IsComplete = Index >= length;
    if (IsComplete) SetIndex(length);
}

// TotalLevelCount is left alone, so numbering runs on across cycles. Missions marked DontRepeat
// drop out but the others keep their ids: of three missions with the second marked, the new
// sequence is 1, 3.
void MissionsProgress::CycleSequence(const std::vector<MissionCollectionData>& missions, bool shuffle) {
    ++Cycle;
    Index = 0;
    Sequence.clear();
    for (int position = 1; position <= std::ssize(missions); ++position) {
        if (!missions[position - 1].DontRepeat()) Sequence.push_back(position);
    }
    if (shuffle) Sequence = MathUtils::RandomShuffleSmooth(Sequence);
}

JSONObject MissionsProgress::ToJson() const {
    return {{"Cycle", Cycle},
            {"Index", Index},
            {"TotalLevelCount", TotalLevelCount},
            {"Sequence", Sequence},
            {"IsComplete", IsComplete},
            {"RandomIndex", RandomIndex},
            {"LastRandomIndexes", LastRandomIndexes}};
}

void MissionsProgress::FromJson(const JSONObject& json) {
    ReadNumber(json, "Cycle", Cycle, 1);
    ReadNumber(json, "Index", Index, 0);
    ReadNumber(json, "TotalLevelCount", TotalLevelCount, 1);
    ReadList(json, "Sequence", Sequence, 1);
    json.Read("IsComplete", IsComplete);
    // Zero and negative values are accepted and then raised to 1, so they do not cost the player
    // the whole record.
    ReadNumber(json, "RandomIndex", RandomIndex, -MaxCount);
    RandomIndex = std::max(RandomIndex, 1);
    ReadList(json, "LastRandomIndexes", LastRandomIndexes, 0);

    // For an empty sequence this is 0, the one index an incomplete record may then have.
    const int lastIndex = std::max(static_cast<int>(Sequence.size()) - 1, 0);
    if (!IsComplete && Index > lastIndex) SavedRecord::Reject("the index is past the sequence");
    // A mode is complete only once its index has passed the whole sequence.
    if (IsComplete && Index < std::ssize(Sequence)) SavedRecord::Reject("it is complete before its last mission");
}

MissionsProgress& CampaignProgress::GetMissionsProgress(int campaign, MissionMode mode) {
    // Merely asking creates the entry, for the campaign as well as for the mode.
    const auto [entry, isNew] = Progress[campaign].try_emplace(mode);
    MissionsProgress& progress = entry->second;
    if (isNew) {
        progress.Sequence = CatalogueSequence(campaign, mode);
    } else if (!progress.IsSync) {
        auto sequence = CatalogueSequence(campaign, mode);
        if (sequence.size() != progress.Sequence.size()) progress.Sync(std::move(sequence));
    }
    progress.IsSync = true;
    return progress;
}

void CampaignProgress::Save() {
    const std::string text = ToJson().ToString();
    Preferences::SetString(PrefsKey(), text);
    Log::Info("Save progress: {}", Text::Excerpt(text));
}

void CampaignProgress::Load() {
    SavedRecord::Load(PrefsKey(), [this](const JSONObject& json) {
        FromJson(json);
        Log::Info("Load progress: {}", Text::Excerpt(json.ToString()));
    });
}

JSONObject CampaignProgress::ToJson() const {
    JSONObject campaigns;
    for (const auto& [campaign, modes] : Progress) {
        // The map also asks about the campaigns that are still to come.
        if (campaign > MissionsCollection::Get()->MaxCampaignCount()) continue;
        JSONObject modesJson;
        for (const auto& [mode, progress] : modes) modesJson.Add(EnumName(mode), progress.ToJson());
        campaigns.Add(std::to_string(campaign), modesJson);
    }
    return {{"CurrentCampaign", CurrentCampaign}, {"Progress", campaigns}};
}

void CampaignProgress::FromJson(const JSONObject& json) {
    const int maxCampaign = MissionsCollection::Get()->MaxCampaignCount();
    SavedRecord::Read(json, "CurrentCampaign", CurrentCampaign, 1, maxCampaign);
    SavedRecord::Read(json, "Progress", [&](const JSONValue& campaigns) {
        // Records already in memory must not survive beside the loaded ones.
        Progress.clear();
        SavedRecord::ReadMembers(campaigns, [&](const std::string& name, const JSONValue& modes) {
            // The accepted range matches the campaigns that ToJson writes.
            const int campaign = SavedRecord::NameToInt(name, 1, maxCampaign);
            Progress.insert_or_assign(campaign, ReadModes(campaign, modes));
        });
    });
}

}  // namespace GameCore
