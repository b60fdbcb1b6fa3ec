/*
 * Imitates an ad-mediation SDK with placeholder views, so that the game's ad flow can run on a
 * desktop. A call is recorded at once, while its outcome is raised as an event through AnswerFor
 * in the next frame, as callers of the real SDK expect. Interstitials and rewarded ads share one
 * class and differ by a flag; the banner has its own. The mediation object owns all three.
 */
#include "platform/ads/AdMediation.h"

#include "engine/content/Resources.h"
#include "engine/core/Text.h"
#include "engine/net/Network.h"
#include "engine/scene/SceneObject.h"
#include "platform/Deferred.h"
#include "platform/Recorder.h"
#include "platform/ads/PlaceholderAds.h"

using namespace Engine;

namespace Platform {
namespace {

void Record(std::string_view call, const JSONObject& details = {}) { Recorder("ads").Record(call, details); }

// Revenue is a known 0 here, which differs from UnknownRevenue, the -1 that AdInfo starts with.
AdInfo PlaceholderInfo(const std::string& adUnitId, std::string format, std::string placement = {}) {
    return {.AdUnitIdentifier = adUnitId,
            .AdFormat = std::move(format),
            .NetworkName = "Placeholder",
            .Placement = std::move(placement),
            .Revenue = 0,
            .RevenuePrecision = "exact"};
}

/// Runs `answer` in the next frame, unless the stand-in has been replaced by then.
void AnswerFor(Receiver* standIn, std::function<void()> answer) {
    AnswerNextFrame([alive = Ref<Receiver>(standIn), answer = std::move(answer)] {
        if (alive) answer();
    });
}

/// A copy of a template that stays on screen through scene loads; none if there is no such template.
template <class View>
Ref<View> MakeView(std::string_view templatePath) {
    const auto original = Resources::Load<View>(templatePath);
    if (!original) return nullptr;
    const auto view = Instantiate(original);
    view->GetObject()->SurviveSceneLoads();
    return view;
}

// Holds at most one loaded ad. Load fills the slot, and either a failed Show or the end of a shown
// ad empties it, so each ad needs a Load of its own.
class FullScreenStandIn : public IFullScreenAds, public Receiver {
public:
    explicit FullScreenStandIn(bool isRewarded) : _isRewarded(isRewarded) {}

    void Load(const std::string& adUnitId) override {
        Record("Load", {{"adUnitId", adUnitId}});
        AnswerFor(this, [this, adUnitId] {
            // The network is checked when the answer is due, not when Load is called. A failure
            // leaves an ad that was loaded earlier in place.
            if (!Network::IsReachable()) return OnAdLoadFailedEvent.Raise(adUnitId, "No network");
            // Set before the event is raised, so that a handler can call IsReady or Show straight
            // away.
            _loadedUnit = adUnitId;
            OnAdLoadedEvent.Raise(adUnitId, PlaceholderInfo(adUnitId, Format()));
        });
    }

    // An empty slot equals no id, not even an empty one. Loading a second unit replaces the first,
    // which is then no longer ready.
    bool IsReady(const std::string& adUnitId) const override { return _loadedUnit == adUnitId; }

    void Show(const std::string& adUnitId, const std::string& placement, const std::string& customData) override {
        Record("Show", {{"adUnitId", adUnitId}, {"placement", placement}, {"customData", customData}});
        // A unit that is not loaded and a missing template both end in the same display failure.
        const auto card = IsReady(adUnitId) ? MakeView<PlaceholderAdCard>("platform/ad-card") : nullptr;
        if (!card) {
            _loadedUnit.reset();
            return AnswerFor(this, [this, adUnitId] { OnAdDisplayFailedEvent.Raise(adUnitId, "No ad to show"); });
        }
        // Subscribed before Play, so that no closing is missed. The info is built now and carries
        // this call's placement to Finish.
        card->OnClosed.Subscribe(this, [this, info = PlaceholderInfo(adUnitId, Format(), placement)](bool isWatched) {
            AnswerFor(this, [this, info, isWatched] { Finish(info, isWatched); });
        });
        card->Play(_isRewarded, placement);
    }

private:
    std::string Format() const { return _isRewarded ? "REWARDED" : "INTER"; }

    // The order is a promise to the handlers: the ad stops being ready first, the reward precedes
    // the hidden event, and hidden comes last. A rewarded ad closed early raises revenue and
    // hidden but no reward; an interstitial never raises a reward.
    void Finish(const AdInfo& info, bool isWatched) {
        _loadedUnit.reset();
        OnAdRevenuePaidEvent.Raise(info.AdUnitIdentifier, info);
        if (_isRewarded && isWatched) OnAdReceivedRewardEvent.Raise(info.AdUnitIdentifier, info);
        OnAdHiddenEvent.Raise(info.AdUnitIdentifier, info);
    }

    bool _isRewarded;
    std::optional<std::string> _loadedUnit;
};

/// Its size, place and colours are those of its template, so what would change them is only recorded.
class BannerStandIn : public IBannerAds, public Receiver {
public:
    void SetWidth(const std::string&, float width) override { Record("SetBannerWidth", {{"width", width}}); }

    void Create(const std::string& adUnitId, Position) override {
        Record("CreateBanner", {{"adUnitId", adUnitId}});
        // One view serves every ad unit, so creating the banner again reuses it and only raises
        // the loaded event once more.
        if (!_view) _view = MakeView<PlaceholderAdBanner>("platform/ad-banner");
        AnswerFor(this, [this, adUnitId] {
            if (!_view) return OnAdLoadFailedEvent.Raise(adUnitId, "No banner to show");
            OnAdLoadedEvent.Raise(adUnitId, PlaceholderInfo(adUnitId, Format));
        });
    }

    void SetExtraParameter(const std::string&, const std::string& key, const std::string& value) override {
        Record("SetBannerExtraParameter", {{"key", key}, {"value", value}});
    }

    void SetBackgroundColor(const std::string&, Color color) override {
        Record("SetBannerBackgroundColor", {{"color", std::vector{color.r, color.g, color.b, color.a}}});
    }

    // Kept for the next Show, which records it and puts it into the ad info. A banner already on
    // screen keeps reporting nothing new.
    void SetPlacement(const std::string&, const std::string& placement) override { _placement = placement; }

    void UpdatePosition(const std::string&, Position) override { Record("UpdateBannerPosition"); }

    void Show(const std::string& adUnitId) override {
        Record("ShowBanner", {{"placement", _placement}});
        // A banner that is already shown earns no second revenue event; after Hide, the next Show
        // raises one again.
        if (!_view || _view->IsShown()) return;
        _view->SetShown(true);
        // The info is copied now, so a SetPlacement before the next frame does not alter this
        // impression.
        AnswerFor(this, [this, info = PlaceholderInfo(adUnitId, Format, _placement)] {
            OnAdRevenuePaidEvent.Raise(info.AdUnitIdentifier, info);
        });
    }

    void StartAutoRefresh(const std::string&) override { Record("StartBannerAutoRefresh"); }

    void Hide(const std::string&) override {
        Record("HideBanner");
        if (_view) _view->SetShown(false);
    }

    // Without a view, whether not yet created or lacking its template, the layout is an empty
    // rectangle.
    Rect GetLayout(const std::string&) const override { return _view ? _view->ScreenRect() : Rect(); }

private:
    static constexpr const char* Format = "BANNER";

    Ref<PlaceholderAdBanner> _view;
    std::string _placement;
};

class AdMediationStandIn : public IAdMediation, public Receiver {
public:
    void SetHasUserConsent(bool hasConsent) override { Record("SetHasUserConsent", {{"value", hasConsent}}); }
    void SetDoNotSell(bool doNotSell) override { Record("SetDoNotSell", {{"value", doNotSell}}); }
    // Only the fact of the call is recorded, as the key must stay out of the file.
    void SetSdkKey(const std::string&) override { Record("SetSdkKey"); }
    void SetUserId(const std::string& userId) override { Record("SetUserId", {{"id", userId}}); }
    void SetVerboseLogging(bool isVerbose) override { Record("SetVerboseLogging", {{"value", isVerbose}}); }

    void InitializeSdk() override {
        Record("InitializeSdk");
        AnswerFor(this, [this] {
            // Set before the event, so that handlers already see IsInitialized return true.
            _isInitialized = true;
            OnSdkInitializedEvent.Raise();
        });
    }

    bool IsInitialized() const override { return _isInitialized; }

    IFullScreenAds& Interstitial() override { return _interstitial; }
    IFullScreenAds& Rewarded() override { return _rewarded; }
    IBannerAds& Banner() override { return _banner; }

private:
    // Separate objects with separate slots: loading an interstitial leaves a loaded rewarded ad
    // untouched.
    FullScreenStandIn _interstitial{false};
    FullScreenStandIn _rewarded{true};
    BannerStandIn _banner;
    bool _isInitialized = false;
};

}  // namespace

// Leaves out NetworkPlacement and RevenuePrecision. A revenue of -1 in this text means that the
// amount is unknown.
std::string AdInfo::ToString() const {
    return Text::Format("[{0} {1} of {2}, placement \"{3}\", revenue {4}]", AdFormat, AdUnitIdentifier, NetworkName,
                        Placement, Revenue);
}

std::shared_ptr<IAdMediation> IAdMediation::MakeDefault() { return std::make_shared<AdMediationStandIn>(); }

}  // namespace Platform
