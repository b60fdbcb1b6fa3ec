#pragma once

#include "engine/scene/Component.h"
#include "platform/TenjinSdk.h"
#include "services/kit/core/OptionalText.h"

namespace CorvellKit::Tenjin {

/// What the second attribution SDK has reported in this run.
namespace TenjinDataStorage {
/// Absent until the adapter has started.
OptionalText AnalyticsInstallationId();
void SetAnalyticsInstallationId(OptionalText id);
}  // namespace TenjinDataStorage

/// Starts the second attribution SDK and holds it for the game's reports.
class TenjinController : public Engine::Component {
public:
    using Attribution = Platform::ITenjinSdk::Attribution;

    /// It never starts while the kit is off, the SDK disabled or the install unregistered.
    static bool IsStarted();

    /// Throws `std::logic_error` unless `IsStarted`.
    static Platform::ITenjinSdk& TenjinInstance();

    /// The answer always holds "analytics_installation_id". Before the start it logs an error and never answers.
    static void GetAttributionInfo(std::function<void(const Attribution&)> callback);

    /// Ends within the frame.
    Engine::Routine Init(int installId, std::string sdkKey);

    void TenjinConnect() { TenjinInstance().Connect(); }

private:
    void OnPaused(bool paused) override;
};

}  // namespace CorvellKit::Tenjin
