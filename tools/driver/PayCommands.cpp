#include <memory>

#include "driver/Session.h"
#include "engine/core/Static.h"
#include "support/PayBackend.h"

// A payment backend and the payment provider's test checkout on loopback, for the rouble back-end.

namespace Driver {
namespace {

using Testing::PayBackend;

Engine::Static<std::unique_ptr<PayBackend>> backend;

PayBackend& TheBackend() {
    if (!*backend) throw Failure("no payment backend: start one with pay-backend");
    return **backend;
}

/// Starts the backend in this process and points the kit and the checkout at it; a restart starts a fresh one.
void StartBackend(const Arguments&) {
    if (!*backend) *backend = std::make_unique<PayBackend>();
    (*backend)->ConfigurePayments();
    Session::Current().KeepLineOverRestarts();
}

/// "ANSWER [COUNT]" scripts the next checks; "ANSWER always" answers every later check so.
void ScriptChecks(const Arguments& args) {
    const PayBackend::Check answer = [&] {
        try {
            return PayBackend::CheckNamed(args.Text(0));
        } catch (const std::invalid_argument& error) {
            throw Failure(error.what());
        }
    }();
    if (args.Count() > 1 && args.Text(1) == "always") return TheBackend().SetStandingCheck(answer);
    TheBackend().ScriptChecks(answer, args.WholeNumber(1, 1));
}

/// The payment address that the backend hands out; "checkout" is its own test checkout again.
void SetPaymentUrl(const Arguments& args) {
    const std::string& url = args.Text(0);
    TheBackend().SetPaymentUrl(url == "checkout" ? TheBackend().CheckoutUrl() + "?orderId=1" : url);
}

void ExpectChecks(const Arguments& args) {
    const int expected = args.WholeNumber(0);
    const int asked = TheBackend().CheckCount();
    fmt::print("payment checks: {}\n", asked);
    if (asked != expected) throw Failure(fmt::format("{} payment checks were asked, not {}", asked, expected));
}

/// The receipt address of the last payment-address request.
void ExpectMail(const Arguments& args) {
    const auto bodies = TheBackend().Bodies(PayBackend::PaymentUrlPath);
    if (bodies.empty()) throw Failure("no payment address was asked for");
    const std::string mail = bodies.back().GetString("userMail");
    if (mail != args.Text(0)) throw Failure("the receipt address sent was \"" + mail + "\"");
}

}  // namespace

DRIVER_COMMAND("pay-backend", "", StartBackend);
DRIVER_COMMAND("pay-check",
               "Pending|Processed|Failed|NotFound|Cancelled|Unknown|Garbage|Dropped|Refused|Silent [COUNT|always]",
               ScriptChecks);
DRIVER_COMMAND("pay-url", "URL|checkout", SetPaymentUrl);
DRIVER_COMMAND("expect-pay-checks", "N", ExpectChecks);
DRIVER_COMMAND("expect-pay-mail", "\"TEXT\"", ExpectMail);

}  // namespace Driver
