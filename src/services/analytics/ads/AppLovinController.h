#pragma once

#include <optional>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/scene/Component.h"
#include "services/analytics/ads/AdsResult.h"
#include "toolkit/tasks/Task.h"

namespace Platform {
class IFullScreenAds;
}

namespace Template::Ads {

enum class PrivacyOptionChoice { Unknown, Accepted, Rejected };
ENUM_NAMES(PrivacyOptionChoice, Unknown, Accepted, Rejected);

enum class AdProcessingStatus { Idle, Loading, Ready, Showing };
ENUM_NAMES(AdProcessingStatus, Idle, Loading, Ready, Showing);

/// Drives the ad-mediation SDK: keeps one interstitial and one rewarded ad loaded, and shows them as tasks.
/// Misuse and missing settings are error lines and `Failed` results, never exceptions. The game uses `AdsManager`.
class AppLovinController : public Engine::Component {
public:
    static void Describe(Engine::Fields<AppLovinController>& fields);

    /// Ends when the SDK has started and the kinds of ad are set up. The SDK has no use for `ageRestrictedUser`.
    Engine::Routine Initialize(bool preloadInterstitial, bool preloadRewarded, std::string userId,
                               PrivacyOptionChoice ageRestrictedUser, PrivacyOptionChoice hasUserConsent,
                               PrivacyOptionChoice doNotSell);
    bool IsInitialized() const;
    bool IsMaxSdkInitialized() const { return IsInitialized(); }

    void SetUserId(const std::string& userId);
    /// The SDK is verbose outside production.
    void SetVerboseLogging(bool isProduction);

    /// Each tries until an ad is loaded, waiting longer after every failure.
    void StartPreloadingInterstitial() { StartPreloading(Kind::Interstitial); }
    void StartPreloadingRewarded() { StartPreloading(Kind::Rewarded); }

    AdProcessingStatus InterstitialStatus() const { return StatusOf(Kind::Interstitial); }
    AdProcessingStatus RewardedStatus() const { return StatusOf(Kind::Rewarded); }

    /// The show, and the preloading after it, go on if the awaiting routine is stopped.
    Tools::Task<AdsResult> InterstitialShowPreloaded(bool preloadNext, std::string placement,
                                                     std::string customData = {});
    Tools::Task<AdsResult> RewardedShowPreloaded(bool preloadNext, std::string placement, std::string customData = {});

    bool IsBannerLoaded() const { return isBannerLoaded; }
    /// Whether the banner is shown.
    bool State() const { return state; }
    void ShowBannerAndStartAutoRefresh();
    void HideBanner();
    void SetBannerPlacement(const std::string& placement);
    void CentralizeBanner();
    Engine::Rect GetBannerRect() const;

    const std::string& BannerAdUnitId() const { return _adUnit_Banner_Android; }
    const std::string& InterstitialAdUnitId() const { return _adUnit_Interstitial_Android; }
    const std::string& RewardedAdUnitId() const { return _adUnit_Rewarded_Android; }

    void Log(const std::string& message) const;

    bool AutoInitializeOnStart = false;

private:
    enum class Kind { Interstitial, Rewarded };

    /// Where one kind of full-screen ad stands. The SDK's callbacks fill it in, and the routines poll it.
    struct Progress {
        bool isInitialized = false;
        Engine::RoutineHandle loading;
        std::optional<bool> isLoaded;
        std::string loadingError;
        Engine::RoutineHandle showing;
        std::optional<AdsResult> showResult;
        bool isRewardReceived = false;
        std::string lastAdInfo;  ///< the SDK's description, logged before the next show
    };

    static Platform::IFullScreenAds& SdkOf(Kind kind);
    const std::string& AdUnitOf(Kind kind) const;
    Progress& ProgressOf(Kind kind) { return _progress[static_cast<int>(kind)]; }
    AdProcessingStatus StatusOf(Kind kind) const;

    void OnStarted() override;

    void SetUp(Kind kind, bool preload);
    void ListenTo(Kind kind);
    void CreateBanner();

    void StartPreloading(Kind kind);
    Engine::Routine LoadWithRetry(Kind kind);
    Tools::Task<AdsResult> ShowPreloaded(Kind kind, bool preloadNext, std::string placement, std::string customData);
    Engine::Routine Show(Kind kind, bool preloadNext, std::string placement, std::string customData,
                         Tools::TaskContext<AdsResult> outcome);
    /// Gives the show's result once the SDK has said how it ended; a result given already stands.
    void Settle(Kind kind, const Tools::TaskContext<AdsResult>& outcome);

    PrivacyOptionChoice _autoInitializeHasUserConsent = PrivacyOptionChoice::Unknown;
    PrivacyOptionChoice _autoInitializeIsAgeRestricted = PrivacyOptionChoice::Unknown;
    PrivacyOptionChoice _autoInitializeDoNotSell = PrivacyOptionChoice::Unknown;
    bool _autoStartPreloadInterstitial = false;
    bool _autoStartPreloadRewarded = false;

    std::string _sdkKey;
    bool _showLog = false;
    bool _useBannerAds = false;
    bool _useInterstitialAds = false;
    bool _useRewardedAds = false;
    std::string _adUnit_Banner_Android;
    std::string _adUnit_Interstitial_Android;
    std::string _adUnit_Rewarded_Android;

    bool _isInitializeCalled = false;
    int _adLoadingRetryCount = 0;  ///< failed loads in a row, of both kinds together
    Progress _progress[2];         ///< by `Kind`
    bool isBannerLoaded = false;
    bool state = false;
};

}  // namespace Template::Ads
