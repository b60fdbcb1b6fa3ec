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

const char* AppLovinController::NameOf(Kind kind) { return kind == Kind::Rewarded ? "Rewarded" : "Interstitial"; }

Platform::IFullScreenAds& AppLovinController::SdkOf(Kind kind) {
    return kind == Kind::Rewarded ? Sdk().Rewarded() : Sdk().Interstitial();
}

const std::string& AppLovinController::AdUnitOf(Kind kind) const {
    return kind == Kind::Rewarded ? RewardedAdUnitId() : InterstitialAdUnitId();
}

AdProcessingStatus AppLovinController::StatusOf(Kind kind) const {
    const Progress& progress = _progress[static_cast<int>(kind)];
    if (progress.showing.IsRunning()) return AdProcessingStatus::Showing;
    if (SdkOf(kind).IsReady(AdUnitOf(kind))) return AdProcessingStatus::Ready;
    return progress.loading.IsRunning() ? AdProcessingStatus::Loading : AdProcessingStatus::Idle;
}

void AppLovinController::OnStarted() {
    if (!AutoInitializeOnStart || _isInitializeCalled || IsInitialized()) return;
    StartRoutine(Initialize(_autoStartPreloadInterstitial, _autoStartPreloadRewarded, {},
                            _autoInitializeIsAgeRestricted, _autoInitializeHasUserConsent, _autoInitializeDoNotSell));
}

Routine AppLovinController::Initialize(bool preloadInterstitial, bool preloadRewarded, std::string userId,
                                       PrivacyOptionChoice, PrivacyOptionChoice hasUserConsent,
                                       PrivacyOptionChoice doNotSell) {
    using enum PrivacyOptionChoice;
    if (_isInitializeCalled || IsInitialized()) {
        Log::Error("Initialization have already been called.");
        co_return;
    }
    if (_sdkKey.empty()) {
        Log::Error("Failed to initialize AppLovin: SDK Key not provided.");
        co_return;
    }

    const auto isSetUp = std::make_shared<bool>(false);
    Sdk().OnSdkInitializedEvent.Subscribe(this, [=, this] {
        *isSetUp = true;
        Log("MaxSDK initialized.");
        if (_useRewardedAds) SetUp(Kind::Rewarded, preloadRewarded);
        if (_useInterstitialAds) SetUp(Kind::Interstitial, preloadInterstitial);
        if (_useBannerAds) CreateBanner();
    });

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
        Log::Error("Trying to initialize AppLovinController {0}s, but {0}AdUnitId is not configured in Inspector.",
                   NameOf(kind));
        return;
    }
    ListenTo(kind);
    ProgressOf(kind).isInitialized = true;
    if (preload) StartPreloading(kind);
}

void AppLovinController::ListenTo(Kind kind) {
    auto& sdk = SdkOf(kind);
    Progress& progress = ProgressOf(kind);
    sdk.OnAdLoadedEvent.Subscribe(this, [this, kind, &progress] {
        Log(Format("{0} loaded.", NameOf(kind)));
        progress.isLoaded = true;
    });
    sdk.OnAdLoadFailedEvent.Subscribe(this, [this, kind, &progress](const std::string&, const std::string& error) {
        Log(Format("Failed to load {0} {1}.", NameOf(kind), error));
        progress.loadingError = error;
        progress.isLoaded = false;
    });
    sdk.OnAdDisplayFailedEvent.Subscribe(this, [&progress] { progress.showResult = AdsResult::Failed; });
    sdk.OnAdReceivedRewardEvent.Subscribe(this, [&progress] { progress.isRewardReceived = true; });
    sdk.OnAdHiddenEvent.Subscribe(this, [&progress](const std::string&, const AdInfo& info) {
        progress.lastAdInfo = info.ToString();
        if (!progress.showResult) progress.showResult = AdsResult::Finished;
    });
}

void AppLovinController::StartPreloading(Kind kind) {
    const std::string tryingBut = Format("Trying to start preloading {0}, but ", Text::ToLower(NameOf(kind)));
    if (!IsInitialized()) {
        Log::Error(tryingBut + "MaxSDK is not initialized. Check if AppLovinController.Initialize() have been called.");
    } else if (!ProgressOf(kind).isInitialized) {
        Log::Error("{}AppLovinController is not initialized for {} ads (check flags in Inspector).", tryingBut,
                   NameOf(kind));
    } else if (StatusOf(kind) != AdProcessingStatus::Idle) {
        Log::Error("{}current state is {} (expected to be {})", tryingBut, StatusOf(kind), AdProcessingStatus::Idle);
    } else {
        ProgressOf(kind).loading = StartRoutine(LoadWithRetry(kind));
    }
}

Routine AppLovinController::LoadWithRetry(Kind kind) {
    Progress& progress = ProgressOf(kind);
    Log(Format("Preloading {0}...", NameOf(kind)));
    while (true) {
        if (_adLoadingRetryCount > 0) {
            const int delay = 1 << std::min(_adLoadingRetryCount, MaxRetryDoublings);
            Log(Format("Waiting {0} loading delay {1}...", NameOf(kind), delay));
            co_await Seconds(static_cast<float>(delay));
        }
        progress.isLoaded.reset();
        Log(Format("Calling MaxSDK.Load{0}Ad...", NameOf(kind)));
        SdkOf(kind).Load(AdUnitOf(kind));
        co_await Until([&] { return progress.isLoaded.has_value(); });
        if (*progress.isLoaded) break;

        Log(Format("Failed to load {0} {1}, retrying {2}...", NameOf(kind), progress.loadingError,
                   _adLoadingRetryCount));
        ++_adLoadingRetryCount;
    }
    _adLoadingRetryCount = 0;
    Log(Format("{0} preloaded.", NameOf(kind)));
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
    const std::string tryingBut = Format("Trying to show {0}, but ", Text::ToLower(NameOf(kind)));
    if (!SdkOf(kind).IsReady(AdUnitOf(kind))) {
        Log::Error("{}ad is not preloaded. Call AppLovinController.StartPreloading{}() first.", tryingBut,
                   NameOf(kind));
        co_return AdsResult::Failed;
    }
    if (StatusOf(kind) != AdProcessingStatus::Ready) {
        Log::Error("{}current state is {} (expected to be {})", tryingBut, StatusOf(kind), AdProcessingStatus::Ready);
        co_return AdsResult::Failed;
    }

    const TaskContext<AdsResult> outcome;
    ProgressOf(kind).showing = StartRoutine(Show(kind, preloadNext, placement, customData, outcome));
    co_await ProgressOf(kind).showing;
    co_return outcome.IsResultReady() ? outcome.Result() : AdsResult::Failed;
}

Routine AppLovinController::Show(Kind kind, bool preloadNext, std::string placement, std::string customData,
                                 TaskContext<AdsResult> outcome) {
    Progress& progress = ProgressOf(kind);
    Log(Format("Showing {0}...", Text::ToLower(NameOf(kind))));
    Log(Format("{0} network is {1}", NameOf(kind), progress.lastAdInfo));
    progress.showResult.reset();
    progress.isRewardReceived = false;
    SdkOf(kind).Show(AdUnitOf(kind), placement, customData);
    co_await Until([&] { return progress.showResult.has_value(); });

    const bool isClosedEarly =
        kind == Kind::Rewarded && progress.showResult == AdsResult::Finished && !progress.isRewardReceived;
    outcome.SetResult(isClosedEarly ? AdsResult::Skipped : *progress.showResult);
    Log(Format("{0} shown with result {1}.", NameOf(kind), outcome.Result()));
    progress.showing = nullptr;
    if (preloadNext) StartPreloading(kind);
}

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

void AppLovinController::Log(const std::string& message) const {
    if (_showLog) Log::Info("<color=white>[AppLovinController]</color> " + message);
}

}  // namespace Template::Ads
