#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/Geometry.h"
#include "platform/Service.h"

namespace Platform {

/// What the mediation SDK knows of one ad.
struct AdInfo {
    static constexpr double UnknownRevenue = -1;

    std::string ToString() const;

    std::string AdUnitIdentifier;
    std::string AdFormat;
    std::string NetworkName;
    std::string NetworkPlacement;
    std::string Placement;
    double Revenue = UnknownRevenue;  ///< US dollars
    std::string RevenuePrecision;
};

/// The callbacks of one kind of ad. The first argument is the ad unit's id; a failure's second is its description.
struct AdCallbacks {
    using InfoEvent = Engine::Event<const std::string&, const AdInfo&>;
    using ErrorEvent = Engine::Event<const std::string&, const std::string&>;

    InfoEvent OnAdLoadedEvent;
    ErrorEvent OnAdLoadFailedEvent;
    ErrorEvent OnAdDisplayFailedEvent;
    InfoEvent OnAdRevenuePaidEvent;
    InfoEvent OnAdReceivedRewardEvent;  ///< before `OnAdHiddenEvent`
    InfoEvent OnAdHiddenEvent;          ///< the ad is no longer ready by then
};

/// Interstitials or rewarded ads: one is loaded, and then shown once.
class IFullScreenAds : public AdCallbacks {
public:
    virtual ~IFullScreenAds() = default;

    virtual void Load(const std::string& adUnitId) = 0;
    virtual bool IsReady(const std::string& adUnitId) const = 0;
    virtual void Show(const std::string& adUnitId, const std::string& placement, const std::string& customData) = 0;
};

/// A strip at the edge of the screen. Once created, it loads and refreshes by itself.
class IBannerAds : public AdCallbacks {
public:
    enum class Position { BottomCenter };

    virtual ~IBannerAds() = default;

    /// In the system's density-independent pixels.
    virtual void SetWidth(const std::string& adUnitId, float width) = 0;
    virtual void Create(const std::string& adUnitId, Position position) = 0;
    virtual void SetExtraParameter(const std::string& adUnitId, const std::string& key, const std::string& value) = 0;
    virtual void SetBackgroundColor(const std::string& adUnitId, Engine::Color color) = 0;
    virtual void SetPlacement(const std::string& adUnitId, const std::string& placement) = 0;
    virtual void UpdatePosition(const std::string& adUnitId, Position position) = 0;

    virtual void Show(const std::string& adUnitId) = 0;
    virtual void StartAutoRefresh(const std::string& adUnitId) = 0;
    virtual void Hide(const std::string& adUnitId) = 0;

    /// Screen pixels from the lower-left corner; empty before it is created.
    virtual Engine::Rect GetLayout(const std::string& adUnitId) const = 0;
};

/// The ad-mediation SDK. Its callbacks come on the main thread, in a later frame than the call that caused them.
///
/// The desktop stand-in shows placeholders that earn nothing, and records its calls in "ads". Like a real network, it
/// loads no full-screen ad while the device is offline.
class IAdMediation : public Service<IAdMediation> {
public:
    static std::shared_ptr<IAdMediation> MakeDefault();

    /// These four come before `InitializeSdk`.
    virtual void SetHasUserConsent(bool hasConsent) = 0;
    virtual void SetDoNotSell(bool doNotSell) = 0;
    virtual void SetSdkKey(const std::string& sdkKey) = 0;
    virtual void SetUserId(const std::string& userId) = 0;

    virtual void InitializeSdk() = 0;
    virtual bool IsInitialized() const = 0;
    virtual void SetVerboseLogging(bool isVerbose) = 0;

    virtual IFullScreenAds& Interstitial() = 0;
    virtual IFullScreenAds& Rewarded() = 0;
    virtual IBannerAds& Banner() = 0;

    Engine::Event<> OnSdkInitializedEvent;
};

}  // namespace Platform
