/*
 * Adds a product list, a payment address, checkout pages and payment checks to the replies of the
 * base backend. The constructor scripts a working default for each, and the setters replace them
 * one at a time. Each check answer is turned into a reply by ReplyFor, whether it is queued for a
 * number of requests or left standing. ConfigurePayments must run before the kit and the shop send
 * requests, since it gives them this server's address.
 */
#include "support/PayBackend.h"

#include <stdexcept>

#include "engine/net/Url.h"
#include "shop/purchasing/yoomoney/YoomoneyConfig.h"

using Engine::JSONObject;

namespace Testing {

namespace {

// Ends in a slash, because "success" is appended to it directly.
constexpr const char* CheckoutPath = "/checkout/payments/v2/";
constexpr const char* Page = "<html><body>Test provider's checkout</body></html>";

}  // namespace

std::vector<PayBackend::Product> PayBackend::Catalogue() {
    return {{"ironhowl.noads.item.yoo", 249},         {"ironhowl.cannonbuy.tutorial.off50.yoo", 149},
            {"ironhowl.starterpack.item01.yoo", 149}, {"ironhowl.starterpack.item02.yoo", 399},
            {"ironhowl.starterpack.item03.yoo", 749}, {"ironhowl.premium.week.yoo", 149},
            {"ironhowl.premium.month.yoo", 399},      {"ironhowl.premium.year.yoo", 2290},
            {"ironhowl.gold.item01.yoo", 89},         {"ironhowl.gold.item02.yoo", 149},
            {"ironhowl.gold.item03.yoo", 749},        {"ironhowl.gold.item04.yoo", 1490},
            {"ironhowl.gold.item05.yoo", 3790},       {"ironhowl.gold.item06.yoo", 7490}};
}

PayBackend::Check PayBackend::CheckNamed(const std::string& name) {
    // Keep this in step with the Check enumeration: a value without a row here cannot be named by
    // a test and ends in the throw below.
    static const std::vector<std::pair<std::string, Check>> names{
        {"Pending", Check::Pending},   {"Processed", Check::Processed}, {"Failed", Check::Failed},
        {"NotFound", Check::NotFound}, {"Cancelled", Check::Cancelled}, {"Unknown", Check::Unknown},
        {"Garbage", Check::Garbage},   {"Dropped", Check::Dropped},     {"Refused", Check::Refused},
        {"Silent", Check::Silent}};
    for (const auto& [text, check] : names) {
        if (text == name) return check;
    }
    throw std::invalid_argument("no payment check answer " + name);
}

PayBackend::PayBackend() {
    // The base is already constructed here, so Url() can be used for the checkout address.
    SetProducts(Catalogue());
    SetPaymentUrl(CheckoutUrl() + "?orderId=1");
    SetStandingCheck(Check::Pending);
    On(CheckoutPath, {Page});
    On(std::string(CheckoutPath) + "success", {Page});
}

void PayBackend::ConfigurePayments() const {
    Configure();
    const auto url = Engine::Url::Parse(Url());
    Template::Purchasing::Yoomoney::YoomoneyConfig::Get().checkoutHost = url->host + ":" + url->port;
}

void PayBackend::SetProducts(const std::vector<Product>& products) {
    Engine::JSONArray list;
    for (const Product& product : products)
        list.push_back(JSONObject{{"name", product.name}, {"price", product.price}});
    // Scripts the whole list anew, so products left out of the call are no longer offered.
    On("/pay/products", Envelope(0, {{"products", list}}));
}

void PayBackend::SetPaymentUrl(const std::string& url) { On(PaymentUrlPath, Envelope(0, {{"paymentUrl", url}})); }

std::string PayBackend::CheckoutUrl() const { return Url() + CheckoutPath; }

void PayBackend::ScriptChecks(Check answer, int times) { Once(ChecksPath, ReplyFor(answer), times); }

void PayBackend::SetStandingCheck(Check answer) { On(ChecksPath, ReplyFor(answer)); }

ScriptedServer::Reply PayBackend::ReplyFor(Check answer) {
    // Only a success carries PaymentId. By default the result says not successful, with an empty
    // id and no error.
    const auto status = [](const char* name, bool success = false, const char* error = "") {
        return Envelope(
            0, {{"status", name},
                {"payResult",
                 JSONObject{{"originalPaymentId", success ? PaymentId : ""}, {"success", success}, {"error", error}}}});
    };
    switch (answer) {
        case Check::Pending: return status("Pending");
        case Check::Processed: return status("Processed", true);
        // Shares the status name "Processed" with a paid order; only the success flag and the
        // error text tell them apart.
        case Check::Failed: return status("Processed", false, PaymentError);
        case Check::NotFound: return status("NotFound");
        case Check::Cancelled: return status("Cancelled");
        case Check::Unknown: return status("Refunding");
        case Check::Garbage: return {"<html>Bad gateway</html>"};
        // The body is a complete "Pending" reply and the HTTP status is 200, so the delivery alone
        // makes this case fail. The same holds for Silent.
        case Check::Dropped: return {status("Pending").body, 200, Delivery::Truncated};
        case Check::Refused: return {"", 500};
        case Check::Silent: return {status("Pending").body, 200, Delivery::Dripping};
    }
    // Every named Check has returned by now; this gives a result for a value outside the
    // enumeration.
    return status("Pending");
}

}  // namespace Testing
