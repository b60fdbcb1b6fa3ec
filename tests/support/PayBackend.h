#pragma once

#include <string>
#include <vector>

#include "support/Backend.h"

namespace Testing {

/// The backend's payment requests under "/pay" and the payment provider's checkout pages, on loopback, beside all that
/// `Backend` accepts. Products are priced in whole roubles; the payment check answers as scripted, and "Pending" when
/// nothing is scripted.
class PayBackend : public Backend {
public:
    /// How a payment check is answered.
    enum class Check {
        Pending,
        Processed,  ///< paid
        Failed,     ///< processed, not paid
        NotFound,
        Cancelled,
        Unknown,  ///< a status that is none of the four
        Garbage,  ///< not JSON
        Dropped,  ///< the connection ends before the reply
        Refused,  ///< HTTP 500
        Silent,   ///< the reply never ends
    };
    struct Product {
        std::string name;
        int price;  ///< roubles
    };

    static constexpr const char* ChecksPath = "/pay/check_payment";
    static constexpr const char* PaymentUrlPath = "/pay/paymentUrl";
    static constexpr const char* PaymentId = "yoo-payment-1";
    static constexpr const char* PaymentError = "Card declined";

    /// The rouble product of each real-money item of the shop.
    static std::vector<Product> Catalogue();
    /// Parses "Pending", "Processed", ...; throws for another name.
    static Check CheckNamed(const std::string& name);

    PayBackend();

    /// Points the kit and the provider's checkout host at this server.
    void ConfigurePayments() const;
    void SetProducts(const std::vector<Product>& products);
    /// What the payment-address request answers as `paymentUrl`.
    void SetPaymentUrl(const std::string& url);
    /// The provider's checkout page of this server.
    std::string CheckoutUrl() const;
    /// The next `times` checks, after those scripted before.
    void ScriptChecks(Check answer, int times = 1);
    /// Once the scripted ones are used up.
    void SetStandingCheck(Check answer);
    int CheckCount() const { return static_cast<int>(Requests(ChecksPath).size()); }

private:
    static Reply ReplyFor(Check answer);
};

}  // namespace Testing
