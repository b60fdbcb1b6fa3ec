#include "toolkit/timers/TimeService.h"

#include "engine/content/Fields.h"
#include "engine/core/Time.h"

using namespace Engine;

namespace GameCore {
namespace {

void Tick(float delta, float& accumulated, const Event<float>& frameEvent, const Event<>& secondEvent) {
    frameEvent.Raise(delta);
    accumulated += delta;
    if (accumulated < 1.0f) return;
    accumulated -= 1.0f;
    secondEvent.Raise();
}

}  // namespace

REGISTER_TYPE(TimeService, GameSingleton<TimeService>);

void TimeService::ResetData() {
    _oneSecTimer = 0.0f;
    _oneSecUnscaledTimer = 0.0f;
}

void TimeService::OnFrame() {
    if (_isPaused) ResetData();
    Tick(Time::Delta(), _oneSecTimer, OnUpdateTimeTickedEvent, OnOneSyncedSecondTickedEvent);
    Tick(Time::UnscaledDelta(), _oneSecUnscaledTimer, OnUpdateTimeUnscaledTickedEvent,
         OnOneSyncedSecondUnscaledTickedEvent);
}

}  // namespace GameCore
