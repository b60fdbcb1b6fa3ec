/*
 * Stands in for the attribution SDK on the desktop: calls that would send something become
 * records, and questions are answered from local values. Callers come in through getInstance,
 * which hands the key to whichever implementation is current and returns that same object.
 */
#include "platform/TenjinSdk.h"

#include "platform/Device.h"
#include "platform/Recorder.h"

namespace Platform {
namespace {

class TenjinStandIn : public ITenjinSdk {
public:
    void SetCustomerUserId(const std::string& id) override { _recorder.Record("SetCustomerUserId", {{"id", id}}); }

    void SetAppStoreType(AppStoreType type) override {
        // Recorded as the enum's number, so GooglePlay appears as 1.
        _recorder.Record("SetAppStoreType", {{"type", static_cast<int>(type)}});
    }

    void Connect() override { _recorder.Record("Connect"); }

    void SubscribeAppLovinImpressions() override { _recorder.Record("SubscribeAppLovinImpressions"); }

    std::string GetAnalyticsInstallationId() override { return "desktop-" + Device::UniqueIdentifier(); }

    // The answer comes inside this call, before it returns, so whatever the callback uses must be
    // ready beforehand.
    void GetAttributionInfo(std::function<void(Attribution)> onAnswer) override {
        onAnswer({{"ad_network", "organic"}});
    }

    void SendEvent(const std::string& name) override { _recorder.Record("SendEvent", {{"name", name}}); }

    void SendEvent(const std::string& name, const std::string& value) override {
        _recorder.Record("SendEvent", {{"name", name}, {"value", value}});
    }

    void UpdateConversionValue(int value) override { _recorder.Record("UpdateConversionValue", {{"value", value}}); }

    // Receipt and signature are withheld from the record; the transaction id is enough to
    // recognise the purchase.
    void Transaction(const Purchase& purchase) override {
        _recorder.Record("Transaction", {{"productId", purchase.productId},
                                         {"currency", purchase.currencyCode},
                                         {"quantity", purchase.quantity},
                                         {"unitPrice", purchase.unitPrice},
                                         {"transactionId", purchase.transactionId}});
    }

private:
    // Notes that a key was given, but never the key itself.
    void UseKey(const std::string&) override { _recorder.Record("getInstance"); }

    Recorder _recorder{"tenjin"};
};

}  // namespace

std::shared_ptr<ITenjinSdk> ITenjinSdk::MakeDefault() { return std::make_shared<TenjinStandIn>(); }

ITenjinSdk& ITenjinSdk::getInstance(const std::string& sdkKey) {
    Current().UseKey(sdkKey);
    return Current();
}

}  // namespace Platform
