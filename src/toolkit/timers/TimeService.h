#pragma once

#include <memory>

#include "toolkit/singletons/GameSingleton.h"
#include "toolkit/timers/NetworkTime.h"

namespace GameCore {

struct LoadingTimeEventData;

/// Turns the frames into events: one a frame and one a second, on the scaled and on the real clock.
class TimeService : public GameSingleton<TimeService> {
public:
    /// How the device's clock compares with network time.
    enum class ETimeState { None, BehindDate, UpToDate, AheadDate };

    /// Set while the window has no focus. The seconds then stop; the per-frame events go on.
    bool IsPaused() const { return _isPaused; }
    void SetIsPaused(bool paused) { _isPaused = paused; }

    /// Forgets the parts of a second counted so far.
    void ResetData();

    /// Starts comparing the device's clock with network time. `TimeState` changes when an answer comes.
    Engine::RoutineHandle ValidateDeviceTime(TimeServers servers = {});

    /// The measurement that a mission leaves for the lobby to report; none before the first.
    const std::shared_ptr<const LoadingTimeEventData>& GetLoadingTimeEventData() const { return _loadingTimeEventData; }
    void SetLoadingTimeEventData(std::shared_ptr<const LoadingTimeEventData> data) {
        _loadingTimeEventData = std::move(data);
    }

    Engine::Event<float> OnUpdateTimeTickedEvent;          ///< the frame's scaled length
    Engine::Event<float> OnUpdateTimeUnscaledTickedEvent;  ///< the frame's real length
    Engine::Event<> OnOneSyncedSecondTickedEvent;          ///< at most once a frame; a backlog is worked off later
    Engine::Event<> OnOneSyncedSecondUnscaledTickedEvent;

    ETimeState TimeState = ETimeState::None;

private:
    Engine::Routine CompareWithNetworkTime(TimeServers servers);

    void OnFrame() override;
    void OnFocusChanged(bool focused) override { _isPaused = !focused; }

    bool _isPaused = false;
    float _oneSecTimer = 0.0f;          ///< s
    float _oneSecUnscaledTimer = 0.0f;  ///< s
    std::shared_ptr<const LoadingTimeEventData> _loadingTimeEventData;
};

}  // namespace GameCore
