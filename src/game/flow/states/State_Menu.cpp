#include "game/flow/states/State_Menu.h"

#include "battle/cannon/records/CannonsManager.h"
#include "engine/content/LoadingStep.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/passes/WorldPainter.h"
#include "engine/scene/Scenes.h"
#include "game/campaign/CampaignManager.h"
#include "game/campaign/ProgressionController.h"
#include "game/configs/EconomyConfigs.h"
#include "game/flow/GameManager.h"
#include "game/flow/SceneManager.h"
#include "game/flow/UIStateCollection.h"
#include "game/profile/Player.h"
#include "meta/crew/CrewHelper.h"
#include "meta/daily/DailyGiftManager.h"
#include "meta/hangar/HangarManager.h"
#include "meta/promotions/CannonsPromoManager.h"
#include "meta/promotions/StartCannonOffer.h"
#include "meta/upgrades/CannonData.h"
#include "meta/upgrades/DeliveryManager.h"
#include "meta/upgrades/GradeRecommendationHelper.h"
#include "missions/tutorial/graph/TutorialProducer.h"
#include "screens/header/UIHeader.h"
#include "screens/lobby/LobbyPanels.h"
#include "screens/lobby/UILobby.h"
#include "screens/map/UnlockPopups.h"
#include "screens/notifications/NotificationsManager.h"
#include "screens/widgets/covers/UICover.h"
#include "services/analytics/GameMetrics.h"
#include "services/analytics/LoadingTimeEventData.h"
#include "services/analytics/adapters/FirebaseController.h"
#include "services/analytics/ads/AppLovinController.h"
#include "services/analytics/notifications/PushNotificationController.h"
#include "services/analytics/notifications/UINotificationAgreement.h"
#include "services/analytics/version/GameVersionController.h"
#include "shop/ShopController.h"
#include "shop/controllers/ResourcePromoController.h"
#include "shop/controllers/StarterPackPurchaseController.h"
#include "toolkit/configs/ConfigsProvider.h"
#include "toolkit/text/Loc.h"
#include "toolkit/timers/TimeService.h"
#include "ui/audio/AudioManager.h"
#include "ui/elements/UILayer.h"
#include "ui/elements/UIManager.h"

using namespace Engine;
using MetricService::FirebaseController;

namespace GameCore {

namespace {

constexpr float MusicTransition = 4.0f;  // s
constexpr float SteadyFrameRate = 15.0f;
constexpr float SteadyFrameRateLimit = 3.0f;  // s

/// The start offer's gun that the store holds as paid for and the player lacks: an older build handed it over only
/// frames after the payment, so a kill in between left it paid for behind an offer that had been shown. Or one that
/// came with its payment, killed before the offer chose it, or restored at a start: owned, and still to be chosen and
/// named.
bool IsStartCannonOwed() {
    if (Player::IsStartCannonUnannounced()) return true;
    const auto shop = Vuroza::Shop::ShopController::Instance();
    return shop && !Player::Instance()->IsCannonAcquired({CannonType::Artillery, Player::StartOfferCannonID}) &&
           shop->IsStartCannonRequireRestore();
}

}  // namespace

State_Menu::State_Menu(std::vector<UIStatePtr> uiStatesToOpen) : _uiStatesToOpen(std::move(uiStatesToOpen)) {}

State_Menu::State_Menu(bool isReturnFromMission, std::vector<UIStatePtr> uiStatesToOpen)
    : _uiStatesToOpen(std::move(uiStatesToOpen)), _isReturnFromMission(isReturnFromMission) {}

State_Menu::State_Menu(bool isReturnFromMission, std::function<void()> callback)
    : callback(std::move(callback)), _isReturnFromMission(isReturnFromMission) {}

Ref<UILobby> State_Menu::LobbyView() { return UIManager::MainLayer()->GetElement<UILobby>(); }

Routine State_Menu::Enter() {
    FirebaseController::Log("Entering State_Menu...");
    // From here the lobby keeps the header short of a level's pay until the level's window counts it in.
    _levelPayOutOfHeader = Player::Instance()->TakeLevelRewardOutOfHeader();
    if (SceneManager::Instance()->CurrentSceneIndex() != SceneManager::LobbySceneIndex) co_await LoadLobbyScene();

    FirebaseController::Log("State_Menu, subscribe to events...");
    Subscribe();

    UpdateCannonModel();
    HangarManager::Instance()->SetState(HangarState::Main);

    UIManager::MainLayer()->SetState(UIStateCollection::HangarMain());
    UIManager::NotificationLayer()->SetState({UIKey<NotificationsManager>()});
    const Ref<NotificationsManager> toasts = UIManager::NotificationLayer()->GetElement<NotificationsManager>();
    toasts->AddPauseReason(this);

    UpdateUILobby();
    UpdateCannonPromotion();

    for (const UIStatePtr& state : _uiStatesToOpen) UIManager::MainLayer()->AddState(state);
    _levelWindowAhead = true;
    LeaveLevelPayOutOfHeader();

    // The lobby stands: its offers, its banners and a level's reward wait on the player, and a mistake in content met
    // meanwhile, by them or by anything else of the game, is logged as it is once they are closed.
    const PlayWithinLoadingStep play;

    // The offer hands over a gun that the store holds before it offers anything.
    if (!Player::Instance()->IsStartCannonOfferShown() || IsStartCannonOwed()) co_await ShowStartCannonOffer();
    if (const auto producer = HangarManager::Instance()->Get<TutorialProducer>()) producer->SetEnabled(true);

    if (const auto shop = Vuroza::Shop::ShopController::Instance(); shop && shop->StarterPackController()) {
        shop->StarterPackController()->ClearWaitingForLobbyStatus();
        if (shop->StarterPackController()->ShouldDisplayBanner()) co_await ShowStarterPack();
    }

    if (ShouldShowNoADSBanner()) co_await ShowNoADSBanner();

    if (const auto shop = Vuroza::Shop::ShopController::Instance();
        shop && shop->GetResourcePromoController() && shop->GetResourcePromoController()->ShouldDisplayBanner())
        co_await ShowResourcePromo();

    if (PushNotificationController::CanShowPopup()) co_await ShowPushNotificationPopup();

    DeliveryManager::Instance()->SetActive(true);
    InitializeMenuRightPanel();
    InitializeMenuLeftPanel();

    co_await ShowLevelReward();
    _levelWindowAhead = false;
    if (CampaignManager::IsLastColdStart()) StartHangarTutorial("GoToMapTutorial");

    if (toasts) toasts->RemovePauseReason(this);
    FirebaseController::Log("State_Menu ready.");
    if (callback) callback();
}

Routine State_Menu::ShowStartCannonOffer() {
    const auto offer = std::make_shared<StartCannonOfferController>();
    // The lobby awaits the offer to its end, so the callback may hold it.
    co_await offer->Initialize([this] {
        UpdateCannonModel();
        UpdateUILobby();
    });
}

Routine State_Menu::ShowPushNotificationPopup() {
    PushNotificationController::ShowPopupAndRequestNotificationAuth();
    const Ref<UINotificationAgreement> agreement = UIManager::MainLayer()->GetElement<UINotificationAgreement>();
    co_await EndOfFrame;
    co_await Until([agreement] { return !agreement || !agreement->IsActive(); });
}

bool State_Menu::IsLevelWindowAhead() {
    const auto lobby = GameManager::CurrentState<State_Menu>();
    return lobby && lobby->_levelWindowAhead;
}

ResourcePack State_Menu::LevelPayOutOfHeader() {
    const auto lobby = GameManager::CurrentState<State_Menu>();
    return lobby && lobby->_levelWindowAhead ? lobby->_levelPayOutOfHeader : ResourcePack();
}

void State_Menu::LeaveLevelPayOutOfHeader() {
    const ResourcePack levelPay = LevelPayOutOfHeader();
    const Ref<UIHeader> header = UIManager::MainLayer()->GetElement<UIHeader>();
    if (header && levelPay.Count() > 0) header->SubtractItemPackFromView(levelPay);
}

Routine State_Menu::ShowLevelReward() {
    PlayerLevelData& level = Player::Instance()->LevelData;
    const LevelData* row = PlayerLevelsConfig::Instance()->GetLevelData(level.CurrentLevel);
    if (!level.CanShowLevelPopup() || !row) co_return;
    // The screen tells what the level paid: energy past the cap was never given.
    const UIStatePtr reward = UIStateCollection::PlayerLevelReward(Player::Instance()->LevelRewardToShow());
    const Ref<UILayer> layer = UIManager::MainLayer();
    layer->AddState(reward);
    // It may wait for its turn behind another window, and is shown only once it has opened: a kill or a new screen
    // before then leaves it for the next visit.
    co_await layer->WaitForTurn(reward);
    if (!layer->Holds(reward)) co_return;
    Player::Instance()->LevelData.SetShowPopup();
    _levelPayOutOfHeader = {};  // the window counts it in: a screen closed over the lobby from now shows it whole
    const Ref<UILevelUpRewardScreen> screen = layer->GetElement<UILevelUpRewardScreen>();
    co_await EndOfFrame;
    co_await Until([layer, reward, screen] { return !screen || !(layer->Holds(reward) || screen->IsActive()); });
}

Routine State_Menu::LoadLobbyScene() {
    const DateTime loadStart = DateTime::Now();
    FirebaseController::Log("State_Menu, loading assets...");
    AudioManager::Instance()->PlayMusicWithFade("Main", MusicTransition);
    const Ref<UICoverMain> cover = GameManager::Instance()->ShowLoadingCover();
    cover->InitializeDefaultAnimation();
    co_await Until([cover] { return !cover || !cover->IsPlaying(); });

    FirebaseController::Log("State_Menu, loading scene...");
    UIManager::MainLayer()->Clean();
    co_await SceneManager::Instance()->LoadSceneAsync(SceneManager::LobbySceneIndex, [cover](float progress) {
        if (cover) cover->SetProgress(progress);
    });
    // The settings offer the other level over the still hangar: what it draws with is made here, where nobody waits
    // for the picture, instead of in the frames of the settings that the player watches.
    if (cover) cover->MakeTheOtherLevelToo();
    co_await ConfigsProvider::Instance()->Init();
    co_await WaitUntilFPSNormalized();
    // As a mission's: on an empty shader cache, the frames that show the lobby as the screen goes would otherwise
    // compile what the hangar's warm-up makes, each for a tenth of a second or more.
    // Where the hangar's own programs are made already, as after a battle, nothing else would hold the screen: a frame
    // drawn under it makes the first of the other level's, so that the hold waits for the rest.
    if (cover && HiddenWorldDrawn()) co_await NextFrame;
    if (cover) co_await cover->HoldWhileWorldUndrawn();

    if (cover) cover->SetProgress(1);
    ProgressionController::Instance()->ResetOutdatedCampaignFlag();
    if (const auto& record = TimeService::Instance()->GetLoadingTimeEventData()) {
        const auto loadingTime = static_cast<int32_t>(DateTime::Now().ToUnixSeconds() - record->TimeToRemember);
        GameMetrics::SendLoadingScreenEvent(record->MissionKey, CampaignManager::GetMissionLevel(record->MissionKey),
                                            "post_loading_completed", loadingTime);
    }

    FirebaseController::Log("Cloud connect to check game version");
    const DateTime versionStart = DateTime::Now();
    // The check may wait on the network for seconds: the dots, which stood still through a hold, count on meanwhile,
    // and stand still again as the screen goes, as they would have. Their next step comes only after one of theirs.
    const bool dotsGoingOn = cover && cover->GoOnWithTheDots();
    {
        // A newer version's window waits on the player, as the lobby's own windows do.
        const PlayWithinLoadingStep play;
        co_await Version::GameVersionController::Instance()->TryToShowVersionDialog();
    }
    if (dotsGoingOn) cover->StopRoutines();
    FirebaseController::Log(fmt::format("Game version checked successfully. Checking time was: {0}",
                                        static_cast<int>((DateTime::Now() - versionStart).TotalSeconds())));
    if (cover) cover->Hide();
    FirebaseController::Log(fmt::format("State_Menu, loading finished. Loading time: {0}",
                                        static_cast<int>((DateTime::Now() - loadStart).TotalSeconds())));

    // Until the SDK is up, its own start preloads.
    const auto ads = Scenes::Find<Template::Ads::AppLovinController>(Inactive::Include);
    if (ads && ads->IsInitialized()) {
        using Template::Ads::AdProcessingStatus;
        if (ads->InterstitialStatus() == AdProcessingStatus::Idle) ads->StartPreloadingInterstitial();
        if (ads->RewardedStatus() == AdProcessingStatus::Idle) ads->StartPreloadingRewarded();
    }
    co_await NextFrame;
}

void State_Menu::UpdateCannonPromotion() {
    if (const Ref<CannonsPromoManager> promotions = CannonsPromoManager::Instance())
        promotions->TryToSetup(CampaignManager::CurrentCampaignMainMissionKey());
}

void State_Menu::InitializeMenuRightPanel() {
    const auto panel = Scenes::Find<LobbyRightPanelManager>();
    if (!panel) return Log::Error("RightPanelManager not found on Scene!");
    const auto shop = Vuroza::Shop::ShopController::Instance();
    if (!shop) return;
    // The panel keeps the actions of its first lobby for as long as the lobby's scene stands, while the lobby is
    // entered anew each time the player comes back from the guns or the upgrades: they reach the lobby of the moment.
    const auto showStarterPack = [] {
        if (const auto lobby = GameManager::CurrentState<State_Menu>()) lobby->StartCoroutine(lobby->ShowStarterPack());
    };
    const auto showResourcePromo = [] {
        if (const auto lobby = GameManager::CurrentState<State_Menu>())
            lobby->StartCoroutine(lobby->ShowResourcePromo());
    };
    panel->Initialize(shop->StarterPackController(), showStarterPack, shop->GetResourcePromoController(),
                      showResourcePromo);
}

void State_Menu::InitializeMenuLeftPanel() {
    const auto panel = Scenes::Find<LobbyLeftPanelManager>();
    if (!panel) return Log::Error("LobbyLeftPanelManager not found on Scene!");
    panel->Initialize(DailyGiftManager::Instance());
}

Routine State_Menu::WaitUntilFPSNormalized() {
    float timer = 0;
    while (true) {
        const float frame = Time::UnscaledDelta();
        if ((frame > 0 && 1.0f / frame >= SteadyFrameRate) || timer > SteadyFrameRateLimit) co_return;
        timer += frame;
        co_await NextFrame;
    }
}

Routine State_Menu::Exit() {
    FirebaseController::Log("Exiting State_Menu.");
    Unsubscribe();
    co_return;
}

void State_Menu::Subscribe() {
    Loc::OnChangeLanguage->Subscribe(this, &State_Menu::LocOnChangeLanguage);
    HangarManager::OnSelectCannon->Subscribe(this, &State_Menu::HangarManager_OnSelectCannon);
    DeliveryManager::OnComplete->Subscribe(this, &State_Menu::DeliveryManager_OnComplete);
    Player::Resources().OnChanged.Subscribe(this, &State_Menu::OnWalletChanged);
    CannonsPromoManager::OnSetupPromo->Subscribe(this, &State_Menu::CannonsPromoManager_OnSetupPromo);
    CannonsPromoManager::OnComplete->Subscribe(this, &State_Menu::CannonsPromoManager_OnComplete);
    if (const auto shop = Vuroza::Shop::ShopController::Instance())
        shop->OnNotificationCountChanged.Subscribe(this, &State_Menu::OnShopNotificationsCountChanged);
}

void State_Menu::Unsubscribe() {
    Loc::OnChangeLanguage->Unsubscribe(this, &State_Menu::LocOnChangeLanguage);
    HangarManager::OnSelectCannon->Unsubscribe(this, &State_Menu::HangarManager_OnSelectCannon);
    DeliveryManager::OnComplete->Unsubscribe(this, &State_Menu::DeliveryManager_OnComplete);
    Player::Resources().OnChanged.Unsubscribe(this, &State_Menu::OnWalletChanged);
    CannonsPromoManager::OnSetupPromo->Unsubscribe(this, &State_Menu::CannonsPromoManager_OnSetupPromo);
    CannonsPromoManager::OnComplete->Unsubscribe(this, &State_Menu::CannonsPromoManager_OnComplete);
    if (const auto shop = Vuroza::Shop::ShopController::Instance())
        shop->OnNotificationCountChanged.Unsubscribe(this, &State_Menu::OnShopNotificationsCountChanged);
}

void State_Menu::OnWalletChanged(ResourceType, int64_t) { UpdateUILobby(); }

void State_Menu::UpdateCannonModel() {
    const Ref<HangarManager> hangar = HangarManager::Instance();
    hangar->SetSelectedCannons();
    const CannonType type = hangar->SelectedCannonType();
    hangar->SetCannonModel({type, Player::Instance()->GetCurrentCannonID(type)});
}

void State_Menu::UpdateUILobby() {
    const Ref<HangarManager> hangar = HangarManager::Instance();
    const Ref<UILobby> lobby = LobbyView();
    if (!hangar || !lobby) return;
    int availableUpgrades = 0;
    if (Player::Instance()->IsCannonPassRecommendations())
        availableUpgrades = GradeRecommendationHelper::GetRecommendationCount(
            hangar->SelectedCannonType(), CampaignManager::CurrentCampaignStoryMissionKey());
    const auto shop = Vuroza::Shop::ShopController::Instance();
    lobby->Set(CannonsManager::Instance()->NewMarksCount(), availableUpgrades, shop ? shop->NotificationsCount() : 0,
               hangar->SelectedCannonData(), CrewHelper::CanUpgradeCount());
}

}  // namespace GameCore
