#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace GameCore {

/// The premium subscription, which halves deliveries, speeds up energy, raises its cap and adds to rewards.
class BaseSubscriptionController : public Engine::Component {
public:
    static constexpr std::string_view finishSubscriptionDateKey = "finishSubscriptionDate";

    /// The saved expiry lies ahead. It needs no controller, so it holds before the shop is up.
    static bool HasSubscriptionByTime();

    virtual bool HasActiveSubscription() const = 0;
    /// A date text; empty when there never was a subscription.
    virtual std::string GetExpireDate() const = 0;
    /// Takes note of a purchase.
    virtual void UpdateSubscriptionInfo(const std::string& productId) = 0;

    /// Starts or extends the subscription, and fills the energy to the cap that then applies.
    void OnPurchaseEnableSubscription(const std::string& productId);
    void RestoreEnergy();
};

/// A subscription kept by its expiry alone. A product's id names its period: "week", "month" or "year".
class SubscriptionController : public BaseSubscriptionController {
public:
    bool HasActiveSubscription() const override { return HasSubscriptionByTime(); }
    std::string GetExpireDate() const override;
    /// Extends from the expiry, or from now if that is later.
    void UpdateSubscriptionInfo(const std::string& productId) override;
};

}  // namespace GameCore
