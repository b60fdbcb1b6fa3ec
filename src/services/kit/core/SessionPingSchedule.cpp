#include "services/kit/core/SessionPingSchedule.h"

namespace CorvellKit {
namespace {

constexpr float FirstStage = 120;  // s
constexpr float LaterStage = 60;   // s

int PingsIn(float stage, float period) {
    return period > 0 ? std::max(1, static_cast<int>(std::ceil(stage / period))) : 1;
}

}  // namespace

SessionPingSchedule::SessionPingSchedule(const SessionTrackingConfig& config)
    : _config(config),
      _requestPeriodSec(config.RequestPeriodSecInitial),
      _iterations(PingsIn(FirstStage, _requestPeriodSec)) {}

void SessionPingSchedule::Tick() {
    if (++_currentIteration < _iterations) return;

    const float longer = std::max(_requestPeriodSec + _config.RequestPeriodSecStep, _config.RequestPeriodSecInitial);
    _requestPeriodSec = std::min(longer, _config.RequestPeriodSec);
    if (_requestPeriodSec < _config.RequestPeriodSec) _iterations = PingsIn(LaterStage, _requestPeriodSec);
    _currentIteration = 0;
}

}  // namespace CorvellKit
