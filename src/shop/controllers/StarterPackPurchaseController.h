#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/content/Enum.h"
#include "engine/core/DateTime.h"
#include "engine/scene/Component.h"

namespace Vuroza::Shop {

class ShopItemData_StarterPack;

/// Offers the catalogue's starter packs one at a time, in their sorting order, and remembers those bought. Kept in the
/// preference `prefsKey`.
class StarterPackPurchaseController : public Engine::Component {
public:
    enum class ControllerStatus { NotLoaded, Unavailable, Active, WaitingForLobby, WaitingForRestart };
    enum class BannerShowStatus { NotShown, ShownPreviously, ShownThisSession };

    static constexpr char PacksDelimiter = '\n';
    static constexpr std::string_view LegacyPrefsKey = "StarterPack";

    struct SaveData {
        bool HasKeyInPurchased(const std::string& key) const;

        std::vector<std::string> PurchasedPacks;
        std::string CurrentOffer;  ///< empty for none
        BannerShowStatus BannerStatus = BannerShowStatus::NotShown;
        Engine::DateTime BannerDisplayTime;             ///< UTC
        Engine::DateTime BannerDisplayAfterLossesTime;  ///< UTC
        int MissionLosses = 0;                          ///< in this run
        bool BannerTimeSpanCheck = false;               ///< in this run
    };

    static void Describe(Engine::Fields<StarterPackPurchaseController>& fields);

    void Initialize();
    /// True when the pack is the current offer.
    bool AddItem(std::shared_ptr<const ShopItemData_StarterPack> pack);
    /// Takes over a purchase that an earlier version recorded.
    void CheckLegacyStarterPack();
    void ValidateStatus(bool onShopLoading);
    /// The current offer was bought. Throws unless it is active.
    void SetCurrentOfferAcquired();
    /// A purchase that the store restored: that pack is bought, whatever is on offer now.
    void RecordRestoredPurchase(const std::string& key);

    bool ShouldDisplayBanner();
    void MarkBannerShown();
    void ClearWaitingForLobbyStatus();
    bool CanShowLobbyBadge() const;

    const std::string& CurrentOffer() const { return _saveData.CurrentOffer; }
    const SaveData& Data() const { return _saveData; }
    ControllerStatus Status() const { return _status; }
    void SetStatus(ControllerStatus status);
    std::vector<std::string> KeysPresent() const;
    std::shared_ptr<const ShopItemData_StarterPack> GetShopItemDataByKey(const std::string& key) const;

    void ResetAndClear();

    Engine::Event<> StatusChanged;

private:
    static int MissionLevel();

    void ReadPrefs();
    void WritePrefs() const;
    std::shared_ptr<const ShopItemData_StarterPack> TryGetNextOffer() const;
    void SetCurrentOfferAndStatus(const std::shared_ptr<const ShopItemData_StarterPack>& pack, bool onShopLoading);
    bool MayReappear();
    void UpdateReappearCheck();
    void OnPlayerProgressChanged();
    void OnMissionLost();

    std::string prefsKey = "StarterPacks";
    int minCompletedMissions = 4;
    int minMissionLossesToReappearDaily = 2;
    float minHoursToReappearNextSession = 2;
    int minCompletedMissionsToShowInLobby = 5;

    std::vector<std::shared_ptr<const ShopItemData_StarterPack>> _starterPackList;
    SaveData _saveData;
    ControllerStatus _status = ControllerStatus::NotLoaded;
    bool _sessionStartFlag = false;
};

ENUM_NAMES(StarterPackPurchaseController::ControllerStatus, NotLoaded, Unavailable, Active, WaitingForLobby,
           WaitingForRestart);

}  // namespace Vuroza::Shop
