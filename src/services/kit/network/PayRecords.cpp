#include "services/kit/network/PayRecords.h"

using namespace Engine;

namespace CorvellKit::RestAPI {

JSONObject PayData::ToJson() const {
    return {{"bill", OrNull(bill)},
            {"currency", OrNull(currency)},
            {"payload", OrNull(payload)},
            {"price", price},
            {"productId", OrNull(productId)},
            {"sig", OrNull(sig)},
            {"test", test},
            {"advertisingId", OrNull(advertisingId)},
            {"apsflyerId", OrNull(apsflyerId)},
            {"tenjinInstallId", OrNull(tenjinInstallId)},
            {"appVersion", OrNull(appVersion)},
            {"pluginVersion", OrNull(pluginVersion)},
            {"abGroup", OrNull(abGroup)}};
}

namespace Yoomoney {

JSONObject GetPaymentUrlData::ToJson() const {
    return {{"market", market},
            {"productId", productId},
            {"userMail", userMail},
            {"paymentToken", paymentToken},
            {"appVersion", appVersion},
            {"pluginVersion", pluginVersion},
            {"advertisingId", advertisingId}};
}

GetProductsResponse::GetProductsResponse(const JSONObject& reply) : BaseUserResponse(reply) {
    for (const JSONValue& product : reply.GetArray("products")) products.emplace_back(product.AsObject());
}

CheckPaymentResponse::CheckPaymentResponse(const JSONObject& reply)
    : BaseUserResponse(reply), status(reply.GetString("status")) {
    const JSONObject result = reply.Get("payResult").AsObject();
    payResult = {result.GetString("originalPaymentId"), result.GetBool("success"), result.GetString("error")};
}

}  // namespace Yoomoney
}  // namespace CorvellKit::RestAPI
