#pragma once

#include "services/kit/core/CorvellKitConfig.h"

namespace CorvellKit {

/// The slowing cadence of the session pings: the first period holds for two minutes, each longer one for a minute, and
/// the longest for good.
class SessionPingSchedule {
public:
    explicit SessionPingSchedule(const SessionTrackingConfig& config);

    /// s until the next ping.
    float Period() const { return _requestPeriodSec; }

    /// Counts a ping that is about to be sent.
    void Tick();

private:
    SessionTrackingConfig _config;
    float _requestPeriodSec;
    int _iterations;  ///< pings at this period
    int _currentIteration = -1;
};

}  // namespace CorvellKit
