/*
 * Runs the sale of starter packs as a small state machine over a saved record of bought packs, the
 * current offer and the banner's times. Initialize loads the record, AddItem then fills the list,
 * and ValidateStatus keeps the current offer or picks the next one; CheckLegacyStarterPack needs
 * the filled list and belongs before that choice. Purchases and campaign progress lead back to
 * ValidateStatus, which raises StatusChanged as needed and saves. The banner's rules combine the
 * saved times with a loss count that lives only in memory.
 */
#include "shop/controllers/StarterPackPurchaseController.h"

#include <algorithm>
#include <stdexcept>

#include "engine/content/Fields.h"
#include "engine/core/JSONObject.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/storage/Preferences.h"
#include "game/campaign/CampaignManager.h"
#include "game/profile/SavedRecord.h"
#include "shop/items/ShopItemRecords.h"
#include "shop/purchasing/yoomoney/Product_Yoomoney.h"

using namespace Engine;
namespace SavedRecord = GameCore::SavedRecord;

namespace Vuroza::Shop {

REGISTER_TYPE(StarterPackPurchaseController, Component);

// The default prefsKey, "StarterPacks", differs by one letter from LegacyPrefsKey, "StarterPack".
// They must stay different, or the two records would share one preference.
void StarterPackPurchaseController::Describe(Fields<StarterPackPurchaseController>& fields) {
    fields.Add("prefsKey", &StarterPackPurchaseController::prefsKey)
        .Add("minCompletedMissions", &StarterPackPurchaseController::minCompletedMissions)
        .Add("minMissionLossesToReappearDaily", &StarterPackPurchaseController::minMissionLossesToReappearDaily)
        .Add("minHoursToReappearNextSession", &StarterPackPurchaseController::minHoursToReappearNextSession)
        .Add("minCompletedMissionsToShowInLobby", &StarterPackPurchaseController::minCompletedMissionsToShowInLobby);
}

namespace {

/// A pack is the same in the store's catalogue and in the rouble one, whose keys end in ".yoo": a save that changes
/// back-ends keeps what it bought and what it was offered.
bool IsSamePack(const std::string& key, const std::string& other) {
    return Template::Purchasing::Yoomoney::StoreProductId(key) == Template::Purchasing::Yoomoney::StoreProductId(other);
}

}  // namespace

bool StarterPackPurchaseController::SaveData::HasKeyInPurchased(const std::string& key) const {
    return std::ranges::any_of(PurchasedPacks, [&](const std::string& bought) { return IsSamePack(bought, key); });
}

int StarterPackPurchaseController::MissionLevel() {
    return GameCore::CampaignManager::GetMissionLevel(1, GameCore::MissionMode::Main);
}

void StarterPackPurchaseController::Initialize() {
    // Calling this twice without the unsubscribing done in ResetAndClear would handle each event
    // twice. The record is read before any AddItem, which compares packs with the saved offer.
    GameCore::CampaignManager::ChangedEvent->Subscribe(this, &StarterPackPurchaseController::OnPlayerProgressChanged);
    GameCore::CampaignManager::MissionLostEvent->Subscribe(this, &StarterPackPurchaseController::OnMissionLost);
    ReadPrefs();
    _starterPackList.clear();
    _status = ControllerStatus::NotLoaded;
}

void StarterPackPurchaseController::ReadPrefs() {
    _saveData = {};
    // Each member is read or skipped by itself, so that a damaged banner time costs no purchase.
    SavedRecord::Load(prefsKey, [this](const JSONObject& json) {
        SavedRecord::Read(json, "PurchasedPacks", [this](const JSONValue& packs) {
            _saveData.PurchasedPacks = Text::Split(packs.AsString(), PacksDelimiter);
        });
        SavedRecord::Read(json, "CurrentOffer",
                          [this](const JSONValue& key) { _saveData.CurrentOffer = key.AsString(); });
        // The save holds the enum's number, from 0 for NotShown to 2 for ShownThisSession, so
        // reordering the enum would change the meaning of existing saves. The local starts at the
        // default, which stays if the member is missing.
        int bannerStatus = static_cast<int>(_saveData.BannerStatus);
        SavedRecord::Read(json, "BannerStatus", bannerStatus, 0, static_cast<int>(BannerShowStatus::ShownThisSession));
        _saveData.BannerStatus = static_cast<BannerShowStatus>(bannerStatus);
        SavedRecord::Read(json, "BannerDisplayTime", [this](const JSONValue& binary) {
            _saveData.BannerDisplayTime = DateTime::FromBinary(binary.AsLong());
        });
        SavedRecord::Read(json, "BannerDisplayAfterLossesTime", [this](const JSONValue& binary) {
            _saveData.BannerDisplayAfterLossesTime = DateTime::FromBinary(binary.AsLong());
        });
    });
}

void StarterPackPurchaseController::WritePrefs() const {
    // The packs become one string split at line breaks, so a key must not contain one.
    // MissionLosses and BannerTimeSpanCheck are left out and start afresh with each ReadPrefs.
    const JSONObject json{{"PurchasedPacks", Text::Join(_saveData.PurchasedPacks, std::string(1, PacksDelimiter))},
                          {"CurrentOffer", _saveData.CurrentOffer},
                          {"BannerStatus", static_cast<int>(_saveData.BannerStatus)},
                          {"BannerDisplayTime", _saveData.BannerDisplayTime.ToBinary()},
                          {"BannerDisplayAfterLossesTime", _saveData.BannerDisplayAfterLossesTime.ToBinary()}};
    Preferences::SetString(prefsKey, json.ToString());
}

bool StarterPackPurchaseController::AddItem(std::shared_ptr<const ShopItemData_StarterPack> pack) {
    // Worked out before the pack is moved into the list, after which its key can no longer be read
    // through this pointer.
    const bool isCurrent = !_saveData.CurrentOffer.empty() && IsSamePack(pack->ShopItemKey(), _saveData.CurrentOffer);
    // Offered under the other back-end's key, it is offered on under this one's.
    if (isCurrent) _saveData.CurrentOffer = pack->ShopItemKey();
    _starterPackList.push_back(std::move(pack));
    return isCurrent;
}

void StarterPackPurchaseController::CheckLegacyStarterPack() {
    if (!Preferences::HasKey(LegacyPrefsKey)) {
        Log::Info("[SPPC] No legacy Starter Pack found.");
        return;
    }
    // The earlier version's record: purchased when its status is 3. None when it cannot be read.
    std::optional<bool> legacy;
    SavedRecord::Load(LegacyPrefsKey, [&](const JSONObject& json) {
        // Set as soon as the record parses, so one without a status counts as not purchased rather
        // than as unreadable.
        legacy = false;
        SavedRecord::Read(json, "status", [&](const JSONValue& status) { legacy = SavedRecord::ToWhole(status) == 3; });
    });
    if (legacy) Log::Info("Legacy StarterPack purchased: {}", *legacy ? "True" : "False");
    if (_starterPackList.empty()) return;
    const std::string& first = _starterPackList.front()->ShopItemKey();
    // The old record is not deleted, so this check is what keeps later starts from adding the same
    // pack again. The old purchase is credited to the first pack added, whatever its sorting
    // order.
    if (_saveData.HasKeyInPurchased(first)) {
        Log::Info("[SPPC] Starter Pack already purchased via new controller.");
    } else if (!legacy) {
        Log::Info("[SPPC] Legacy save data is null.");
    } else if (*legacy) {
        _saveData.PurchasedPacks.insert(_saveData.PurchasedPacks.begin(), first);
        Log::Info("[SPPC] Successfully added Legacy Starter Pack.");
        WritePrefs();
        Log::Info("[SPPC] Saved the starter packs.");
    } else {
        Log::Info("[SPPC] Starter Pack hadn't been purchased in the previous version.");
    }
}

void StarterPackPurchaseController::SetStatus(ControllerStatus status) {
    if (_status == status) return;
    _status = status;
    StatusChanged.Raise();
}

void StarterPackPurchaseController::ValidateStatus(bool onShopLoading) {
    if (GetShopItemDataByKey(_saveData.CurrentOffer)) {
        // Only the first validation after a start comes here. A banner saved as ShownThisSession
        // belongs to the run before, so it becomes ShownPreviously, and that has to happen before
        // UpdateReappearCheck, which looks for this value. A pack that was waiting for a restart
        // becomes Active here too.
        if (!_sessionStartFlag) {
            SetStatus(ControllerStatus::Active);
            if (_saveData.BannerStatus == BannerShowStatus::ShownThisSession) {
                _saveData.BannerStatus = BannerShowStatus::ShownPreviously;
            }
            UpdateReappearCheck();
        } else if (_status != ControllerStatus::Active && _status != ControllerStatus::WaitingForRestart) {
            SetStatus(ControllerStatus::Active);
        }
    } else {
        // Reached with no offer or with one whose pack is not in the list. In the second case
        // TryGetNextOffer returns none, so the stale key is cleared first and a new pack can come
        // with the next validation.
        SetCurrentOfferAndStatus(TryGetNextOffer(), onShopLoading);
    }
    _sessionStartFlag = true;
    WritePrefs();
}

std::shared_ptr<const ShopItemData_StarterPack> StarterPackPurchaseController::TryGetNextOffer() const {
    if (!_saveData.CurrentOffer.empty()) return nullptr;
    if (MissionLevel() < minCompletedMissions) return nullptr;
    int highestBought = -1;
    for (const auto& pack : _starterPackList) {
        if (_saveData.HasKeyInPurchased(pack->ShopItemKey()))
            highestBought = std::max(highestBought, pack->SortingOrder());
    }
    std::shared_ptr<const ShopItemData_StarterPack> next;
    // Takes the lowest order above the highest one bought. With orders 1, 2 and 3 and only 2
    // bought, the next is 3, and 1 is passed over for good. With nothing bought the bound is -1,
    // so an order of 0 qualifies. On a tie the pack added first wins.
    for (const auto& pack : _starterPackList) {
        if (pack->SortingOrder() > highestBought && (!next || pack->SortingOrder() < next->SortingOrder())) next = pack;
    }
    return next;
}

void StarterPackPurchaseController::SetCurrentOfferAndStatus(
    const std::shared_ptr<const ShopItemData_StarterPack>& pack, bool onShopLoading) {
    if (!pack) {
        _saveData.CurrentOffer.clear();
        SetStatus(ControllerStatus::Unavailable);
        return;
    }
    _saveData.CurrentOffer = pack->ShopItemKey();
    // The banner starts over for the new pack. The minimum time makes the 24-hour test in
    // MayReappear pass at once, so only the losses have to build up.
    _saveData.BannerStatus = BannerShowStatus::NotShown;
    _saveData.BannerDisplayAfterLossesTime = DateTime::MinValue();
    _saveData.MissionLosses = 0;
    ControllerStatus status = ControllerStatus::Active;
    // While the shop loads neither wait applies, since the player has just started. Otherwise a
    // restart takes precedence over the lobby when a pack asks for both. All offer data is set
    // before the event, so listeners read the new pack.
    if (!onShopLoading && pack->WaitForRestart()) {
        status = ControllerStatus::WaitingForRestart;
    } else if (!onShopLoading && pack->WaitForLobby()) {
        status = ControllerStatus::WaitingForLobby;
    }
    // A new offer is news even when the status stays: the bought pack's card must go, and the new one come.
    if (status == _status) {
        StatusChanged.Raise();
    } else {
        SetStatus(status);
    }
}

void StarterPackPurchaseController::SetCurrentOfferAcquired() {
    if (!GetShopItemDataByKey(_saveData.CurrentOffer) || _status != ControllerStatus::Active) {
        throw std::logic_error("There is no active starter pack to acquire");
    }
    _saveData.PurchasedPacks.push_back(_saveData.CurrentOffer);
    // Must be cleared before ValidateStatus, which would otherwise find the bought pack still on
    // offer and keep it.
    _saveData.CurrentOffer.clear();
    ValidateStatus(false);
    WritePrefs();
}

void StarterPackPurchaseController::RecordRestoredPurchase(const std::string& key) {
    // A store may restore the same purchase more than once; the check keeps the list to one entry.
    // Unlike SetCurrentOfferAcquired, this needs no active offer.
    if (!_saveData.HasKeyInPurchased(key)) _saveData.PurchasedPacks.push_back(key);
    if (_saveData.CurrentOffer == key) _saveData.CurrentOffer.clear();
    ValidateStatus(false);
    WritePrefs();
}

bool StarterPackPurchaseController::ShouldDisplayBanner() {
    if (_saveData.CurrentOffer.empty() || _status != ControllerStatus::Active) return false;
    if (_saveData.BannerStatus != BannerShowStatus::NotShown && !MayReappear()) return false;
    return MissionLevel() > minCompletedMissionsToShowInLobby;
}

bool StarterPackPurchaseController::MayReappear() {
    if (_saveData.BannerTimeSpanCheck) return true;
    const DateTime now = DateTime::UtcNow();
    // Asking has an effect: a yes given for losses stamps the time, so the next question gets a no
    // for 24 hours unless BannerTimeSpanCheck is set. With the default of 2, a single loss in this
    // run is not enough.
    if ((now - _saveData.BannerDisplayAfterLossesTime).TotalHours() >= 24 &&
        _saveData.MissionLosses >= minMissionLossesToReappearDaily) {
        _saveData.BannerDisplayAfterLossesTime = now;
        WritePrefs();
        return true;
    }
    return false;
}

void StarterPackPurchaseController::MarkBannerShown() {
    _saveData.BannerStatus = BannerShowStatus::ShownThisSession;
    _saveData.BannerDisplayTime = DateTime::UtcNow();
    UpdateReappearCheck();
    WritePrefs();
}

void StarterPackPurchaseController::UpdateReappearCheck() {
    // With the default of 2 hours, a banner shown at 10:00 may return in a run started at 12:30
    // but not in one started at 11:00. The answer is not refreshed as time passes, and
    // MarkBannerShown turns it off because the status is then ShownThisSession.
    _saveData.BannerTimeSpanCheck =
        _saveData.BannerStatus == BannerShowStatus::ShownPreviously &&
        (DateTime::UtcNow() - _saveData.BannerDisplayTime).TotalHours() >= minHoursToReappearNextSession;
}

void StarterPackPurchaseController::ClearWaitingForLobbyStatus() {
    if (_status == ControllerStatus::WaitingForLobby) SetStatus(ControllerStatus::Active);
}

bool StarterPackPurchaseController::CanShowLobbyBadge() const {
    return MissionLevel() > minCompletedMissionsToShowInLobby;
}

std::vector<std::string> StarterPackPurchaseController::KeysPresent() const {
    std::vector<std::string> keys;
    for (const auto& pack : _starterPackList) keys.push_back(pack->ShopItemKey());
    return keys;
}

std::shared_ptr<const ShopItemData_StarterPack> StarterPackPurchaseController::GetShopItemDataByKey(
    const std::string& key) const {
    // Compares keys exactly, unlike IsSamePack. The saved offer is still found because AddItem has
    // rewritten it to the listed pack's key.
    const auto found =
        std::ranges::find_if(_starterPackList, [&](const auto& pack) { return pack->ShopItemKey() == key; });
    return found == _starterPackList.end() ? nullptr : *found;
}

void StarterPackPurchaseController::OnPlayerProgressChanged() {
    // Progress may just have reached minCompletedMissions, so the first offer can appear here,
    // outside shop loading, and may have to wait.
    ValidateStatus(false);
    WritePrefs();
}

void StarterPackPurchaseController::OnMissionLost() {
    ++_saveData.MissionLosses;
    WritePrefs();
}

void StarterPackPurchaseController::ResetAndClear() {
    _saveData = {};
    // Must go before Initialize, which would read the old purchases back. Afterwards the list is
    // empty, so the packs have to be added again before any can be offered.
    Preferences::DeleteKey(prefsKey);
    // Subscribing once only: a second subscription would count every loss twice.
    GameCore::CampaignManager::ChangedEvent->Unsubscribe(this, &StarterPackPurchaseController::OnPlayerProgressChanged);
    GameCore::CampaignManager::MissionLostEvent->Unsubscribe(this, &StarterPackPurchaseController::OnMissionLost);
    Initialize();
}

}  // namespace Vuroza::Shop
