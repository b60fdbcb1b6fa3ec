/*
 * Keeps two flags in the preferences, one for ads switched off and one for the banner having been
 * shown, and reads them back whenever asked, so no copy in memory can go stale. Initialize starts
 * a routine that waits for the store's products and switches ads off if it finds a receipt. A
 * second, separate class loads a list of item keys from its own preference on first use.
 */
#include "shop/controllers/NoAdsPurchaseController.h"

#include "engine/content/Fields.h"
#include "engine/core/JSONObject.h"
#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"
#include "game/campaign/CampaignManager.h"
#include "game/profile/SavedRecord.h"
#include "platform/billing/StoreBilling.h"

using namespace Engine;

namespace Vuroza::Shop {

REGISTER_TYPE(NoAdsPurchaseController, Component);

void NoAdsPurchaseController::Describe(Fields<NoAdsPurchaseController>& fields) {
    fields.Add("noAdsIAPkey", &NoAdsPurchaseController::_noAdsIAPkey);
}

bool NoAdsPurchaseController::IsAdsDisabled() { return Preferences::GetInt(PrefsKey, 0, 0, 1) > 0; }

bool NoAdsPurchaseController::IsBannerIntroduced() const { return Preferences::GetInt(PrefsBannerKey, 0, 0, 1) > 0; }

int NoAdsPurchaseController::CurrentMissionLevel() {
    return GameCore::CampaignManager::GetMissionLevel(1, GameCore::MissionMode::Main);
}

bool NoAdsPurchaseController::ShouldDisplayBanner() const {
    return !IsAdsDisabled() && !IsBannerIntroduced() && CurrentMissionLevel() >= MinMissionForShowInLobby;
}

void NoAdsPurchaseController::Initialize() {
    if (!IsAdsDisabled()) StartRoutine(RestoreRoutine());
}

Routine NoAdsPurchaseController::RestoreRoutine() {
    const auto& store = Platform::IStoreBilling::Current();
    // An empty product list means the store is not ready yet, and asking for the receipt now would
    // miss a purchase. While the list stays empty the routine goes no further.
    co_await Until([&store] { return !store.Products().empty(); });
    if (const auto product = store.WithId(_noAdsIAPkey); product && !product->receipt.empty()) EnableNoAds();
}

void NoAdsPurchaseController::EnableNoAds() {
    // Keeps a repeated call from raising the event again. The flag is written before the event, so
    // a listener that asks IsAdsDisabled gets the new answer.
    if (IsAdsDisabled()) return;
    Preferences::SetInt(PrefsKey, 1);
    NoAdsStatusChangedEvent.Raise(this);
}

void NoAdsPurchaseController::MarkAsIntroduced() {
    if (Preferences::GetInt(PrefsBannerKey) == 1) return;
    Preferences::SetInt(PrefsBannerKey, 1);
    // Shown once: a kill right after it would bring the banner back at the next start.
    Preferences::KeepThisFrame();
}

void NoAdsPurchaseController::ResetAndClear() {
    Preferences::DeleteKey(PrefsKey);
    Preferences::DeleteKey(PrefsBannerKey);
    // Comes after both keys are gone, so listeners already see ads as on. It is raised even if
    // they were on before.
    NoAdsStatusChangedEvent.Raise(this);
}

const GameCore::ObservableList<std::string>& FirstBuyPurchaseController::PurchasedAtLeastOnce() {
    Load();
    return _purchasedAtLeastOnce;
}

void FirstBuyPurchaseController::Load() {
    // The flag is set before the read, so a record that is missing or unreadable is not tried
    // again by this object.
    if (std::exchange(_loaded, true)) return;
    GameCore::SavedRecord::Load(PrefsKey, [this](const JSONObject& json) {
        std::vector<std::string> keys;
        GameCore::SavedRecord::Read(json, "purchasedAtLeastOnce", [&](const JSONValue& purchased) {
            GameCore::SavedRecord::ReadElements(purchased,
                                                [&](const JSONValue& key) { keys.push_back(key.AsString()); });
        });
        _purchasedAtLeastOnce.Set(std::move(keys));
    });
}

void FirstBuyPurchaseController::ResetAndClear(Template::Shop::IShop*) {
    // No item takes part in the bonus, so there is none to subscribe again.
    Load();
    _purchasedAtLeastOnce.Clear();
    Preferences::DeleteKey(PrefsKey);
}

}  // namespace Vuroza::Shop
