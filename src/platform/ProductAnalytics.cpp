/*
 * Stands in for the product-analytics SDK on the desktop by turning each report into one record of
 * a local file. Activation only sets a flag that IsActivated returns; the reports neither check it
 * nor depend on it. Service asks MakeDefault for this object when nothing else has been installed.
 */
#include "platform/ProductAnalytics.h"

#include "engine/core/Text.h"
#include "platform/Recorder.h"

using namespace Engine;

namespace Platform {
namespace {

class ProductAnalyticsStandIn : public IProductAnalytics {
public:
    // The API key is left out of the record, since a Recorder must never be given one. The flag is
    // set whether or not the record could be written.
    void Activate(const Config& config) override {
        _recorder.Record("Activate", {{"userProfileId", config.userProfileId},
                                      {"firstActivationAsUpdate", config.firstActivationAsUpdate},
                                      {"sessionTimeout", config.sessionTimeout},
                                      {"logs", config.logs}});
        _isActivated = true;
    }

    bool IsActivated() const override { return _isActivated; }

    // Text that does not parse is recorded as null parameters, so the event's name is kept even
    // then.
    void ReportEvent(const std::string& name, const std::string& json) override {
        _recorder.Record("ReportEvent", {{"name", name}, {"parameters", JSONValue::Parse(json).value_or(nullptr)}});
    }

    // The receipt and its signature are deliberately not passed on. The price stays in millionths:
    // 1.99 is recorded as 1990000.
    void ReportRevenue(const Revenue& revenue) override {
        _recorder.Record("ReportRevenue", {{"productId", revenue.productId},
                                           {"priceMicros", revenue.priceMicros},
                                           {"currency", revenue.currency},
                                           {"transactionId", revenue.transactionId}});
    }

    void ReportAdRevenue(const AdRevenue& revenue) override {
        _recorder.Record("ReportAdRevenue", {{"revenue", revenue.revenue},
                                             {"currency", revenue.currency},
                                             {"adType", Text::ToString(revenue.adType)},
                                             {"network", revenue.network},
                                             {"adUnitId", revenue.adUnitId},
                                             {"placementId", revenue.placementId},
                                             {"placementName", revenue.placementName},
                                             {"precision", revenue.precision}});
    }

    /// Every report is written as it comes.
    void SendEventsBuffer() override {}

    void SetUserProfileId(const std::string& id) override { _recorder.Record("SetUserProfileId", {{"id", id}}); }

    void ReportEmptyUserProfile() override { _recorder.Record("ReportEmptyUserProfile"); }

private:
    Recorder _recorder{"analytics"};
    bool _isActivated = false;
};

}  // namespace

std::shared_ptr<IProductAnalytics> IProductAnalytics::MakeDefault() {
    return std::make_shared<ProductAnalyticsStandIn>();
}

}  // namespace Platform
