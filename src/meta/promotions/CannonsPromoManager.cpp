/*
 * Turns the promotion sheet into chains of discounted guns, one chain per mission, and runs a
 * single timed offer from them. Two optionals hold the state: currentPromoData is the saved record
 * with its end time and flags, and _currentPromoTemplateData is the sheet row on offer, filled by
 * SetupPromo and emptied by CompleteCurrentPromo. Campaign progress comes in through TryToSetup,
 * while OnFrame and OnCannonAcquired end an offer and ask TryToSetupNextPromo for the next gun of
 * the same chain. A completed record stays saved, so a chain that has run out is not started again
 * from its first gun.
 */
#include "meta/promotions/CannonsPromoManager.h"

#include <algorithm>

#include "engine/content/Fields.h"
#include "engine/core/JSONObject.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/storage/Preferences.h"
#include "game/campaign/CampaignManager.h"
#include "game/profile/Player.h"

using namespace Engine;

namespace GameCore {

namespace {

bool IsAcquired(CannonKey key) { return Player::Instance()->IsCannonAcquired(key); }

}  // namespace

REGISTER_SHEET(CannonsPromoConditionsConfig);

// Rows for the same campaign and mission id join one chain in sheet order, and need not be
// adjacent. Rows (mission 5, gun 2), (mission 9, gun 7), (mission 5, gun 4) give two chains: 5
// with guns 2 and 4, and 9 with gun 7. Loading again replaces every chain, so pointers handed out
// by GetAppropriateConditionData and GetCannonPromoData do not outlive it.
void CannonsPromoConditionsConfig::SetSheet(const Sheet& sheet) {
    promotionsData.clear();
    for (const ContentNode& row : sheet) {
        row.AllowKeys({"missionId", "missionMode", "campaign", "cannonType", "cannonID", "SoftCost", "HardCost",
                       "Discount", "durationInMinutes"});
        const MissionKey key(row.Require("campaign").As<int>(), row.Require("missionMode").As<MissionMode>(),
                             row.Require("missionId").As<int>());
        CannonPromoTemplateData promo;
        promo.cannonID = row.Require("cannonID").As<int>();
        promo.DiscountCostData.SoftCost = Price(row, "SoftCost");
        promo.DiscountCostData.HardCost = Price(row, "HardCost");
        promo.DiscountCostData.Discount = row["Discount"].Or(0);
        promo.durationInMinutes = row.Require("durationInMinutes").As<int>();
        const auto chain = std::ranges::find_if(promotionsData, [&](const MissionPromotionData& entry) {
            return entry.MissionKey.campaign == key.campaign && entry.MissionKey.id == key.id;
        });
        if (chain != promotionsData.end()) {
            chain->Cannons.push_back(promo);
        } else {
            promotionsData.push_back({key, {promo}});
        }
    }
}

// The last match by position wins, not the greatest key, so a mission's chains must stand in
// ascending order in the sheet. With chains at missions 5, 9 and 14 of one campaign and mode,
// mission 11 gets the chain of 9, and mission 3 gets null.
const MissionPromotionData* CannonsPromoConditionsConfig::GetAppropriateConditionData(
    const MissionKey& missionKey) const {
    const MissionPromotionData* found = nullptr;
    for (const MissionPromotionData& entry : promotionsData) {
        if (entry.MissionKey <= missionKey) found = &entry;
    }
    return found;
}

std::optional<std::pair<MissionKey, CannonPromoTemplateData>> CannonsPromoConditionsConfig::TryGetPromo(
    const MissionKey& missionKey) const {
    const MissionPromotionData* entry = GetAppropriateConditionData(missionKey);
    if (!entry) return std::nullopt;
    const CannonPromoTemplateData* candidate = nullptr;
    // Walking back from the end, the first owned gun stops the search, and the candidate is the
    // gun just after it. In a chain A, B, C, D with only B owned, the walk sees D, then C, stops
    // at B and offers C; A is passed over although the player lacks it. If D is owned there is no
    // candidate.
    for (auto promo = entry->Cannons.rbegin(); promo != entry->Cannons.rend(); ++promo) {
        if (IsAcquired(promo->Key())) break;
        candidate = &*promo;
    }
    if (!candidate) return std::nullopt;
    return std::pair{entry->MissionKey, *candidate};
}

// Unlike TryGetPromo, this needs the chain of exactly this mission and searches forward from the
// current gun. It gives none when the mission has no chain, when the current gun is not in it, or
// when all the guns after it are owned.
std::optional<CannonPromoTemplateData> CannonsPromoConditionsConfig::GetNextPromo(const MissionKey& missionKey,
                                                                                  CannonKey current) const {
    const auto entry = std::ranges::find(promotionsData, missionKey, &MissionPromotionData::MissionKey);
    if (entry == promotionsData.end()) return std::nullopt;
    const auto& chain = entry->Cannons;
    auto promo = std::ranges::find_if(chain, [&](const auto& template_) { return template_.Key() == current; });
    if (promo == chain.end()) return std::nullopt;
    for (++promo; promo != chain.end(); ++promo) {
        if (!IsAcquired(promo->Key())) return *promo;
    }
    return std::nullopt;
}

const CannonPromoTemplateData* CannonsPromoConditionsConfig::GetCannonPromoData(const MissionKey& missionKey,
                                                                                CannonKey cannonKey) const {
    const auto entry = std::ranges::find(promotionsData, missionKey, &MissionPromotionData::MissionKey);
    if (entry == promotionsData.end()) return nullptr;
    const auto promo = std::ranges::find_if(entry->Cannons, [&](const auto& row) { return row.Key() == cannonKey; });
    return promo == entry->Cannons.end() ? nullptr : &*promo;
}

REGISTER_TYPE(CannonsPromoManager, GameSingleton<CannonsPromoManager>);

// Past the end this gives a zero span instead of a negative difference.
TimeSpan CannonsPromoManager::CannonPromoSaveData::TimeLeft() const {
    return IsCompleteByTimer() ? TimeSpan() : end - DateTime::Now();
}

int CannonsPromoManager::CurrentMissionLevel() { return CampaignManager::GetMissionLevel(1, MissionMode::Main); }

bool CannonsPromoManager::ShouldDisplayBanner() const {
    // With a minimum of 9, level 8 holds the banner back and level 9 lets it through. Each new
    // offer starts with isShownBanner false, so it gets a banner of its own.
    return currentPromoData && !currentPromoData->isShownBanner && CurrentMissionLevel() >= MinMissionForShowInLobby;
}

bool CannonsPromoManager::CanShowLobbyBadge() const {
    return currentPromoData && CurrentMissionLevel() >= MinMissionForShowInLobby;
}

TimeSpan CannonsPromoManager::TimeLeft() const { return currentPromoData ? currentPromoData->TimeLeft() : TimeSpan(); }

void CannonsPromoManager::OnEnabled() {
    GameSingleton::OnEnabled();
    // The saved record is loaded before subscribing, so the handlers already have it to compare
    // with.
    Load();
    Player::Instance()->OnCannonAcquired.Subscribe(this, &CannonsPromoManager::OnCannonAcquired);
    CampaignManager::ChangedEvent->Subscribe(this, &CannonsPromoManager::OnProgressChanged);
}

void CannonsPromoManager::OnDisabled() {
    Player::Instance()->OnCannonAcquired.Unsubscribe(this, &CannonsPromoManager::OnCannonAcquired);
    CampaignManager::ChangedEvent->Unsubscribe(this, &CannonsPromoManager::OnProgressChanged);
    GameSingleton::OnDisabled();
}

// Restores only the saved record. The sheet row stays as it was, so after a start HasAnyPromo
// reports nothing until TryToSetup has matched the record with the sheet.
void CannonsPromoManager::Load() {
    currentPromoData.reset();
    const std::string text = Preferences::GetString(PREFS_KEY);
    if (text.empty()) return;
    const auto json = JSONObject::Parse(text);
    if (!json) return Preferences::ReportUnreadable(PREFS_KEY, "a cannon promotion", "none");
    Log::Info("Load cannon promo : {0}", Text::Excerpt(text));
    try {
        // The record is built aside and stored only when every field has been read, so an
        // exception halfway leaves no promotion rather than a half-filled one.
        CannonPromoSaveData data;
        if (const auto key = json->GetObject("MissionKey")) data.missionKey.FromJson(*key);
        if (json->ContainsKey("CannonType")) {
            data.cannonType = ParseEnum<CannonType>(json->GetString("CannonType")).value_or(CannonType::Artillery);
        }
        json->Read("CannonID", data.cannonID);
        if (json->ContainsKey("End")) data.end = DateTime::FromBinary(json->GetLong("End"));
        json->Read("isComplete", data.isComplete);
        json->Read("isShownBanner", data.isShownBanner);
        currentPromoData = data;
    } catch (const std::exception& error) {
        Preferences::ReportUnreadable(PREFS_KEY, fmt::format("a cannon promotion ({})", error.what()), "none");
    }
}

void CannonsPromoManager::Save() const {
    if (!currentPromoData) return;
    const CannonPromoSaveData& data = *currentPromoData;
    const std::string text = JSONObject{
        {"MissionKey", data.missionKey.ToJson()},
        {"CannonType", EnumName(data.cannonType)},
        {"CannonID", data.cannonID},
        {"End", data.end.ToBinary()},
        {"isComplete", data.isComplete},
        {"isShownBanner",
         data.isShownBanner}}.ToString();
    Preferences::SetString(PREFS_KEY, text);
    Log::Info("Save cannon promo : {0}", Text::Excerpt(text));
}

// Returns true when an offer is running afterwards. With no record it starts the offer found for
// the mission; a chain of a later mission replaces the saved one; otherwise the saved offer is
// resumed, or its chain moves on. For example, with a record from mission 5, reaching the chain of
// mission 9 completes the old offer as not bought and starts the new one.
bool CannonsPromoManager::TryToSetup(const MissionKey& missionKey) {
    const auto found = ConditionsConfig() ? ConditionsConfig()->TryGetPromo(missionKey) : std::nullopt;
    Load();
    if (!currentPromoData) {
        if (!found) return false;
        SetupNewPromo(found->first, found->second);
        return true;
    }
    if (found && found->first > currentPromoData->missionKey) {
        CompleteCurrentPromo(false);
        SetupNewPromo(found->first, found->second);
        return true;
    }
    const auto* promo = ConditionsConfig() ? ConditionsConfig()->GetCannonPromoData(currentPromoData->missionKey,
                                                                                    currentPromoData->Key())
                                           : nullptr;
    if (promo && !currentPromoData->isComplete) {
        // Resuming goes through SetupPromo, not SetupNewPromo, so the saved end time is kept and
        // the countdown does not restart. It raises OnSetupPromo on every such call, so
        // subscribers must expect the same gun more than once.
        SetupPromo(*promo);
        return true;
    }
    // The copy keeps the mission and gun steady while OnComplete handlers run and a new record
    // takes the old one's place.
    const CannonPromoSaveData saved = *currentPromoData;
    CompleteCurrentPromo(false);
    return TryToSetupNextPromo(saved.missionKey, saved.Key());
}

// The end is fixed once, here: a 60-minute offer started at 12:00 ends at 13:00, whether or not
// the game is running. The record is saved before OnSetupPromo is raised, so handlers find it in
// place.
void CannonsPromoManager::SetupNewPromo(const MissionKey& missionKey, const CannonPromoTemplateData& promo) {
    currentPromoData = CannonPromoSaveData{.missionKey = missionKey,
                                           .cannonType = promo.cannonType,
                                           .cannonID = promo.cannonID,
                                           .end = DateTime::Now() + TimeSpan::FromMinutes(promo.durationInMinutes)};
    Save();
    SetupPromo(promo);
}

void CannonsPromoManager::SetupPromo(const CannonPromoTemplateData& promo) {
    _currentPromoTemplateData = promo;
    OnSetupPromo->Raise(promo, CountdownOf(promo.Key()));
}

CannonsPromoManager::TimeLeftFunction CannonsPromoManager::CountdownOf(CannonKey key) const {
    // A window left open past its offer's end would otherwise count down the next gun's offer over this gun.
    return [self = Ref<const CannonsPromoManager>(this), key] {
        const bool running = self && self->currentPromoData && !self->currentPromoData->isComplete &&
                             self->currentPromoData->Key() == key;
        return running ? self->TimeLeft() : TimeSpan();
    };
}

// The record is flagged and kept, since its mission and gun tell where the chain continues. The
// row is cleared before OnComplete is raised, so a handler that calls HasAnyPromo no longer gets
// the ended offer.
void CannonsPromoManager::CompleteCurrentPromo(bool acquired) {
    if (!currentPromoData) return;
    currentPromoData->isComplete = true;
    Save();
    _currentPromoTemplateData.reset();
    OnComplete->Raise(currentPromoData->Key(), acquired);
}

bool CannonsPromoManager::TryToSetupNextPromo(const MissionKey& missionKey, CannonKey current) {
    const auto next = ConditionsConfig() ? ConditionsConfig()->GetNextPromo(missionKey, current) : std::nullopt;
    if (next) SetupNewPromo(missionKey, *next);
    return next.has_value();
}

// Answers from the sheet row rather than the saved record, so a completed offer, or one not yet
// set up, gives none.
std::optional<CannonPromoData> CannonsPromoManager::HasAnyPromo() const {
    if (!_currentPromoTemplateData) return std::nullopt;
    return CannonPromoData{_currentPromoTemplateData->Key(), _currentPromoTemplateData->DiscountCostData,
                           CountdownOf(_currentPromoTemplateData->Key())};
}

std::optional<CannonPromoData> CannonsPromoManager::GetCurrentPromoData(CannonKey cannonKey) const {
    auto promo = HasAnyPromo();
    if (promo && promo->CannonKey == cannonKey) return promo;
    return std::nullopt;
}

// Saved at once, so the banner does not come back for this offer after a restart.
void CannonsPromoManager::SetShouldDisplayBanner() {
    if (!currentPromoData) return;
    currentPromoData->isShownBanner = true;
    Save();
}

void CannonsPromoManager::AddTime(TimeSpan span) {
    if (currentPromoData && !currentPromoData->isComplete) currentPromoData->end += span;
}

// Ends the offer on the first frame at or past its end and moves along its chain. The completed
// flag stops this from repeating on every later frame when no gun is left.
void CannonsPromoManager::OnFrame() {
    if (!currentPromoData || currentPromoData->isComplete) return;
    if (!currentPromoData->IsCompleteByTimer()) return HoldToItsDuration();
    const CannonPromoSaveData saved = *currentPromoData;
    CompleteCurrentPromo(false);
    TryToSetupNextPromo(saved.missionKey, saved.Key());
}

void CannonsPromoManager::HoldToItsDuration() {
    if (!_currentPromoTemplateData) return;
    // A clock moved back would hold the offer for as long again, past what its countdown can show: it runs its own
    // time from now at most.
    const DateTime latest = DateTime::Now() + TimeSpan::FromMinutes(_currentPromoTemplateData->durationInMinutes);
    // A 60-minute offer ending at 13:00 is left alone at 12:10, as the latest end is then 13:10.
    // If the clock is set back to 10:00, the latest is 11:00 and the end moves there. Returning
    // early also avoids a save on every frame.
    if (currentPromoData->end <= latest) return;
    currentPromoData->end = latest;
    Save();
}

// Events for other guns are ignored, and the player's ownership is checked again before the offer
// counts as bought.
void CannonsPromoManager::OnCannonAcquired(CannonKey key) {
    if (!currentPromoData || currentPromoData->Key() != key || !IsAcquired(key)) return;
    const CannonPromoSaveData saved = *currentPromoData;
    CompleteCurrentPromo(true);
    TryToSetupNextPromo(saved.missionKey, saved.Key());
}

void CannonsPromoManager::OnProgressChanged() { TryToSetup(CampaignManager::CurrentCampaignMainMissionKey()); }

}  // namespace GameCore
