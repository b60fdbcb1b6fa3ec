#pragma once

#include <string>

#include "engine/core/Static.h"
#include "platform/AppsFlyerSdk.h"

namespace Template::Purchasing {
class IProduct;
}

/// The game's events for the first attribution SDK.
namespace GameCore::AppsFlyerEvents {

/// Nothing is sent while this is false, and the game leaves it so.
inline Engine::Static<bool> CanSendEvents;

/// The name is sent with the prefix "af_".
void SendCustomEvent(const std::string& eventName, const Platform::IAppsFlyerSdk::Parameters& parameters = {});
void SendRetention(int day);
void SendUpTime(int minutes);
/// A rouble payment is reported as "af_purchase_yoomoney" with the provider's transaction id; a store one is validated.
void SendPurchaseEvent(const Template::Purchasing::IProduct& product, const std::string& transactionId = "");

/// Has the SDK check and count a store purchase, whatever `CanSendEvents` says. Other products are ignored.
void ValidatePurchase(const Template::Purchasing::IProduct& product);

}  // namespace GameCore::AppsFlyerEvents
