#pragma once

#include "engine/core/JSONObject.h"
#include "services/kit/core/CorvellKitConfig.h"
#include "support/ScriptedServer.h"
#include "support/World.h"

namespace Testing {

/// A backend on loopback that accepts everything, until a test scripts it otherwise.
class Backend : public ScriptedServer {
public:
    static constexpr int InstallId = 41;
    static constexpr int UserId = 7;
    static constexpr const char* Token = "s3cret-t0ken";
    static constexpr const char* Session = "session-1";

    /// A reply whose envelope has this status, beside the given members.
    static Reply Envelope(int status, Engine::JSONObject members = {});

    Backend();

    /// Points the running engine's kit at this backend, with the domain race and without monitoring.
    CorvellKit::CorvellKitConfig& Configure() const;

    /// The bodies that were posted to a path, oldest first.
    std::vector<Engine::JSONObject> Bodies(const std::string& path) const;
};

/// Places the kit and runs until its start-up has ended. False if it has not within 30 s.
[[nodiscard]] bool RunKitStartUp(World& world);

}  // namespace Testing
