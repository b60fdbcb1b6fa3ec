#pragma once

#include <functional>

#include "engine/scene/Component.h"

namespace Engine {
class RectTransform;
}

namespace Vuroza::Shop {
class ResourcePromoController;
class StarterPackPurchaseController;
}  // namespace Vuroza::Shop

namespace GameCore {

class DailyGiftManager;
class UILobbyBadge_ResourcePromo;
class UILobbyBadge_StarterPack;
class UILobbyDailyGiftBadge;

/// Fills the lobby's right panel with the starter pack on offer and a running resource promotion. Each badge comes and
/// goes with its offer.
class LobbyRightPanelManager : public Engine::Component {
public:
    static void Describe(Engine::Fields<LobbyRightPanelManager>& fields);

    /// Once for the manager's life: later calls do nothing.
    void Initialize(Engine::Ref<Vuroza::Shop::StarterPackPurchaseController> starterPackController,
                    std::function<void()> onStarterPackPressed,
                    Engine::Ref<Vuroza::Shop::ResourcePromoController> resourcePromoController,
                    std::function<void()> onResourcePromoPressed);

    const Engine::Ref<UILobbyBadge_StarterPack>& StarterPackBadge() const { return _starterPackBadge; }

protected:
    void OnDestroyed() override;

private:
    const Engine::Ref<Engine::RectTransform>& Container();
    bool ShouldShowStarterPack() const;
    Engine::Routine ShowStarterPackBadge();
    void OnStarterPackPressed();
    void TryShowResourcePromoBadge();
    void ShowResourcePromoBadge();
    void OnResourcePromoStatusChanged(Vuroza::Shop::ResourcePromoController*) { TryShowResourcePromoBadge(); }
    void OnResourcePromoBuy();
    void OnResourcePromoPressed();

    Engine::Ref<Engine::RectTransform> _rightPanelContainer;
    Engine::Ref<Vuroza::Shop::StarterPackPurchaseController> _starterPackController;
    Engine::Ref<UILobbyBadge_StarterPack> _starterPackBadgePrefab;
    Engine::Ref<UILobbyBadge_ResourcePromo> _resourcePromoBadgePrefab;
    Engine::Ref<Vuroza::Shop::ResourcePromoController> _resourcePromoController;
    Engine::Ref<UILobbyBadge_ResourcePromo> resourcePromoBadge;
    Engine::Ref<UILobbyBadge_StarterPack> _starterPackBadge;
    std::function<void()> _onStarterPackPressed;
    std::function<void()> _onResourcePromoPressed;
    bool _isInitialized = false;
};

/// Puts the daily gift's badge in the lobby's left panel once the gift is offered, and marks it while today's gift
/// can be taken.
class LobbyLeftPanelManager : public Engine::Component {
public:
    static void Describe(Engine::Fields<LobbyLeftPanelManager>& fields);

    /// Once for the manager's life: later calls do nothing.
    void Initialize(Engine::Ref<DailyGiftManager> dailyGiftManager);
    void ShowDailyGiftBadge();
    void UpdateDailyGiftBadge(bool canGetAward);

    const Engine::Ref<UILobbyDailyGiftBadge>& DailyBadge() const { return dailyBadge; }

protected:
    void OnDestroyed() override;

private:
    const Engine::Ref<Engine::RectTransform>& Container();
    void DailyGiftManagerOnStateChanged();
    void OnDailyGiftBadgeClick();

    Engine::Ref<UILobbyDailyGiftBadge> dailyGiftBadgePrefab;
    Engine::Ref<Engine::RectTransform> leftPanelContainer;
    Engine::Ref<DailyGiftManager> dailyGiftManager;
    Engine::Ref<UILobbyDailyGiftBadge> dailyBadge;
    bool isInitialized = false;
};

}  // namespace GameCore
