/*
 * Decides whether an ad may be shown, hands the request to the AppLovin controller, and keeps the
 * interstitial cooldown and count in preferences. `Initialize` supplies the controller and the
 * rules and restores a saved cooldown; before it, the one request that succeeds is a rewarded ad
 * granted by the admin flag. An interstitial must pass `InterstitialRefusal`. A finished one
 * starts the cooldown and raises the count, while a watched rewarded ad starts the same cooldown
 * and so delays the next interstitial.
 */
#include "services/analytics/ads/AdsManager.h"

#include "engine/content/Fields.h"
#include "engine/core/JSONObject.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/core/Time.h"
#include "engine/storage/Preferences.h"
#include "game/profile/SavedRecord.h"
#include "services/analytics/ads/AppLovinController.h"
#include "services/kit/core/CorvellKitConfig.h"

using namespace Engine;
using Template::Tools::Task;

namespace Template::Ads {
namespace {

constexpr std::string_view InterstitialCountKey = "InterstitialCount";
constexpr int InterstitialsInARound = 6;
constexpr const char* NotInitialized = "AdsManager is not initialized.";

// Calling an empty `std::function` throws, so a missing rule is tested first and counts as a
// refusal.
bool Allows(const AdsManager::Rule& rule) { return rule && rule(); }

}  // namespace

REGISTER_TYPE(AdsManager, Component);

void AdsManager::Describe(Fields<AdsManager>& fields) {
    fields.Add("prefsTimerKey", &AdsManager::_prefsTimerKey)
        .Add("interstitialCooldownSec", &AdsManager::_interstitialCooldownSec)
        .Add("interstitialInitialTimer", &AdsManager::_interstitialInitialTimer)
        .Add("AdminDisableInterstitial", &AdsManager::AdminDisableInterstitial)
        .Add("AdminGrantRewarded", &AdsManager::AdminGrantRewarded)
        .Add("showLog", &AdsManager::_showLog);
}

void AdsManager::OnCreated() {
    // Not left to `Initialize`, which never comes for a player whom the backend does not authorise.
    if (CorvellKit::CorvellKitConfig::Get().Server.IsProduction()) {
        AdminDisableInterstitial = false;
        AdminGrantRewarded = false;
    }
}

void AdsManager::Initialize(Ref<AppLovinController> appLovinController, Rule checkCanShowInterstitial,
                            Rule checkCanShowBanner) {
    _appLovinController = std::move(appLovinController);
    _checkCanShowInterstitial = std::move(checkCanShowInterstitial);
    _checkCanShowBanner = std::move(checkCanShowBanner);
    // Uses the member because the parameter has been moved from. The controller must not be null,
    // as it is called at once.
    _appLovinController->SetBannerPlacement(BannerPlacement);
    RestoreCooldown();
}

// Text that is not a JSON object and a `JSONError` from the timer end in the same handler: the key
// is reported as unreadable, and setup goes on without a cooldown.
void AdsManager::RestoreCooldown() try {
    if (!Preferences::HasKey(_prefsTimerKey)) return;

    const auto saved = JSONObject::Parse(Preferences::GetString(_prefsTimerKey));
    if (!saved) throw JSONError("it is not a JSON object");
    _interstitialCooldownTimer.FromJson(*saved);
    if (_interstitialCooldownTimer.IsRunning()) {
        Log(Text::Format("Interstitial cooldown loaded as {0} sec.", _interstitialCooldownTimer.TimeLeftSec()));
    }
} catch (const JSONError& error) {
    Preferences::ReportUnreadable(_prefsTimerKey, fmt::format("a cooldown ({})", error.what()), "no cooldown");
}

// The first obstacle found is the one reported. With the default of 60, a request 45 s after the
// start is refused. The display rule is asked last, so it does not run while one of the waits is
// still on.
std::optional<std::string> AdsManager::InterstitialRefusal() const {
    const std::string tryingBut = "Trying to show interstitial but ";
    if (!_appLovinController) return NotInitialized;
    if (Time::UnscaledNow() < _interstitialInitialTimer) return "Interstitial initial time waiting is not passed yet";
    if (_interstitialCooldownTimer.IsRunning()) {
        return tryingBut +
               Text::Format("cooldown is in progress ({0} sec left).", _interstitialCooldownTimer.TimeLeftSec());
    }
    if (!Allows(_checkCanShowInterstitial)) return tryingBut + "display conditions are not met.";
    return std::nullopt;
}

// `placement` is taken by value because the coroutine may resume after the caller's string is
// gone.
Task<AdsResult> AdsManager::TryShowInterstitial(bool preloadNextAd, std::string placement) {
    if (const auto refusal = InterstitialRefusal()) {
        Log(*refusal);
        co_return AdsResult::Failed;
    }
    // Comes after the refusals, so the waits and the rule hold in this mode too. It starts no
    // cooldown and adds nothing to the count.
    if (AdminDisableInterstitial) {
        Log("Interstitial disabled via Admin option.");
        co_return AdsResult::Finished;
    }

    Log("Interstitial display allowed, trying to show interstitial...");
    const AdsResult result = co_await _appLovinController->InterstitialShowPreloaded(preloadNextAd, placement);
    Log(Text::Format("Interstitial display result {0}.", result));
    // Another result leaves timer and count alone, so a failed attempt does not hold back the next
    // one.
    if (result == AdsResult::Finished) {
        Log(Text::Format("Starting interstitial cooldown {0}.", _interstitialCooldownSec));
        SetInterstitialCooldown();
        SetInterstitialCount(InterstitialCount() + 1);
    }
    co_return result;
}

Task<AdsResult> AdsManager::TryShowRewarded(bool preloadNextAd, std::string placement) {
    // Checked before the controller, so the grant works even before `Initialize`. No cooldown is
    // started here; `CountInPlaceOfInterstitial` can still start one.
    if (AdminGrantRewarded) {
        Log("RewardedAd auto granted via Admin option.");
        // As for a watched ad, below.
        Preferences::CommitThisFrame();
        co_return AdsResult::Finished;
    }
    if (!_appLovinController) {
        Log(NotInitialized);
        co_return AdsResult::Failed;
    }

    const AdsResult result = co_await _appLovinController->RewardedShowPreloaded(preloadNextAd, placement);
    if (result == AdsResult::Finished) {
        SetInterstitialCooldown();
        // The player has paid with the ad: what the caller grants for it in this frame reaches the disk at its end,
        // and is not lost to a kill before the next periodic commit.
        Preferences::CommitThisFrame();
    }
    co_return result;
}

// Looks at the two waits only. An interstitial can still be refused by the rule or for want of a
// controller.
bool AdsManager::CanShowInterstitialByTime() const {
    return Time::UnscaledNow() > _interstitialInitialTimer && !_interstitialCooldownTimer.IsRunning();
}

// Replaces a cooldown that is running and saves the new one at once, so that `RestoreCooldown`
// finds it. With the default settings no argument gives 120 s and 30 gives 30 s; an explicit 0 is
// used as 0, not replaced by the default.
void AdsManager::SetInterstitialCooldown(std::optional<float> timeSec) {
    _interstitialCooldownTimer.StartNew(timeSec.value_or(_interstitialCooldownSec));
    Preferences::SetString(_prefsTimerKey, _interstitialCooldownTimer.ToJson().ToString());
}

void AdsManager::CancelInterstitialCooldown() {
    _interstitialCooldownTimer.Reset();
    // Without this the old cooldown would be restored at the next start.
    Preferences::DeleteKey(_prefsTimerKey);
}

int AdsManager::InterstitialCount() { return GameCore::SavedRecord::ReadCount(InterstitialCountKey); }

void AdsManager::SetInterstitialCount(int count) {
    // Callers pass the old count plus one: 6 is stored as it is, 7 wraps to 1, and a negative
    // number becomes 0.
    Preferences::SetInt(InterstitialCountKey, count > InterstitialsInARound ? 1 : std::max(count, 0));
}

void AdsManager::CountInPlaceOfInterstitial(AdsResult result) {
    if (result != AdsResult::Finished) return;
    // For a watched ad this restarts the cooldown that `TryShowRewarded` began; for a granted one
    // it is the first start.
    SetInterstitialCooldown();
    if (!AdminGrantRewarded) SetInterstitialCount(InterstitialCount() + 1);
}

// Each refusal just logs and returns, with no later retry and no event. Listeners hear `true` only
// after the controller has been told to show the banner.
void AdsManager::TryShowBanner() {
    if (!_appLovinController) return Log("TryShowBanner: AdsManager is not initialized.");
    if (!Allows(_checkCanShowBanner)) return Log("TryShowBanner: ads is switched off");
    if (!_appLovinController->IsBannerLoaded()) return Log("TryShowBanner: banner is not loaded.");

    _appLovinController->ShowBannerAndStartAutoRefresh();
    OnBannerStateChanged.Raise(true);
}

// Asks no rule, so a banner can be hidden after ads are switched off. `false` is raised whether or
// not one was showing.
void AdsManager::HideBanner() {
    if (!_appLovinController) return Log(NotInitialized);

    _appLovinController->HideBanner();
    OnBannerStateChanged.Raise(false);
}

// Before `Initialize` this reads as no banner, and `BannerRect` gives a default rectangle, so
// callers need no check of their own.
bool AdsManager::BannerState() const { return _appLovinController && _appLovinController->State(); }

Rect AdsManager::BannerRect() const { return _appLovinController ? _appLovinController->GetBannerRect() : Rect(); }

void AdsManager::Log(const std::string& message) const {
    if (_showLog) Log::Info("<color=cyan>[AdsManager]</color> " + message);
}

}  // namespace Template::Ads
