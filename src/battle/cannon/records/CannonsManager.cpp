/*
 * Decides which guns are on offer as the campaign advances and keeps the "new" marks that go with
 * them. Init records a first availability for the playable guns and loads the marks; after that,
 * each newly opened campaign turns recorded but unavailable guns into available ones, marks them
 * and raises an event. Availability itself lives in Player, while the marks are a saved block of
 * their own, written on each change made through SetCannonNewMark.
 */
#include "battle/cannon/records/CannonsManager.h"

#include "battle/cannon/records/CannonCollection.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/storage/Preferences.h"
#include "game/campaign/CampaignManager.h"
#include "game/campaign/ProgressionController.h"
#include "game/configs/CannonConfigs.h"
#include "game/profile/Player.h"
#include "game/profile/SavedRecord.h"

namespace GameCore {

using namespace Engine;

// A mark taken away stays in the map as false, so the size of the map would count too many.
int CannonsMarkers::Count() const {
    return static_cast<int>(std::ranges::count_if(_markers, [](const auto& marker) { return marker.second; }));
}

void CannonsMarkers::Save() {
    const std::string text = ToJson().ToString();
    // A mark seen and taken away, or a gun's new one, survives a kill right after it.
    if (Preferences::GetString(PrefsKey()) != text) Preferences::KeepThisFrame();
    // Has to come after the comparison above, which needs the text stored before.
    Preferences::SetString(PrefsKey(), text);
    Log::Info("Save cannons markers: {}: {}", PrefsKey(), Text::Excerpt(text));
}

void CannonsMarkers::Load() {
    SavedRecord::Load(PrefsKey(), [this](const JSONObject& json) {
        FromJson(json);
        Log::Info("Load cannons markers: {}", Text::Excerpt(json.ToString()));
    });
}

void CannonsMarkers::Clear() {
    PlayerData::Clear();
    _markers.clear();
}

JSONObject CannonsMarkers::ToJson() const {
    JSONObject json;
    for (const auto& [key, isVisible] : _markers) json.Add(key.ToString(), isVisible);
    return json;
}

void CannonsMarkers::FromJson(const JSONObject& json) {
    // Loading replaces the marks, so those absent from the saved text do not survive it.
    _markers.clear();
    SavedRecord::ReadMembers(json, [this](const std::string& name, const JSONValue& isVisible) {
        // Any gun the name parses as keeps its marker, listed in the gun table or not (the anti-aircraft guns are not).
        if (const auto key = CannonKeyHelper::TryParse(name)) SetMarker(*key, isVisible.AsBool());
    });
}

CannonsManager::CannonsManager() {
    // The manager hears of new campaigns only once the first Instance() call has built it.
    CampaignManager::OnOpenNewCampaign->Subscribe(this, &CannonsManager::SetCannonsAvailableByCompleteCampaign);
}

CannonsManager* CannonsManager::Instance() {
    static Static<CannonsManager> instance;
    return &*instance;
}

void CannonsManager::Init(int campaignID, bool forceOverride) {
    for (const CannonData& cannon : CannonsConfig::Instance()->GetAllData()) {
        if (!CannonCollection::Get()->GetCannonInfo(cannon.Key()).IsPlayable()) continue;
        // Without force, a recorded availability stands, so a gun opened earlier is not closed
        // again.
        if (!forceOverride && Player::Instance()->IsCannonAvailabilityInitialized(cannon.Key())) continue;
        // A false is recorded too, and it matters: SetCannonsAvailableByCompleteCampaign passes
        // over guns without a record and opens those recorded as unavailable.
        SetCannonAvailability(cannon.Key(), cannon.IsAvailableToPurchase(campaignID, CampaignManager::MaxCampaign()));
    }
    Markers.Load();
}

bool CannonsManager::IsCannonAvailable(CannonKey key) const { return Player::Instance()->IsCannonAvailable(key); }

void CannonsManager::SetCannonAvailability(CannonKey key, bool isAvailable) {
    Player::Instance()->SetCannonAvailability(key, isAvailable);
}

Sprite CannonsManager::GetCannonSprite(CannonKey key) const {
    return CannonCollection::Get()->GetCannonInfo(key).Ico();
}

void CannonsManager::SetCannonNewMark(CannonKey key, bool isVisible) {
    Markers.SetMarker(key, isVisible);
    Markers.Save();
}

bool CannonsManager::IsRecommendedCannon(const CannonData& cannon) const {
    Player& player = *Player::Instance();
    const CannonKey selected = player.GetCurrentCannonKey(CannonType::Artillery);
    // If the selected gun serves up to campaign 3, a gun that starts at 3 is turned down and one
    // that starts at 4 goes on to the tests below.
    if (CannonsConfig::Instance()->GetData(selected).MaxBoundCampaign() >= cannon.MinRequirementCampaign())
        return false;
    if (player.IsCannonAcquired(cannon.Key()) && player.IsCannonAccessibleForMission(cannon.Key())) return true;
    // A gun not both acquired and accessible is recommended only while the current campaign is
    // exactly the one it starts at, not in later ones.
    return ProgressionController::Instance()->CurrentCampaignID() == cannon.MinRequirementCampaign();
}

void CannonsManager::SetCannonsAvailableByCompleteCampaign(int campaign) {
    for (const CannonData& cannon : CannonsConfig::Instance()->Cannons()) {
        const CannonKey key = cannon.Key();
        // Skipping guns already available keeps a repeated call from marking and announcing them
        // again.
        if (!Player::Instance()->IsCannonAvailabilityInitialized(key) || IsCannonAvailable(key)) continue;
        if (!cannon.IsAvailableToPurchase(campaign, CampaignManager::MaxCampaign())) continue;
        // Availability and mark are set before the event, so its listeners find both in place.
        SetCannonAvailability(key, true);
        SetCannonNewMark(key, true);
        OnCannonBecameAvailable->Raise(key);
    }
}

}  // namespace GameCore
