#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace MetricService {

/// Starts the crash reporter. Until it is ready, and in a scene without this component, the static calls do nothing.
class FirebaseController : public Engine::Component {
public:
    /// Adds a line to the trail that goes with a crash report.
    static void Log(const std::string& message);
    static void LogEvent(const std::string& eventName);

private:
    void OnCreated() override;
    void OnPaused(bool paused) override;

    Engine::Routine Start();
    Engine::Routine IdentifyUser();
};

}  // namespace MetricService

namespace GameCore {
using MetricService::FirebaseController;
}
