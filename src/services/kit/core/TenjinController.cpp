#include "services/kit/core/TenjinController.h"

#include "engine/content/Fields.h"
#include "engine/core/Log.h"

using namespace Engine;
using Platform::ITenjinSdk;

namespace CorvellKit::Tenjin {
namespace {

struct Adapter {
    std::string SDK_KEY;
    bool hasInstance = false;
    bool isInited = false;
    OptionalText analyticsInstallationId;
};
Static<Adapter> adapter;

}  // namespace

REGISTER_TYPE(TenjinController, Component);

OptionalText TenjinDataStorage::AnalyticsInstallationId() { return adapter->analyticsInstallationId; }

void TenjinDataStorage::SetAnalyticsInstallationId(OptionalText id) {
    adapter->analyticsInstallationId = std::move(id);
}

bool TenjinController::IsStarted() { return adapter->isInited; }

ITenjinSdk& TenjinController::TenjinInstance() {
    if (adapter->SDK_KEY.empty()) throw std::logic_error("Tenjin SDK KEY not provided!");
    return std::exchange(adapter->hasInstance, true) ? ITenjinSdk::Current()
                                                     : ITenjinSdk::getInstance(adapter->SDK_KEY);
}

void TenjinController::GetAttributionInfo(std::function<void(const Attribution&)> callback) {
    if (!IsStarted()) {
        Log::Error("[CorvellKit][TenjinController] GetAttributionInfo: Not initialized!");
        return;
    }
    TenjinInstance().GetAttributionInfo([callback](Attribution attribution) {
        std::string& id = attribution["analytics_installation_id"];
        if (id.empty()) id = TenjinInstance().GetAnalyticsInstallationId();
        if (callback) callback(attribution);
    });
}

Routine TenjinController::Init(int installId, std::string sdkKey) {
    adapter->SDK_KEY = std::move(sdkKey);
    Log::Info("[CorvellKit][TenjinController] SetCustomerUserId: id = {0}", installId);

    ITenjinSdk& sdk = TenjinInstance();
    sdk.SetCustomerUserId(std::to_string(installId));
    sdk.SetAppStoreType(ITenjinSdk::AppStoreType::GooglePlay);
    sdk.Connect();
    sdk.SubscribeAppLovinImpressions();
    TenjinDataStorage::SetAnalyticsInstallationId(sdk.GetAnalyticsInstallationId());
    adapter->isInited = true;
    co_return;
}

void TenjinController::OnPaused(bool paused) {
    if (!paused && IsStarted()) TenjinConnect();
}

}  // namespace CorvellKit::Tenjin
