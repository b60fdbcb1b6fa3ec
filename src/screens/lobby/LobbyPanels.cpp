/*
 * Places badges in the lobby's two side panels and keeps them in step with the shop and daily gift
 * controllers. On the right, the starter pack badge is run by an endless routine that waits for an
 * offer and then for its end, while the promotion badge follows controller events. On the left,
 * the daily gift badge is placed once and its mark follows the manager's state. Each Initialize
 * takes effect only the first time, and OnDestroyed takes back what was placed and subscribed.
 */
#include "screens/lobby/LobbyPanels.h"

#include "engine/canvas/RectTransform.h"
#include "engine/content/Fields.h"
#include "meta/daily/DailyGiftManager.h"
#include "screens/lobby/LobbyBadges.h"
#include "screens/lobby/UILobby.h"
#include "shop/controllers/ResourcePromoController.h"
#include "shop/controllers/StarterPackPurchaseController.h"
#include "ui/audio/InterfaceSounds.h"
#include "ui/elements/UILayer.h"
#include "ui/elements/UIManager.h"

using namespace Engine;
using Vuroza::Shop::ResourcePromoController;
using Vuroza::Shop::StarterPackPurchaseController;

namespace GameCore {

REGISTER_TYPE(LobbyRightPanelManager, Component);
REGISTER_TYPE(LobbyLeftPanelManager, Component);

namespace {

// The result can be null, which both Container methods check.
Ref<UILobby> Lobby() { return UIManager::MainLayer()->GetElement<UILobby>(); }

template <class Badge>
Ref<Badge> PlaceBadge(const Ref<Badge>& prefab, const Ref<RectTransform>& container, bool first) {
    const Ref<Badge> badge = Instantiate(prefab, container);
    // Activated explicitly, so a prefab stored inactive still shows up.
    badge->GetObject()->SetActive(true);
    // A badge placed as first goes ahead of all that the container already holds, so of two such
    // badges the later one leads.
    if (first) badge->GetTransform()->SetAsFirstSibling();
    return badge;
}

}  // namespace

void LobbyRightPanelManager::Describe(Fields<LobbyRightPanelManager>& fields) {
    fields.Add("rightPanelContainer", &LobbyRightPanelManager::_rightPanelContainer)
        .Required("starterPackBadgePrefab", &LobbyRightPanelManager::_starterPackBadgePrefab)
        .Required("resourcePromoBadgePrefab", &LobbyRightPanelManager::_resourcePromoBadgePrefab);
}

const Ref<RectTransform>& LobbyRightPanelManager::Container() {
    // The container is looked up on first need and then kept. While there is no lobby the result
    // stays null and the next call tries again, so callers have to test it.
    if (!_rightPanelContainer)
        if (const Ref<UILobby> lobby = Lobby()) _rightPanelContainer = lobby->RightPanelContainer();
    return _rightPanelContainer;
}

void LobbyRightPanelManager::Initialize(Ref<StarterPackPurchaseController> starterPackController,
                                        std::function<void()> onStarterPackPressed,
                                        Ref<ResourcePromoController> resourcePromoController,
                                        std::function<void()> onResourcePromoPressed) {
    // A second call is ignored whole, even if it brings other controllers or actions.
    if (_isInitialized) return;
    _isInitialized = true;
    _starterPackController = std::move(starterPackController);
    _onStarterPackPressed = std::move(onStarterPackPressed);
    // The controller and the press action are stored before the routine that relies on them
    // starts. It starts even with a null controller, and then simply keeps waiting.
    StartRoutine(ShowStarterPackBadge());
    _resourcePromoController = std::move(resourcePromoController);
    if (_resourcePromoController) {
        _resourcePromoController->OnStatusChanged.Subscribe(this,
                                                            &LobbyRightPanelManager::OnResourcePromoStatusChanged);
        _resourcePromoController->OnPromoBuy.Subscribe(this, &LobbyRightPanelManager::OnResourcePromoBuy);
    }
    _onResourcePromoPressed = std::move(onResourcePromoPressed);
    // A promotion may have been running before the subscription above, so the current state is
    // asked for once. This has to come after _isInitialized and the controller are set, as the
    // check needs both.
    TryShowResourcePromoBadge();
}

bool LobbyRightPanelManager::ShouldShowStarterPack() const {
    // The null test comes first because the other conditions go through the controller.
    return _starterPackController && !_starterPackController->CurrentOffer().empty() &&
           _starterPackController->Status() == StarterPackPurchaseController::ControllerStatus::Active &&
           _starterPackController->CanShowLobbyBadge();
}

Routine LobbyRightPanelManager::ShowStarterPackBadge() {
    while (true) {
        // Each turn of the loop covers one offer: wait until it may be shown, place its badge,
        // wait until it ends or changes, remove the badge.
        co_await Until([this] { return ShouldShowStarterPack(); });
        // A copy of the name, so that the wait below can compare the old offer with the current
        // one.
        const std::string offer = _starterPackController->CurrentOffer();
        const auto pack = _starterPackController->GetShopItemDataByKey(offer);
        // Without pack data or a container this offer gets no badge, and the routine goes on to
        // wait for the offer's end.
        if (pack && Container()) {
            _starterPackBadge = PlaceBadge(_starterPackBadgePrefab, Container(), true);
            _starterPackBadge->Init(*pack);
            _starterPackBadge->BadgePressedEvent.Subscribe(this, &LobbyRightPanelManager::OnStarterPackPressed);
        }
        // A bought pack may hand over to the next one within the frame.
        co_await Until(
            [this, offer] { return !ShouldShowStarterPack() || _starterPackController->CurrentOffer() != offer; });
        // No badge exists if the placing was skipped. When an offer "A" gives way to "B" with the
        // status still active, only the name differs, and the badge of "A" is removed here before
        // the loop places that of "B".
        if (_starterPackBadge) {
            _starterPackBadge->BadgePressedEvent.Unsubscribe(this, &LobbyRightPanelManager::OnStarterPackPressed);
            Destroy(_starterPackBadge->GetObject());
        }
        // Cleared so that neither the next turn nor OnDestroyed touches a badge that is already
        // destroyed.
        _starterPackBadge = nullptr;
    }
}

void LobbyRightPanelManager::OnStarterPackPressed() {
    // An empty std::function throws when called, so a manager set up without an action ignores the
    // press.
    if (_onStarterPackPressed) _onStarterPackPressed();
}

void LobbyRightPanelManager::TryShowResourcePromoBadge() {
    // The test for an existing badge makes repeated calls harmless: there is at most one promotion
    // badge.
    if (resourcePromoBadge || !_isInitialized || !_resourcePromoController) return;
    if (_resourcePromoController->GetActivePromo()) ShowResourcePromoBadge();
}

void LobbyRightPanelManager::ShowResourcePromoBadge() {
    if (!Container()) return;
    resourcePromoBadge = PlaceBadge(_resourcePromoBadgePrefab, Container(), true);
    resourcePromoBadge->BadgePressedEvent.Subscribe(this, &LobbyRightPanelManager::OnResourcePromoPressed);
    // The caller has just checked that there is an active promotion.
    resourcePromoBadge->Init(_resourcePromoController->GetActivePromo());
}

void LobbyRightPanelManager::OnResourcePromoBuy() {
    if (resourcePromoBadge) Destroy(resourcePromoBadge->GetObject());
    // Clearing the reference lets TryShowResourcePromoBadge place a badge for a later promotion.
    resourcePromoBadge = nullptr;
}

void LobbyRightPanelManager::OnResourcePromoPressed() {
    if (_onResourcePromoPressed) _onResourcePromoPressed();
}

void LobbyRightPanelManager::OnDestroyed() {
    // Only the badges: the lobby outlives the hangar scene, and other screens place their own buttons here.
    if (_starterPackBadge) Destroy(_starterPackBadge->GetObject());
    if (resourcePromoBadge) Destroy(resourcePromoBadge->GetObject());
    // The controller was handed in from outside and may live on, so its events must not keep
    // calling a destroyed manager.
    if (_resourcePromoController) {
        _resourcePromoController->OnStatusChanged.Unsubscribe(this,
                                                              &LobbyRightPanelManager::OnResourcePromoStatusChanged);
        _resourcePromoController->OnPromoBuy.Unsubscribe(this, &LobbyRightPanelManager::OnResourcePromoBuy);
    }
}

void LobbyLeftPanelManager::Describe(Fields<LobbyLeftPanelManager>& fields) {
    fields.Required("dailyGiftBadgePrefab", &LobbyLeftPanelManager::dailyGiftBadgePrefab)
        .Add("leftPanelContainer", &LobbyLeftPanelManager::leftPanelContainer);
}

const Ref<RectTransform>& LobbyLeftPanelManager::Container() {
    if (!leftPanelContainer)
        if (const Ref<UILobby> lobby = Lobby()) leftPanelContainer = lobby->LeftPanelContainer();
    return leftPanelContainer;
}

void LobbyLeftPanelManager::Initialize(Ref<DailyGiftManager> dailyGiftManager) {
    if (isInitialized) return;
    isInitialized = true;
    // The parameter hides the field of the same name and is empty after the move, so the lines
    // below have to say this-> to reach the manager.
    this->dailyGiftManager = std::move(dailyGiftManager);
    if (!this->dailyGiftManager) return;
    this->dailyGiftManager->OnStateChanged.Subscribe(this, &LobbyLeftPanelManager::DailyGiftManagerOnStateChanged);
    // The badge has to exist before its mark is written, since UpdateDailyGiftBadge does nothing
    // without one.
    ShowDailyGiftBadge();
    UpdateDailyGiftBadge(this->dailyGiftManager->CanGetAward());
}

void LobbyLeftPanelManager::ShowDailyGiftBadge() {
    // Container() is asked last, so the lobby is looked up only when a badge is really due. An
    // existing badge ends the call, which prevents a second one.
    if (!dailyGiftManager || !dailyGiftManager->HasCompletedEnoughMissions() || dailyBadge || !Container()) return;
    // Not moved to the front, unlike the badges on the right.
    dailyBadge = PlaceBadge(dailyGiftBadgePrefab, Container(), false);
    dailyBadge->OnBadgeClick.Subscribe(this, &LobbyLeftPanelManager::OnDailyGiftBadgeClick);
}

void LobbyLeftPanelManager::UpdateDailyGiftBadge(bool canGetAward) {
    if (dailyBadge) dailyBadge->UpdateMarkState(canGetAward);
}

void LobbyLeftPanelManager::DailyGiftManagerOnStateChanged() {
    // The event carries no value, so the manager is asked for the present state.
    UpdateDailyGiftBadge(dailyGiftManager && dailyGiftManager->CanGetAward());
}

void LobbyLeftPanelManager::OnDailyGiftBadgeClick() {
    if (dailyGiftManager) dailyGiftManager->TryShowDailyGiftBanner(false);
    PlayTapSound();
}

void LobbyLeftPanelManager::OnDestroyed() {
    if (dailyGiftManager)
        dailyGiftManager->OnStateChanged.Unsubscribe(this, &LobbyLeftPanelManager::DailyGiftManagerOnStateChanged);
    // The badge sits in a container that belongs to the lobby, so it would not go away with this
    // manager by itself.
    if (dailyBadge) {
        dailyBadge->OnBadgeClick.Unsubscribe(this, &LobbyLeftPanelManager::OnDailyGiftBadgeClick);
        Destroy(dailyBadge->GetObject());
    }
}

}  // namespace GameCore
