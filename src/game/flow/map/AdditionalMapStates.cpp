/*
 * Stores the windows that the map owes the player and turns them into UI states when the map asks.
 * Set writes one JSON record for each wrap, under the wrap's key; the readers go through the
 * registries, refill the wrap that has a record, and ask it for its windows or modes. Showing the
 * windows deletes the record, while asking for the modes leaves it.
 */
#include "game/flow/map/AdditionalMapStates.h"

#include "engine/core/Static.h"
#include "engine/storage/Preferences.h"
#include "game/campaign/CampaignManager.h"
#include "game/flow/UIStateCollection.h"
#include "screens/map/UIMap.h"
#include "screens/map/UnlockPopups.h"
#include "ui/elements/UILayer.h"
#include "ui/elements/UIManager.h"

using namespace Engine;

namespace GameCore {
namespace {

Static<std::unique_ptr<AdditionalMapStates>> instance;

std::optional<JSONObject> Stored() {
    if (!Preferences::HasKey(AdditionalMapStates::PrefsKey)) return std::nullopt;
    return JSONObject::Parse(Preferences::GetString(AdditionalMapStates::PrefsKey));
}

}  // namespace

JSONObject UnlockCampaignWrap::ToJson() const { return {{"FromCampaign", FromCampaign}, {"ToCampaign", ToCampaign}}; }

void UnlockCampaignWrap::FromJson(const JSONObject& json) {
    json.Read("FromCampaign", FromCampaign);
    json.Read("ToCampaign", ToCampaign);
}

// Prepares the elements before the state is returned: the map goes back to the old campaign and
// the window gets its number and its action.
std::vector<UIStatePtr> UnlockCampaignWrap::GetState() {
    const auto layer = UIManager::MainLayer();
    const Ref<UIMap> map = layer->GetElement<UIMap>();
    map->SetCampaign(FromCampaign);
    // Copied out for the callback, since this wrap belongs to the registries and is refilled by
    // the next read.
    const int toCampaign = ToCampaign;
    layer->GetElement<UICampaignUnlocked>()->Set(toCampaign, [map, toCampaign] {
        UIManager::MainLayer()->CloseTopState();
        if (map) map->SetCampaign(toCampaign);
    });
    return {UIStateCollection::CampaignUnlocked()};
}

JSONObject MissionModeUnlockedWrap::ToJson() const { return {{"Campaign", Campaign}}; }

void MissionModeUnlockedWrap::FromJson(const JSONObject& json) { json.Read("Campaign", Campaign); }

std::vector<MissionMode> MissionModeUnlockedWrap::GetUnlockedMissionModes() {
    return CampaignManager::CheckAnyMissionModeUnlocked(Campaign);
}

// No unlocked mode gives no window; two give two, in the order of the list.
std::vector<UIStatePtr> MissionModeUnlockedWrap::GetState() {
    std::vector<UIStatePtr> states;
    for (const MissionMode mode : GetUnlockedMissionModes()) states.push_back(UIStateCollection::MissionUnlocked(mode));
    return states;
}

std::vector<UIStatePtr> CompleteGameCongratulationsWrap::GetState() { return {UIStateCollection::Congratulations()}; }

AdditionalMapStates& AdditionalMapStates::Instance() {
    // Made on first use, with new because the constructor is private and std::make_unique could
    // not reach it.
    if (!*instance) instance->reset(new AdditionalMapStates());
    return **instance;
}

// The order matters twice: windows are added in it, and TryGetUnlockedModes answers from the first
// kind that has a record.
AdditionalMapStates::AdditionalMapStates() {
    registries.push_back(std::make_unique<UnlockCampaignWrap>());
    registries.push_back(std::make_unique<MissionModeUnlockedWrap>());
    registries.push_back(std::make_unique<CompleteGameCongratulationsWrap>());
}

void AdditionalMapStates::Set(const std::vector<std::shared_ptr<UIStateWrap>>& wraps) {
    if (wraps.empty()) return;
    JSONObject stored;
    for (const auto& wrap : wraps) {
        // Null entries are skipped. A list of nothing but nulls still passes the check above and
        // replaces the stored record with an empty object.
        if (wrap) stored.Add(wrap->Key(), wrap->ToJson());
    }
    Preferences::SetString(PrefsKey, stored.ToString());
    Preferences::Commit();
}

Routine AdditionalMapStates::TryShowAdditionalUIStates() {
    if (!Preferences::HasKey(PrefsKey)) co_return;
    std::vector<UIStatePtr> states;
    if (const auto stored = Stored()) {
        for (const auto& wrap : registries) {
            const auto record = stored->GetObject(wrap->Key());
            if (!record) continue;
            wrap->FromJson(*record);
            for (auto& state : wrap->GetState()) states.push_back(std::move(state));
        }
    }
    const auto layer = UIManager::MainLayer();
    for (const auto& state : states) layer->AddState(state);
    // Deleted even if no known kind was found in the record, so the next opening of the map starts
    // with nothing stored.
    Preferences::DeleteKey(PrefsKey);
}

std::vector<MissionMode> AdditionalMapStates::TryGetUnlockedModes() {
    const auto stored = Stored();
    if (!stored) return {};
    for (const auto& wrap : registries) {
        const auto record = stored->GetObject(wrap->Key());
        if (!record) continue;
        wrap->FromJson(*record);
        // Stops at the first kind found. If a new campaign and new modes are both stored, the
        // campaign's record comes first and the answer is the empty default list.
        return wrap->GetUnlockedMissionModes();
    }
    return {};
}

}  // namespace GameCore
