/*
 * Loads and shows full-screen ads of two kinds, and a banner, through the ad-mediation SDK.
 * Initialize subscribes to the SDK's start event, starts the SDK and waits; the event sets up the
 * kinds of ad switched on in the settings. For a full-screen kind the SDK's callbacks write their
 * answers into its Progress, and two routines poll them: LoadWithRetry until an ad is loaded, Show
 * until the ad has closed or failed. ShowPreloaded starts Show and hands the result to the caller,
 * and Show may start the next load. The calls need that order: initialize, preload, show.
 */
#include "services/analytics/ads/AppLovinController.h"

#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "platform/ads/AdMediation.h"

using namespace Engine;
using Platform::AdInfo;
using Platform::IAdMediation;
using Platform::IBannerAds;
using Template::Tools::Task;
using Template::Tools::TaskContext;
using Text::Format;

namespace Template::Ads {
namespace {

constexpr int MaxRetryDoublings = 6;  // 64 s
constexpr float BannerWidth = 320.0f;

IAdMediation& Sdk() { return IAdMediation::Current(); }

/// The log lines of one kind of full-screen ad, as the SDK's own documentation words them.
struct KindTexts {
    const char* notConfigured;
    const char* preloadingNotInitialized;
    const char* preloadingNotSetUp;
    const char* preloadingWrongState;
    const char* preloading;
    const char* waitingDelay;
    const char* calling;  ///< none for interstitials
    const char* loaded;   ///< none for interstitials
    // None for interstitials, whose failures are logged by the retry line alone. The SDK's error
    // is appended to this text.
    const char* loadFailed;
    const char* retrying;
    const char* preloaded;
    const char* showNotPreloaded;
    const char* showWrongState;
    const char* showing;
    const char* network;
    const char* shown;
};

// The texts are matched to the fields by position, so a field added or moved must change both
// tables. The three nulls are calling, loaded and loadFailed, which ListenTo and LoadWithRetry
// test before logging.
constexpr KindTexts InterstitialTexts{
    "Trying to initialize {nameof(AppLovinController)} Interstitials, but InterstitialAdUnitId is not configured in "
    "Inspector.",
    "Trying to start preloading interstitial, but MaxSDK is not initialized. Check if AppLovinController.Initialize() "
    "have been called.",
    "Trying to start preloading interstitial, but AppLovinController is not initialized for Interstitial ads (check "
    "flags in Inspector).",
    "Trying to start preloading interstitial, but current state is {0} (expected to be {1})",
    "Preloading interstitial...",
    "Waiting Interstitial loading delay {0}...",
    nullptr,
    nullptr,
    nullptr,
    "Failed to load Interstitial {0}, retrying {1}...",
    "Interstitial preloaded.",
    "Trying to show interstitial, but ad is not preloaded. Call AppLovinController.StartPreloadingInterstitial() "
    "first.",
    "Trying to show interstitial, but current state is {0} (expected to be {1})",
    "Showing interstitial...",
    "Interstitial network is ",
    "Interstitial shown with result {0}.",
};

constexpr KindTexts RewardedTexts{
    "Trying to initialize {nameof(AppLovinController)} Rewardeds, but RewardedAdUnitId is not configured in Inspector.",
    "Trying to start preloading rewarded, but MaxSDK is not initialized. Check if AppLovinController.Initialize() have "
    "been called.",
    "Trying to start preloading rewarded, but AppLovinController is not initialized for Rewarded ads (check flags in "
    "Inspector).",
    "Trying to start preloading rewarded, but current state is {0} (expected to be {1})",
    "Preloading Rewarded...",
    "Waiting Rewarded loading delay {0}...",
    "Calling MaxSDK.LoadRewardedAd...",
    "Rewarded loaded.",
    "Failed to load Rewarded ",
    "Failed to load Rewarded {0}, retrying {1}...",
    "Rewarded preloaded.",
    "Trying to show rewarded, but ad is not preloaded. Call AppLovinController.StartPreloadingRewarded() first.",
    "Trying to show rewarded, but current state is {0} (expected to be {1})",
    "Showing rewarded...",
    "Rewarded network is ",
    "Rewarded shown with result {0}.",
};

const KindTexts& TextsOf(bool isRewarded) { return isRewarded ? RewardedTexts : InterstitialTexts; }

}  // namespace

REGISTER_TYPE(AppLovinController, Component);

void AppLovinController::Describe(Fields<AppLovinController>& fields) {
    using Self = AppLovinController;
    fields.Add("AutoInitializeOnStart", &Self::AutoInitializeOnStart)
        .Add("autoInitializeHasUserConsent", &Self::_autoInitializeHasUserConsent)
        .Add("autoInitializeIsAgeRestricted", &Self::_autoInitializeIsAgeRestricted)
        .Add("autoInitializeDoNotSell", &Self::_autoInitializeDoNotSell)
        .Add("autoStartPreloadInterstitial", &Self::_autoStartPreloadInterstitial)
        .Add("autoStartPreloadRewarded", &Self::_autoStartPreloadRewarded)
        .Add("sdkKey", &Self::_sdkKey)
        .Add("showLog", &Self::_showLog)
        .Add("useBannerAds", &Self::_useBannerAds)
        .Add("useInterstitialAds", &Self::_useInterstitialAds)
        .Add("useRewardedAds", &Self::_useRewardedAds)
        .Add("adUnit_Banner_Android", &Self::_adUnit_Banner_Android)
        .Add("adUnit_Interstitial_Android", &Self::_adUnit_Interstitial_Android)
        .Add("adUnit_Rewarded_Android", &Self::_adUnit_Rewarded_Android);
}

Platform::IFullScreenAds& AppLovinController::SdkOf(Kind kind) {
    return kind == Kind::Rewarded ? Sdk().Rewarded() : Sdk().Interstitial();
}

const std::string& AppLovinController::AdUnitOf(Kind kind) const {
    return kind == Kind::Rewarded ? RewardedAdUnitId() : InterstitialAdUnitId();
}

// The checks are in order of precedence. A running show hides everything else, even an ad the SDK
// already holds for the next one; a held ad counts as Ready although the loading routine may not
// have ended yet. Loading also covers the waits between attempts, as the routine runs on through
// them.
AdProcessingStatus AppLovinController::StatusOf(Kind kind) const {
    const Progress& progress = _progress[static_cast<int>(kind)];
    if (progress.showing.IsRunning()) return AdProcessingStatus::Showing;
    if (SdkOf(kind).IsReady(AdUnitOf(kind))) return AdProcessingStatus::Ready;
    return progress.loading.IsRunning() ? AdProcessingStatus::Loading : AdProcessingStatus::Idle;
}

void AppLovinController::OnStarted() {
    // Skips quietly what Initialize would report as an error, a second start. The empty user id
    // below means that none is sent to the SDK.
    if (!AutoInitializeOnStart || _isInitializeCalled || IsInitialized()) return;
    StartRoutine(Initialize(_autoStartPreloadInterstitial, _autoStartPreloadRewarded, {},
                            _autoInitializeIsAgeRestricted, _autoInitializeHasUserConsent, _autoInitializeDoNotSell));
}

Routine AppLovinController::Initialize(bool preloadInterstitial, bool preloadRewarded, std::string userId,
                                       PrivacyOptionChoice, PrivacyOptionChoice hasUserConsent,
                                       PrivacyOptionChoice doNotSell) {
    using enum PrivacyOptionChoice;
    // The flag covers the time between the call and the SDK's answer, when IsInitialized may still
    // be false.
    if (_isInitializeCalled || IsInitialized()) {
        Log::Error("Initialization have already been called.");
        co_return;
    }
    if (_sdkKey.empty()) {
        Log::Error("Failed to initialize AppLovin: SDK Key not provided.");
        co_return;
    }

    // Shared, because the callback stays subscribed and may run after this routine has been
    // stopped and its locals are gone.
    const auto isSetUp = std::make_shared<bool>(false);
    // Subscribed before InitializeSdk, so that the event can't come unheard.
    Sdk().OnSdkInitializedEvent.Subscribe(this, [=, this] {
        *isSetUp = true;
        Log("MaxSDK initialized.");
        if (_useRewardedAds) SetUp(Kind::Rewarded, preloadRewarded);
        if (_useInterstitialAds) SetUp(Kind::Interstitial, preloadInterstitial);
        if (_useBannerAds) CreateBanner();
    });

    // Unknown sends nothing and leaves the SDK's own setting; Rejected sends false. The choices,
    // the key and the user id go in before the SDK starts.
    if (hasUserConsent != Unknown) Sdk().SetHasUserConsent(hasUserConsent == Accepted);
    if (doNotSell != Unknown) Sdk().SetDoNotSell(doNotSell == Accepted);
    Sdk().SetSdkKey(_sdkKey);
    if (!userId.empty()) SetUserId(userId);
    Log("Starting MaxSDK initialization...");
    _isInitializeCalled = true;
    Sdk().InitializeSdk();
    co_await Until([isSetUp] { return *isSetUp; });
}

bool AppLovinController::IsInitialized() const { return Sdk().IsInitialized(); }

void AppLovinController::SetUserId(const std::string& userId) { Sdk().SetUserId(userId); }

void AppLovinController::SetVerboseLogging(bool isProduction) { Sdk().SetVerboseLogging(!isProduction); }

void AppLovinController::SetUp(Kind kind, bool preload) {
    if (AdUnitOf(kind).empty()) {
        Log::Error(TextsOf(kind == Kind::Rewarded).notConfigured);
        return;
    }
    // Listening comes before the first load, whose answer could otherwise be missed and leave
    // LoadWithRetry waiting for ever.
    ListenTo(kind);
    ProgressOf(kind).isInitialized = true;
    if (preload) StartPreloading(kind);
}

// The callbacks keep references into _progress, a fixed array inside this component, so these hold
// for as long as the component does. Each callback stores an answer and leaves the reaction to the
// routines.
void AppLovinController::ListenTo(Kind kind) {
    auto& sdk = SdkOf(kind);
    Progress& progress = ProgressOf(kind);
    const KindTexts& texts = TextsOf(kind == Kind::Rewarded);
    sdk.OnAdLoadedEvent.Subscribe(this, [this, &texts, &progress] {
        if (texts.loaded) Log(texts.loaded);
        progress.isLoaded = true;
    });
    sdk.OnAdLoadFailedEvent.Subscribe(this, [this, &texts, &progress](const std::string&, const std::string& error) {
        if (texts.loadFailed) Log(texts.loadFailed + error + ".");
        progress.loadingError = error;
        progress.isLoaded = false;
    });
    // Written over whatever is there, whereas the hidden event below fills in a result only where
    // there is none: a failure followed by a close stays Failed.
    sdk.OnAdDisplayFailedEvent.Subscribe(this, [&progress] { progress.showResult = AdsResult::Failed; });
    // The network logged before a show is that of the last rewarded ad that paid, or of the last interstitial closed.
    sdk.OnAdReceivedRewardEvent.Subscribe(this, [&progress](const std::string&, const AdInfo& info) {
        progress.isRewardReceived = true;
        progress.lastAdInfo = info.ToString();
    });
    sdk.OnAdHiddenEvent.Subscribe(this, [kind, &progress](const std::string&, const AdInfo& info) {
        if (kind == Kind::Interstitial) progress.lastAdInfo = info.ToString();
        if (!progress.showResult) progress.showResult = AdsResult::Finished;
    });
}

// Starts one loading routine for a kind that is Idle, and otherwise logs the first reason against
// it that applies. An ad that is already Ready is refused like one that is Loading, so a second
// load is not started on top of either.
void AppLovinController::StartPreloading(Kind kind) {
    const KindTexts& texts = TextsOf(kind == Kind::Rewarded);
    if (!IsInitialized()) {
        Log::Error(texts.preloadingNotInitialized);
    } else if (!ProgressOf(kind).isInitialized) {
        Log::Error(texts.preloadingNotSetUp);
    } else if (StatusOf(kind) != AdProcessingStatus::Idle) {
        Log::Error(Format(texts.preloadingWrongState, StatusOf(kind), AdProcessingStatus::Idle));
    } else {
        ProgressOf(kind).loading = StartRoutine(LoadWithRetry(kind));
    }
}

Routine AppLovinController::LoadWithRetry(Kind kind) {
    Progress& progress = ProgressOf(kind);
    const KindTexts& texts = TextsOf(kind == Kind::Rewarded);
    Log(texts.preloading);
    while (true) {
        // The wait doubles with the count: 2 s after one failure, 4 s after two, 64 s after six
        // and from then on. The count is shared, so failures of one kind also delay the other's
        // next attempt, and a success of either sets it back to 0.
        if (_adLoadingRetryCount > 0) {
            const int delay = 1 << std::min(_adLoadingRetryCount, MaxRetryDoublings);
            Log(Format(texts.waitingDelay, delay));
            co_await Seconds(static_cast<float>(delay));
        }
        // Cleared before the call: the answer of an earlier load would end the wait below at once.
        progress.isLoaded.reset();
        if (texts.calling) Log(texts.calling);
        SdkOf(kind).Load(AdUnitOf(kind));
        co_await Until([&] { return progress.isLoaded.has_value(); });
        if (*progress.isLoaded) break;

        Log(Format(texts.retrying, progress.loadingError, _adLoadingRetryCount));
        ++_adLoadingRetryCount;
    }
    _adLoadingRetryCount = 0;
    Log(texts.preloaded);
}

Task<AdsResult> AppLovinController::InterstitialShowPreloaded(bool preloadNext, std::string placement,
                                                              std::string customData) {
    return ShowPreloaded(Kind::Interstitial, preloadNext, std::move(placement), std::move(customData));
}

Task<AdsResult> AppLovinController::RewardedShowPreloaded(bool preloadNext, std::string placement,
                                                          std::string customData) {
    return ShowPreloaded(Kind::Rewarded, preloadNext, std::move(placement), std::move(customData));
}

Task<AdsResult> AppLovinController::ShowPreloaded(Kind kind, bool preloadNext, std::string placement,
                                                  std::string customData) {
    const KindTexts& texts = TextsOf(kind == Kind::Rewarded);
    // There are two separate refusals: no ad is held, or one is held but another is still being
    // shown, which StatusOf puts first.
    if (!SdkOf(kind).IsReady(AdUnitOf(kind))) {
        Log::Error(texts.showNotPreloaded);
        co_return AdsResult::Failed;
    }
    if (StatusOf(kind) != AdProcessingStatus::Ready) {
        Log::Error(Format(texts.showWrongState, StatusOf(kind), AdProcessingStatus::Ready));
        co_return AdsResult::Failed;
    }

    const TaskContext<AdsResult> outcome;
    Progress& progress = ProgressOf(kind);
    const RoutineHandle showing = StartRoutine(Show(kind, preloadNext, placement, customData, outcome));
    progress.showing = showing;
    // The caller takes the result in the frame the SDK answers, not a frame later when the show has ended: what it
    // grants for a watched ad is then saved in the frame the ad goes away.
    co_await Until([&progress, showing] { return progress.showResult.has_value() || !showing.IsRunning(); });
    // Only a show that runs has cleared the answer before: one that could not start would find the last show's.
    if (showing.IsRunning()) Settle(kind, outcome);
    co_return outcome.IsResultReady() ? outcome.Result() : AdsResult::Failed;
}

// Called from ShowPreloaded and from Show; the second call finds the result and returns. Both call
// it only after showResult has been set, as it is dereferenced here.
void AppLovinController::Settle(Kind kind, const TaskContext<AdsResult>& outcome) {
    if (outcome.IsResultReady()) return;
    const Progress& progress = ProgressOf(kind);
    // A rewarded ad closed with no reward event gives Skipped, with one it gives Finished; a
    // Failed show stays Failed, and a closed interstitial is Finished without a reward.
    const bool isClosedEarly =
        kind == Kind::Rewarded && progress.showResult == AdsResult::Finished && !progress.isRewardReceived;
    outcome.SetResult(isClosedEarly ? AdsResult::Skipped : *progress.showResult);
}

// Takes its strings and the outcome by value, because it can run on after its caller's frame is
// gone.
Routine AppLovinController::Show(Kind kind, bool preloadNext, std::string placement, std::string customData,
                                 TaskContext<AdsResult> outcome) {
    Progress& progress = ProgressOf(kind);
    const KindTexts& texts = TextsOf(kind == Kind::Rewarded);
    Log(texts.showing);
    Log(texts.network + progress.lastAdInfo);
    // Both are cleared before the SDK is called, so what the last show left can't be taken for
    // this one's answer.
    progress.showResult.reset();
    progress.isRewardReceived = false;
    SdkOf(kind).Show(AdUnitOf(kind), placement, customData);
    co_await Until([&] { return progress.showResult.has_value(); });

    // Needed even though ShowPreloaded settles too: if the awaiting routine was stopped, nobody
    // else has, and the line below reads the result.
    Settle(kind, outcome);
    Log(Format(texts.shown, outcome.Result()));
    // Cleared before the next preload: this routine is still running here, so StatusOf would
    // report Showing and StartPreloading would refuse.
    progress.showing = nullptr;
    if (preloadNext) StartPreloading(kind);
}

// Subscribes first and creates the banner afterwards, so that its first load is heard. Showing is
// left to ShowBannerAndStartAutoRefresh.
void AppLovinController::CreateBanner() {
    IBannerAds& banner = Sdk().Banner();
    banner.OnAdLoadedEvent.Subscribe(this, [this] {
        Log("OnBannerAdLoadedEvent");
        isBannerLoaded = true;
    });
    banner.OnAdLoadFailedEvent.Subscribe(this, [this](const std::string&, const std::string& error) {
        Log("OnBannerAdLoadFailedEvent " + error);
        isBannerLoaded = false;
    });
    banner.SetWidth(BannerAdUnitId(), BannerWidth);
    banner.Create(BannerAdUnitId(), IBannerAds::Position::BottomCenter);
    banner.SetExtraParameter(BannerAdUnitId(), "adaptive_banner", "true");
    banner.SetBackgroundColor(BannerAdUnitId(), Color(0, 0, 0, 0));
}

void AppLovinController::ShowBannerAndStartAutoRefresh() {
    // Does nothing without a loaded banner, and nothing here tries again later: the caller can
    // tell from State, which stays as it was.
    if (!IsInitialized() || !IsBannerLoaded()) return;
    Sdk().Banner().Show(BannerAdUnitId());
    Sdk().Banner().StartAutoRefresh(BannerAdUnitId());
    state = true;
}

void AppLovinController::HideBanner() {
    if (IsInitialized()) Sdk().Banner().Hide(BannerAdUnitId());
    state = false;
}

void AppLovinController::SetBannerPlacement(const std::string& placement) {
    Sdk().Banner().SetPlacement(BannerAdUnitId(), placement);
}

void AppLovinController::CentralizeBanner() {
    Sdk().Banner().UpdatePosition(BannerAdUnitId(), IBannerAds::Position::BottomCenter);
}

Rect AppLovinController::GetBannerRect() const { return Sdk().Banner().GetLayout(BannerAdUnitId()); }

// Covers the progress lines; errors go to Log::Error directly and don't depend on showLog. Inside
// this class a plain Log call means this method, while Log::Error still names the engine's log,
// because the lookup of a name before :: ignores functions.
void AppLovinController::Log(const std::string& message) const {
    if (_showLog) Log::Info("<color=white>[AppLovinController]</color> " + message);
}

}  // namespace Template::Ads
