#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace Template::Purchasing {
class IProduct;
class IPurchasing;
}  // namespace Template::Purchasing

namespace Vuroza::Shop {
class ShopItemData_Premium;
}

namespace GameCore {

/// The premium subscription, which halves deliveries, speeds up energy, raises its cap and adds to rewards.
class BaseSubscriptionController : public Engine::Component {
public:
    static constexpr std::string_view finishSubscriptionDateKey = "finishSubscriptionDate";

    /// The saved expiry lies ahead. It needs no controller, so it holds before the shop is up.
    static bool HasSubscriptionByTime();
    /// The saved expiry; none when there never was a subscription.
    static std::optional<Engine::DateTime> ExpiryByTime();
    /// Raised when a purchase or a restore has moved the expiry.
    static Engine::Event<>& OnExpiryChanged();

    virtual bool HasActiveSubscription() const = 0;
    /// A date text; empty when there never was a subscription.
    virtual std::string GetExpireDate() const = 0;
    /// Takes note of a purchase.
    virtual void UpdateSubscriptionInfo(const std::string& productId) = 0;

    /// Starts or extends the subscription, and fills the energy to the cap that then applies.
    void OnPurchaseEnableSubscription(const std::string& productId);
    void RestoreEnergy();

    /// The back-end in use, and the catalogue's premium records, which the shop hands over when it is built.
    void Initialize(Engine::Ref<Template::Purchasing::IPurchasing> purchasing);
    void AddItem(std::shared_ptr<const Vuroza::Shop::ShopItemData_Premium> item);
    /// None when the back-end does not know it.
    std::shared_ptr<const Template::Purchasing::IProduct> GetProductById(const std::string& productId) const;
    /// The key of the first premium record whose key holds the prefix: "week", "month" or "year"; empty for none.
    std::string GetShopItemKeyByPrefix(const std::string& prefix) const;
    std::shared_ptr<const Vuroza::Shop::ShopItemData_Premium> GetShopItemData(const std::string& productId) const;
    /// Buys the shop's premium item of that key, without the reward screen.
    Engine::Routine BuySubscription(std::string productId);

private:
    Engine::Ref<Template::Purchasing::IPurchasing> purchasing;
    std::vector<std::shared_ptr<const Vuroza::Shop::ShopItemData_Premium>> subscriptionsList;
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
