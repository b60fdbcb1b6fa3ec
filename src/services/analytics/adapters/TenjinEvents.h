#pragma once

#include <string>

namespace Template::Purchasing {
class IProduct;
}

/// The game's events for the second attribution SDK. They are dropped until the kit has started it, and so for good
/// while the kit is off.
namespace GameCore::TenjinEvents {

void SendEvent(const std::string& message);
void SendRevenueEvent(const std::string& name, double dollars);
void SendRetention(int day);
void SendUpTime(int minutes);
void UpdateConversionRate(int value);

/// A store purchase: checked by the first attribution SDK, and counted by this one.
void SendPurchaseEvent(const Template::Purchasing::IProduct& product);
void CompletedAndroidPurchase(const std::string& productId, const std::string& currencyCode, int quantity,
                              double unitPrice, const std::string& receipt, const std::string& signature);
void CompletedIosPurchase(const std::string& productId, const std::string& currencyCode, int quantity, double unitPrice,
                          const std::string& transactionId, const std::string& receipt);

}  // namespace GameCore::TenjinEvents
