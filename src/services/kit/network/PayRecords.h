#pragma once

#include "services/kit/network/AuthRecords.h"

// The bodies and replies that concern payments. Fields are named as on the wire.
namespace CorvellKit::RestAPI {

enum class PayMarket { google, apple };
ENUM_NAMES(PayMarket, google, apple);

/// A purchase made in a store, for the backend's statistics.
struct PayData {
    Engine::JSONObject ToJson() const;

    OptionalText bill;  ///< the store's receipt
    OptionalText currency;
    OptionalText payload;
    double price = 0;
    OptionalText productId;
    OptionalText sig;  ///< the receipt's signature
    bool test = false;
    OptionalText advertisingId;  ///< filled by the facade, like the two versions
    OptionalText apsflyerId;
    OptionalText tenjinInstallId;
    OptionalText appVersion;
    OptionalText pluginVersion;
    OptionalText abGroup;
};

namespace Yoomoney {

/// Starts a payment: on the web with `userMail`, or from the provider's SDK with `paymentToken`.
struct GetPaymentUrlData {
    Engine::JSONObject ToJson() const;

    std::string market = "yoomoney";
    std::string productId;
    std::string userMail;
    std::string paymentToken;
    std::string appVersion;
    std::string pluginVersion;
    std::string advertisingId;
};

struct Product {
    explicit Product(const Engine::JSONObject& json) : name(json.GetString("name")), price(json.GetInt("price")) {}

    std::string name;  ///< the product id
    int price;         ///< roubles
};

struct GetProductsResponse : BaseUserResponse {
    explicit GetProductsResponse(const Engine::JSONObject& reply);

    std::vector<Product> products;
};

struct GetPaymentUrlResponse : BaseUserResponse {
    explicit GetPaymentUrlResponse(const Engine::JSONObject& reply)
        : BaseUserResponse(reply), paymentUrl(reply.GetString("paymentUrl")) {}

    std::string paymentUrl;
};

enum class PaymentStatus { NotFound, Pending, Processed, Cancelled };
ENUM_NAMES(PaymentStatus, NotFound, Pending, Processed, Cancelled);

struct PayResult {
    std::string originalPaymentId;
    bool success = false;
    std::string error;
};

struct CheckPaymentResponse : BaseUserResponse {
    explicit CheckPaymentResponse(const Engine::JSONObject& reply);

    /// An unknown name reads as `NotFound`.
    PaymentStatus Status() const { return Engine::ParseEnum<PaymentStatus>(status).value_or(PaymentStatus::NotFound); }

    std::string status;
    PayResult payResult;
};

}  // namespace Yoomoney
}  // namespace CorvellKit::RestAPI
