/*
 * Stands in for the attribution SDK by recording calls and answering them on the spot. initSDK
 * stores the listener and builds the installation id; startSDK then uses that listener, so a start
 * without a listener raises the status event but delivers no conversion data.
 */
#include "platform/AppsFlyerSdk.h"

#include "platform/Device.h"
#include "platform/Recorder.h"

using namespace Engine;

namespace Platform {
namespace {

// Lets a record hold a whole parameter map as one nested object under a single key.
JSONObject ToJson(const IAppsFlyerSdk::Parameters& parameters) {
    JSONObject json;
    for (const auto& [name, value] : parameters) json.Add(name, value);
    return json;
}

class AppsFlyerStandIn : public IAppsFlyerSdk {
public:
    void setHost(const std::string& hostPrefix, const std::string& hostName) override {
        _recorder.Record("setHost", {{"prefix", hostPrefix}, {"host", hostName}});
    }

    void initSDK(const std::string&, const std::string& appId, Ref<IConversionListener> listener) override {
        _recorder.Record("initSDK", {{"appId", appId}});
        _listener = listener;
        // On a machine without an identifier this is just "desktop-", which is still not empty and
        // so still differs from the state before initSDK.
        _id = "desktop-" + Device::UniqueIdentifier();
    }

    void startSDK() override {
        constexpr int ok = 200;
        _recorder.Record("startSDK");
        // The status goes out before the conversion data, so a subscriber to the event hears of
        // the start ahead of the listener.
        OnRequestResponse.Raise(ok);
        if (_listener) _listener->onConversionDataSuccess(R"({"af_status":"Organic"})");
    }

    void setCustomerUserId(const std::string& id) override { _recorder.Record("setCustomerUserId", {{"id", id}}); }

    void setIsDebug(bool isDebug) override { _recorder.Record("setIsDebug", {{"value", isDebug}}); }

    void enableTCFDataCollection(bool isEnabled) override {
        _recorder.Record("enableTCFDataCollection", {{"value", isEnabled}});
    }

    std::string getAppsFlyerId() override { return _id; }

    void sendEvent(const std::string& name, const Parameters& parameters) override {
        _recorder.Record("sendEvent", {{"name", name}, {"parameters", ToJson(parameters)}});
    }

    // Only the price, the currency and the additional parameters are recorded; the key, the
    // signature and the purchase data are left out.
    void validateAndSendInAppPurchase(const Purchase& purchase) override {
        _recorder.Record("validateAndSendInAppPurchase", {{"price", purchase.price},
                                                          {"currency", purchase.currency},
                                                          {"parameters", ToJson(purchase.additionalParameters)}});
    }

private:
    Recorder _recorder{"appsflyer"};
    Ref<IConversionListener> _listener;
    std::string _id;
};

}  // namespace

std::shared_ptr<IAppsFlyerSdk> IAppsFlyerSdk::MakeDefault() { return std::make_shared<AppsFlyerStandIn>(); }

}  // namespace Platform
