#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "shop/model/ShopTypes.h"
#include "ui/observable/ObservableList.h"

namespace Template::Shop {
class IShop;
}

namespace Vuroza::Shop {

/// Whether ads are off for good, and whether the lobby has shown the no-ads banner.
class NoAdsPurchaseController : public Engine::Component {
public:
    static constexpr std::string_view PrefsKey = "NoAds";
    static constexpr std::string_view PrefsBannerKey = "NoAds_Banner";
    static constexpr int ActivateMission = 3;
    static constexpr int MinMissionForShowInLobby = 7;

    static void Describe(Engine::Fields<NoAdsPurchaseController>& fields);

    /// Needs no instance, so that the ads' rules can ask before the shop is built.
    static bool IsAdsDisabled();
    bool IsBannerIntroduced() const;
    /// Of campaign 1, Main.
    static int CurrentMissionLevel();
    static bool HasCompletedEnoughMissions() { return CurrentMissionLevel() >= ActivateMission; }
    bool ShouldDisplayBanner() const;

    /// Switches ads off if the store holds a receipt of the no-ads product, once it has initialised.
    void Initialize();
    /// Once.
    void EnableNoAds();
    void MarkAsIntroduced();
    void ResetAndClear();

    /// With the controller.
    Engine::Event<NoAdsPurchaseController*> NoAdsStatusChangedEvent;

private:
    Engine::Routine RestoreRoutine();

    std::string _noAdsIAPkey = "ironhowl.noads.item";
};

/// Remembers which store items were bought at least once, for a first-purchase bonus that no item takes part in.
class FirstBuyPurchaseController {
public:
    static constexpr std::string_view PrefsKey = "Shop_FirstBuyX2";

    /// Loaded on first use: `{"purchasedAtLeastOnce": [keys]}`.
    const GameCore::ObservableList<std::string>& PurchasedAtLeastOnce();
    /// Forgets every first purchase.
    void ResetAndClear(Template::Shop::IShop* shop);

private:
    void Load();

    bool _loaded = false;
    GameCore::ObservableList<std::string> _purchasedAtLeastOnce;
};

}  // namespace Vuroza::Shop
