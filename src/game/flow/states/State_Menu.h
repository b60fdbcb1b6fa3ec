#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/DateTime.h"
#include "game/economy/Resource.h"
#include "game/economy/ResourcePack.h"
#include "toolkit/states/StateMachineRoutine.h"
#include "ui/elements/UIState.h"

namespace Vuroza::Shop {
class IShopItem_Cannon;
class IShopItem_PremiumCannon;
}  // namespace Vuroza::Shop

namespace GameCore {

class CannonData;
class UIBanner;
class UILobby;
class UIPromotionButton_Cannon;
struct CannonKey;
struct CannonPromoTemplateData;
struct DeliveryData;

/// The lobby: the hangar's main screen with the current gun. Every return from a mission or a hangar screen is a new
/// one. On entry it loads the hangar scene if another is active, shows the lobby, reopens the states it was given and
/// greets the player.
class State_Menu : public DunmarTools::SMRoutineState {
public:
    explicit State_Menu(std::vector<UIStatePtr> uiStatesToOpen);
    State_Menu(bool isReturnFromMission, std::vector<UIStatePtr> uiStatesToOpen);
    State_Menu(bool isReturnFromMission, std::function<void()> callback);

    Engine::Routine Enter() override;
    Engine::Routine Exit() override;

    static Engine::Ref<UILobby> LobbyView();
    /// Whether the lobby is still greeting the player ahead of a new level's window, which counts the level's pay into
    /// the header itself: what flies to the header meanwhile stops short of that pay.
    static bool IsLevelWindowAhead();
    /// What the header leaves out while a new level's window is still to come: the level's pay when the header has not
    /// shown it yet (the level was reached by a battle, or before this start), and nothing when it has.
    static ResourcePack LevelPayOutOfHeader();
    /// While a new level's window is still to come, sets the header to the wallet less `LevelPayOutOfHeader`, so that
    /// the offers ahead of that window show what it starts from.
    static void LeaveLevelPayOutOfHeader();
    /// Shows the player's current gun of the hangar's type, and selects each type's current gun.
    static void UpdateCannonModel();
    void UpdateUILobby();
    /// Asks the gun promotions for the current campaign's main mission; one that starts arrives by their event.
    static void UpdateCannonPromotion();
    void InitializeMenuRightPanel();
    void InitializeMenuLeftPanel();

    /// The premium gun of a running promotion, at its discount; a purchase goes through the shop's own flow.
    Engine::Routine ShowCannonOfferBanner(CannonData cannonData, float discount,
                                          std::function<Engine::TimeSpan()> timeFunction);
    Engine::Routine ShowNoADSBanner();
    Engine::Routine ShowResourcePromo();
    /// The starter pack on offer; its banner counts as shown once it is up.
    Engine::Routine ShowStarterPack();
    /// Waits for the banner's answers until it is closed or its item bought; a purchase that fails keeps it open.
    /// It closes the banner's own state, which a reward screen may have covered.
    Engine::Routine BannerRoutine(Engine::Ref<UIBanner> banner, std::shared_ptr<Vuroza::Shop::IShopItem_Cannon> item,
                                  UIStatePtr bannerState);

private:
    Engine::Routine LoadLobbyScene();
    Engine::Routine ShowStartCannonOffer();
    Engine::Routine BuyPromotedCannon(std::shared_ptr<Vuroza::Shop::IShopItem_PremiumCannon> item);
    /// The main layer's, under the lobby's right panel.
    static Engine::Ref<UIPromotionButton_Cannon> PromotionButton();
    static bool ShouldShowNoADSBanner();
    Engine::Routine ShowPushNotificationPopup();
    Engine::Routine ShowLevelReward();
    Engine::Routine WaitUntilFPSNormalized();
    void Subscribe();
    void Unsubscribe();
    void OnWalletChanged(ResourceType type, int64_t change);
    void LocOnChangeLanguage() { UpdateUILobby(); }
    void HangarManager_OnSelectCannon() { UpdateUILobby(); }
    void DeliveryManager_OnComplete() { UpdateUILobby(); }
    void OnShopNotificationsCountChanged() { UpdateUILobby(); }
    void CannonsPromoManager_OnSetupPromo(const CannonPromoTemplateData& promo,
                                          std::function<Engine::TimeSpan()> timeFunction);
    void CannonsPromoManager_OnComplete(CannonKey key, bool acquired);

    bool _levelWindowAhead = false;
    ResourcePack _levelPayOutOfHeader;

    std::vector<UIStatePtr> _uiStatesToOpen;
    std::function<void()> callback;
    bool _isReturnFromMission = false;  ///< kept for the callers; the lobby does not read it
};

}  // namespace GameCore
