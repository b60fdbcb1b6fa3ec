/*
 * Brings the game up: creates the state machine, starts the configs, analytics, kit, shop, ads and
 * fonts in order, and enters the first state. OnCreated prepares the singleton, OnStarted launches
 * StartUp as a routine, and StartUp awaits StartServices before it calls EnterFirstState. Ads and
 * save notices run as routines of their own beside this path, and a failed request of the kit
 * starts another that resumes the kit's processing. The steps build on each other, so their order
 * matters; _gameState exists only once StartUp has made it.
 */
#include "game/flow/GameManager.h"

#include "admin/debugmenus/AdminDisableElement_DebugMenu.h"
#include "admin/debugmenus/Cannons_DebugMenu.h"
#include "admin/debugmenus/CheatsThrough_DebugMenu.h"
#include "battle/cannon/records/CannonCollection.h"
#include "battle/cannon/records/CannonsManager.h"
#include "engine/Application.h"
#include "engine/console/DebugConsole.h"
#include "engine/content/Fields.h"
#include "engine/content/LoadingStep.h"
#include "engine/core/Log.h"
#include "engine/net/Network.h"
#include "engine/scene/Scenes.h"
#include "engine/storage/Notices.h"
#include "engine/storage/Preferences.h"
#include "game/campaign/CampaignManager.h"
#include "game/campaign/ProgressionController.h"
#include "game/configs/EconomyConfigs.h"
#include "game/flow/mission/State_Mission.h"
#include "game/flow/states/State_Menu.h"
#include "game/flow/states/State_TestScene.h"
#include "game/profile/Player.h"
#include "game/profile/SavedRecord.h"
#include "platform/AdvertisingId.h"
#include "platform/FacebookSdk.h"
#include "platform/ads/AdMediation.h"
#include "screens/dialogs/Dialog.h"
#include "screens/settings/LanguageController.h"
#include "screens/widgets/covers/UICover.h"
#include "services/analytics/ABTestGroup.h"
#include "services/analytics/GameMetrics.h"
#include "services/analytics/adapters/AppsMetricaImpl.h"
#include "services/analytics/adapters/FirebaseController.h"
#include "services/analytics/adapters/TenjinEvents.h"
#include "services/analytics/ads/AdsManager.h"
#include "services/analytics/ads/AppLovinController.h"
#include "services/analytics/notifications/PushNotificationController.h"
#include "services/analytics/quality/GraphicSettings.h"
#include "services/analytics/trackers/RevenueAdsController.h"
#include "services/analytics/trackers/RevenueRetentionController.h"
#include "services/analytics/trackers/SessionTrackers.h"
#include "services/kit/core/CorvellKitConfig.h"
#include "services/kit/core/CorvellKitStartUp.h"
#include "services/kit/core/PrefsStorage.h"
#include "services/kit/network/CorvellRestAPI.h"
#include "services/kit/network/NetSystem.h"
#include "shop/controllers/NoAdsPurchaseController.h"
#include "toolkit/configs/ConfigsProvider.h"
#include "toolkit/physics/NavMeshUtils.h"
#include "toolkit/text/Loc.h"
#include "ui/audio/AudioManager.h"
#include "ui/elements/UILayer.h"

namespace GameCore {

using namespace Engine;
using Template::Ads::AdsManager;
using Template::Ads::AppLovinController;

namespace {

constexpr std::string_view InstallKey = "Install";
/// Campaign 1's Main missions after which interstitials may interrupt the game.
constexpr int InterstitialsFromLevel = 7;

/// The kit's stored player id as text, or none while it knows no player: its mark for none is nobody's id, and given
/// as one it would make one user of all such players.
std::string KitUserId() {
    const int id = CorvellKit::PrefsStorage::UserId();
    return id == CorvellKit::PrefsStorage::NoId ? std::string() : std::to_string(id);
}

/// Shows a notice that is kept for the player, once a run; it counts as told, and is not kept any longer, once the
/// player has closed it.
void ShowNotice(std::string_view notice, const char* term, bool& shown) {
    if (shown || !Notices::IsPending(notice)) return;
    // Raised before the dialog opens: TellSaveStatus asks again on each frame, and the notice
    // stays pending until the player closes it.
    shown = true;
    // The callback runs after this function has returned, so it owns a copy of the name instead of
    // the view.
    Dialog::ShowNotice(Loc::Localized("UI/Saving.Header"), Loc::Localized(term), Loc::Localized("UI/Saving.Ok"),
                       [name = std::string(notice)] { Notices::Told(name); });
}

}  // namespace

REGISTER_TYPE(GameManager, GameSingleton<GameManager>);

void GameManager::Describe(Fields<GameManager>& fields) {
    fields.Add("targetFps", &GameManager::_targetFps)
        .Add("facebookAppId", &GameManager::_facebookAppId)
        .Required("coverLayer", &GameManager::coverLayer)
        .Required("progressionController", &GameManager::_progressionController)
        .Required("shopInitData", &GameManager::_shopInitData)
        .Add("appLovinController", &GameManager::_appLovinController)
        .Add("adsManager", &GameManager::_adsManager)
        .Operation("SetAdvertisingTrackingEnabled", &GameManager::SetAdvertisingTrackingEnabled);
}

bool GameManager::IsProduction() { return CorvellKit::CorvellKitConfig::Get().Server.IsProduction(); }

bool GameManager::AllowsInterstitials() {
    // A count of 6 gives false; from 7 on only the no-ads purchase decides.
    return CampaignManager::GetTotalLevelCount(1, MissionMode::Main) >= InterstitialsFromLevel &&
           !Vuroza::Shop::NoAdsPurchaseController::IsAdsDisabled();
}

void GameManager::SetGameState(std::shared_ptr<DunmarTools::SMRoutineState> state) {
    // Needs StartUp to have created the state machine; before that the pointer is null.
    Instance()->_gameState->SetState(std::move(state));
}

// Makes the cover for the key the layer's state and sets its progress back to 0, so a cover used
// before does not open with old progress. The caller gets it to drive further.
Ref<UICoverMain> GameManager::ShowLoadingCover(std::string key) {
    const auto cover = coverLayer->GetElement<UICoverMain>(key);
    coverLayer->SetState({UIKey<UICoverMain>(key)});
    cover->SetProgressAndText(0, {});
    if (!cover->IsActive()) cover->Show();
    return cover;
}

// Only asks the player to restart by hand; nothing is restarted here.
void GameManager::Restart() { Dialog::ShowSimpleMessage("Attention", "Please restart application manually", "Oк"); }

void GameManager::SetAdvertisingTrackingEnabled() {
    Platform::IFacebookSdk::Current().SetAdvertiserTrackingEnabled(true);
}

void GameManager::InstallEvent() {
    // Offline nothing is sent and no mark is set, so a later run tries again.
    if (!Network::IsReachable() || Preferences::GetInt(InstallKey, 0, 0, 1) != 0) return;
    GameMetrics::SendInstallEvent();
    Preferences::SetInt(InstallKey, 1);
    Preferences::Commit();
}

void GameManager::SetAbGroupForCorvellKit() {
    using CorvellKit::AbGroupsRequestType;
    const std::string group = ABTestGroup::GetUserGroupString();
    auto groups = std::make_shared<CorvellKit::AbGroups::Map>();
    // The listed request types all carry the same group. Without a kit the map is dropped.
    for (const auto type :
         {AbGroupsRequestType::AuthLive, AbGroupsRequestType::AuthLaunch, AbGroupsRequestType::AuthLogin,
          AbGroupsRequestType::AuthNewGame, AbGroupsRequestType::StatsInstall}) {
        (*groups)[type] = group;
    }
    if (const auto kit = CorvellKit::CorvellKitStartUp::Instance()) kit->GetAbGroups().SetGroups(groups);
}

void GameManager::TrackAdRevenue(const std::string&, const Platform::AdInfo& adInfo) {
    // Comes before the check below, so the conversion rate is updated without a backend too.
    TenjinEvents::UpdateConversionRate(static_cast<int>(adInfo.Revenue));
    // Without a backend the kit has no facade to post it through.
    if (!CorvellKit::CorvellKitRestAPI::Exists()) return;
    const auto restApi = CorvellKit::CorvellKitRestAPI::Instance();
    restApi->AdRevenueRequest({.revenue = adInfo.Revenue,
                               .adType = adInfo.AdFormat,
                               .networkName = adInfo.NetworkName,
                               .adUnitIdentifier = adInfo.AdUnitIdentifier,
                               .networkPlacement = adInfo.NetworkPlacement,
                               .placement = adInfo.Placement,
                               .revenuePrecision = adInfo.RevenuePrecision,
                               .currency = "USD",
                               .sig = {},
                               .advertisingId = Platform::IAdvertisingIdGetter::Current().GetAdvertisingId()});
}

void GameManager::OnCreated() {
    SetShouldNotDestroySingleton(true);
    InitializeFacebook();
    GameSingleton::OnCreated();
    // Comes last, so that in production the messages that InitializeFacebook writes directly are
    // issued before logging stops.
    if (IsProduction()) Log::SetEnabled(false);
}

void GameManager::InitializeFacebook() const {
    using Platform::IFacebookSdk;
    if (_facebookAppId.empty()) {
        Log::Info("Facebook app id is empty");
    } else if (IFacebookSdk::Current().IsInitialized()) {
        Log::Info("Facebook already initialized");
        IFacebookSdk::Current().ActivateApp();
    } else {
        Log::Info("Facebook start init");
        IFacebookSdk::Current().Init(_facebookAppId, [] {
            Log::Info("{} to Initialize the Facebook SDK",
                      IFacebookSdk::Current().IsInitialized() ? "Success" : "Failed");
        });
    }
}

void GameManager::OnStarted() {
    // A second GameManager that is not the instance must not run the start-up again.
    if (IsInstance()) StartRoutine(RunLoadingStep(StartUp()));
}

Routine GameManager::StartUp() {
    Application::Current().targetFrameRate = _targetFps;
    GraphicSettings::SetPlayerGraphicsQuality();
    AudioManager::Instance()->Set();
    // Has to exist before EnterFirstState, the test scene's branch or SetGameState sets a state.
    _gameState = std::make_unique<DunmarTools::StateMachineRoutine>("Game", this);

    const std::string scene = Scenes::Active()->Name();
    if (scene == "Starter") {
        const auto cover = ShowLoadingCover();
        cover->ShowImmediately();
        cover->InitializeDefaultAnimation();
    } else if (scene == "MainMenu") {
        AudioManager::Instance()->PlayMusic("Main");
    }
    // Any other scene skips the services and goes straight to State_TestScene.
    if (scene == "Starter" || scene == "MainMenu") {
        co_await StartServices();
        EnterFirstState();
        // Never ends by itself, so it runs beside StartUp instead of being awaited.
        StartRoutine(TellSaveStatus());
    } else {
        _gameState->SetState(std::make_shared<State_TestScene>());
    }
    if (!IsProduction()) AddDebugConsolePages();
    StartSessionServices();
}

Routine GameManager::StartServices() {
    // Awaited first, so that the sheets, checks and managers below run with the configs
    // initialised.
    co_await ConfigsProvider::Instance()->Init();
    SheetDataAssetBase::LoadEvery();
    MissionsConfig::Instance()->RequireEveryMission();
    CannonCollection::Get()->RequireEveryGun();
    NavMeshUtils::RequireCommonAgentType();

    CannonsManager::Instance()->Init(CampaignManager::CurrentCampaign(), /*forceOverride=*/true);
    // The kit starts only further down, so this is the id stored by an earlier run, or empty text
    // if none is stored.
    AppMetricaActivator::Activate(KitUserId());
    // Start-up stays here until the activation is reported.
    co_await Until(AppMetricaActivator::IsActivated);

    // Subscribed before the kit starts, so that requests failing during its start-up already lead
    // to a reconnect.
    CorvellKit::NetSystem::onRequestFailed->Subscribe(this, &GameManager::OnCorvellKitConnectionProblem);
    co_await Vuroza::Shop::ShopInitializationImpl::InitializeCorvellKitAndShop(this, _shopInitData);
    Log::Info("CorvellKit+Shop initialization stage finished.");

    ABTestGroup::Initialize();
    // Depends on both steps before it: the kit must exist to receive the groups, and ABTestGroup
    // is initialised before its group is read.
    SetAbGroupForCorvellKit();
    GameMetrics::SendAbTestGroup();
    MetricService::FirebaseController::Log("Starting Progression Controller");
    _progressionController->Init();
    // Not awaited: it can wait long for the player's id, and loading must not hang on it.
    StartRoutine(AdsInitialization());
    MetricService::FirebaseController::Log("Trying to connect cloud for fonts bundle");
    StartRoutine(RunLoadingStep(Utils::LanguageController::SetFontForCurrentLanguage()));
    StartRoutine(RunLoadingStep(Utils::LanguageController::ShowLoadingUIRoutine()));
    // Both language routines run on their own and report through these two flags. While an error
    // is shown the start-up waits here, so no state is entered before the font is settled.
    co_await Until(
        [] { return !Utils::LanguageController::IsLoadingAsset() && !Utils::LanguageController::IsShowingError(); });
    MetricService::FirebaseController::Log("Cloud connect for fonts done");
}

void GameManager::EnterFirstState() {
    if (const auto retention = RevenueRetentionController::Instance()) retention->Initialize();
    if (const auto revenueAds = RevenueAdsController::Instance()) revenueAds->Initialize();
    // A cold start skips the menu and opens the current level of campaign 1's Main missions with
    // progress enabled; otherwise the menu opens with an empty list of UI states.
    if (CampaignManager::IsColdStart()) {
        const MissionKey key{1, MissionMode::Main, CampaignManager::GetMissionLevel(1, MissionMode::Main)};
        _gameState->SetState(
            std::make_shared<State_Mission>(key, /*enableCampaignProgress=*/true, /*isRestart=*/false));
    } else {
        _gameState->SetState(std::make_shared<State_Menu>(std::vector<UIStatePtr>{}));
    }
}

Routine GameManager::TellSaveStatus() {
    // Starting from Saving means that a healthy start tells nothing about the status; only a
    // departure from it opens a dialog.
    Preferences::SaveStatus told = Preferences::SaveStatus::Saving;
    bool toldRefused = false;  // a failure was told as writing not allowed, not as a disk that may be full
    Dialog::Notice statusNotice;
    bool toldSetAside = false;
    bool toldRestored = false;
    bool toldRestoredFromEmpty = false;
    bool toldUnreadable = false;
    bool toldDamage = false;
    while (true) {
        // Several notices can be pending together; separate flags keep one from suppressing
        // another.
        ShowNotice(Preferences::SetAsideNotice, "UI/Saving.Damaged", toldSetAside);
        ShowNotice(Preferences::RestoredNotice, "UI/Saving.Restored", toldRestored);
        ShowNotice(Preferences::RestoredFromEmptyNotice, "UI/Saving.RestoredEmpty", toldRestoredFromEmpty);
        ShowNotice(Preferences::UnreadableNotice, "UI/Saving.Unreadable", toldUnreadable);
        ShowNotice(SavedRecord::DamagedNotice, "UI/Saving.PartlyDamaged", toldDamage);
        const Preferences::SaveStatus status = Preferences::Status();
        // Saving stops when a tester puts a snapshot back, and the restart that this asks for is already being asked.
        if (status == Preferences::SaveStatus::Stopped) told = status;
        // A failure whose cause changes is told again: what the player can put right is no longer what was said.
        const bool refused = Preferences::IsWritingRefused();
        // Going from Saving to Failing tells the failure; if writing then becomes refused, the
        // status is the same but the text differs, so it is told again; the return to Saving tells
        // Resumed.
        if (status != told || (status == Preferences::SaveStatus::Failing && refused != toldRefused)) {
            const char* failing = refused ? "UI/Saving.FailingNotAllowed" : "UI/Saving.Failing";
            // Stopped never gets here, so a return to Saving falls to the last text.
            const char* term = status == Preferences::SaveStatus::Failing       ? failing
                               : status == Preferences::SaveStatus::ReadOnly    ? "UI/Saving.ReadOnly"
                               : status == Preferences::SaveStatus::Unavailable ? "UI/Saving.Unavailable"
                                                                                : "UI/Saving.Resumed";
            // What was told of the status before holds no longer: "cannot be saved" left under "saved again".
            Dialog::Withdraw(statusNotice);
            // Most often up at the start, over the loading cover: fading in over its picture, it could not be read.
            statusNotice = Dialog::ShowNotice(Loc::Localized("UI/Saving.Header"), Loc::Localized(term),
                                              Loc::Localized("UI/Saving.Ok"));
            told = status;
            toldRefused = refused;
        }
        // The status is polled once a frame, so a change is noticed without any event.
        co_await NextFrame;
    }
}

// StartUp calls this only outside production, which keeps the console and its cheats out of the
// live game.
void GameManager::AddDebugConsolePages() {
    using namespace Admin::DebugMenus;
    DebugConsole::MakeAvailable();
    DebugConsole::AddOptionContainer(std::make_shared<CheatsThrough_DebugMenu>(Player::Instance()));
    DebugConsole::AddOptionContainer(std::make_shared<AdminDisableElement_DebugMenu>());
    DebugConsole::AddOptionContainer(std::make_shared<Cannons_DebugMenu>());
}

void GameManager::StartSessionServices() {
    SessionCountTracker::SessionStarted();
    PushNotificationController::RequestUserAuthPermission();
    InstallEvent();
}

Routine GameManager::AdsInitialization() {
    using CorvellKit::CorvellKitStartUp;
    using MetricService::FirebaseController;

    FirebaseController::Log("AdsInitialization");
    // A known id, stored by an earlier run, lets the ads start at once.
    if (CorvellKit::PrefsStorage::UserId() == CorvellKit::PrefsStorage::NoId) {
        FirebaseController::Log("UserId == -1: wait for UserId");
        // A kit that is switched off, or whose start-up has died, never gives one: the ads start without it.
        co_await Until([] { return CorvellKitStartUp::IsInitialized() || CorvellKitStartUp::IsUnavailable(); });
    }

    FirebaseController::Log("Subscribe to Revenue events");
    auto& mediation = Platform::IAdMediation::Current();
    // The events pass the ad unit and its info; the ad type is bound in here, so that one function
    // can serve all three formats. Each payment goes both to AppsMetrica and through
    // TrackAdRevenue.
    const auto reportAs = [](Platform::AdType type) {
        return [type](const std::string& adUnitId, const Platform::AdInfo& adInfo) {
            AppsMetricaImpl::ReportAdRevenue(adUnitId, adInfo, type);
            TrackAdRevenue(adUnitId, adInfo);
        };
    };
    // Subscribed before the ads are initialised, so that no early payment or loading event is
    // missed.
    mediation.Interstitial().OnAdRevenuePaidEvent.Subscribe(this, reportAs(Platform::AdType::Interstitial));
    mediation.Rewarded().OnAdRevenuePaidEvent.Subscribe(this, reportAs(Platform::AdType::Rewarded));
    mediation.Banner().OnAdRevenuePaidEvent.Subscribe(this, reportAs(Platform::AdType::Banner));
    mediation.Rewarded().OnAdLoadedEvent.Subscribe(this, [](const std::string& adUnitId, const Platform::AdInfo& info) {
        FirebaseController::Log(
            fmt::format("Rewarded OnAdLoadedEvent: adUnitId:{0}, adInfo{1}", adUnitId, info.ToString()));
    });
    mediation.Interstitial().OnAdLoadedEvent.Subscribe(
        this, [](const std::string& adUnitId, const Platform::AdInfo& info) {
            FirebaseController::Log(
                fmt::format("Interstitial OnAdLoadedEvent: adUnitId:{0}, adInfo{1}", adUnitId, info.ToString()));
        });

    // Neither object is a required field of the content. If one is missing no ads are started,
    // though the subscriptions above remain.
    if (!_adsManager || !_appLovinController) co_return;
    if (IsProduction()) {
        // Overrides whatever the admin switches were set to, so in production interstitials are
        // not disabled and rewards not granted by them.
        _adsManager->AdminDisableInterstitial = false;
        _adsManager->AdminGrantRewarded = false;
    }

    FirebaseController::Log("Initialize AppLovinController");
    Log::Info("GameManager Initialize AppLovinController");
    using Choice = Template::Ads::PrivacyOptionChoice;
    // A kit that is off or whose start-up died knows no player: the SDK is then given no id.
    co_await _appLovinController->Initialize(true, true, KitUserId(), Choice::Rejected, Choice::Accepted,
                                             Choice::Unknown);

    FirebaseController::Log("Initialize AdsManager");
    _appLovinController->SetVerboseLogging(IsProduction());
    // Follows the awaited initialisation of the controller it is given. The two conditions are
    // passed as functions, so a purchase or a new level counts as soon as the manager asks again;
    // the second has no level requirement.
    _adsManager->Initialize(_appLovinController, &GameManager::AllowsInterstitials,
                            [] { return !Vuroza::Shop::NoAdsPurchaseController::IsAdsDisabled(); });
}

void GameManager::OnCorvellKitConnectionProblem() { StartRoutine(HandleCorvellKitConnectionProblem()); }

Routine GameManager::HandleCorvellKitConnectionProblem() {
    constexpr float ReconnectDelay = 10;  // s

    Log::Error("Connection problem detected.");
    // With the network up there is nothing to wait for but time, so a fixed 10 s pause keeps a
    // failing request from being repeated at once. Without a network the wait ends as soon as it
    // returns.
    if (Network::IsReachable()) {
        Log::Info("Waiting 10 secs before reconnecting...");
        co_await Seconds(ReconnectDelay);
        Log::Info("Reconnecting.");
    } else {
        Log::Info("Awaiting internet reachability...");
        co_await Until(Network::IsReachable);
        Log::Info("Internet reachability restored.");
    }
    // Both paths end here; without this call the handler would wait and leave the kit's processing
    // unresumed.
    CorvellKit::NetSystem::Instance()->ContinueProcessing();
}

}  // namespace GameCore
