#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Geometry.h"
#include "engine/scene/Component.h"
#include "services/analytics/ads/AdsResult.h"
#include "toolkit/tasks/Task.h"
#include "toolkit/timers/PersistentTimer.h"

namespace Template::Ads {

class AppLovinController;

/// The one way in which the game shows ads, and the rules of when it may. The game manager holds it.
///
///     if (co_await ads->TryShowRewarded(true, "EnergyBuyItem_Ads") == AdsResult::Finished) GrantEnergy();
class AdsManager : public Engine::Component {
public:
    using Rule = std::function<bool()>;

    static constexpr const char* BannerPlacement = "banner";

    static void Describe(Engine::Fields<AdsManager>& fields);

    /// Until this is called no ad is shown. A rule that is missing forbids its kind.
    void Initialize(Engine::Ref<AppLovinController> appLovinController, Rule checkCanShowInterstitial,
                    Rule checkCanShowBanner);

    /// `placement` tells the ad network where in the game it was. Without `preloadNextAd` no further one is loaded.
    Tools::Task<AdsResult> TryShowInterstitial(bool preloadNextAd, std::string placement);
    /// Neither the waits nor the rules hold a rewarded ad back. One that is finished starts the cooldown, and makes the
    /// end of its frame commit, with what the caller grants for it.
    Tools::Task<AdsResult> TryShowRewarded(bool preloadNextAd, std::string placement);

    /// The wait after the application's start is over, and no cooldown is running.
    bool CanShowInterstitialByTime() const;
    /// The cooldown outlasts a restart. Without a time it takes the configured one.
    void SetInterstitialCooldown(std::optional<float> timeSec = {});
    void CancelInterstitialCooldown();

    /// Finished interstitials: 0 before the first and after the offer of no ads has shown, and then round and round
    /// from 1 to 6.
    static int InterstitialCount();
    static void SetInterstitialCount(int count);
    /// Counts a rewarded ad shown after a battle in place of an interstitial: a finished one starts the cooldown, and
    /// one watched counts as a finished interstitial towards the every-sixth offer of no ads, which would otherwise
    /// never come to the players who get this ad. One granted unseen counts no more than an interstitial passed unseen.
    void CountInPlaceOfInterstitial(AdsResult result);

    void TryShowBanner();
    void HideBanner();
    bool BannerState() const;
    /// Screen pixels from the lower-left corner.
    Engine::Rect BannerRect() const;

    void Log(const std::string& message) const;

    Engine::Event<bool> OnBannerStateChanged;

    // A production build clears both when the component is created.
    bool AdminDisableInterstitial = true;  ///< An interstitial that may be shown is `Finished` unseen.
    bool AdminGrantRewarded = true;        ///< Every rewarded ad is `Finished` unseen.

private:
    void OnCreated() override;

    void RestoreCooldown();
    /// Why no interstitial may be shown now; none if one may.
    std::optional<std::string> InterstitialRefusal() const;

    std::string _prefsTimerKey = "InterstitialTimer";
    float _interstitialCooldownSec = 120.0f;  ///< s
    float _interstitialInitialTimer = 60.0f;  ///< real s after the application's start
    bool _showLog = false;

    GameCore::PersistentTimer _interstitialCooldownTimer;
    Engine::Ref<AppLovinController> _appLovinController;
    Rule _checkCanShowInterstitial;
    Rule _checkCanShowBanner;
};

}  // namespace Template::Ads
