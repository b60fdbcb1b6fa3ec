#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Event.h"
#include "toolkit/json/Serializable.h"

namespace Template::Timers {

class ITimerReadonly {
public:
    virtual ~ITimerReadonly() = default;
    virtual float TimeLeftSec() const = 0;
};

using ITimer = ITimerReadonly;

}  // namespace Template::Timers

namespace GameCore {

/// What a `PersistentTimer` keeps across restarts.
struct PersistentTimerData : Template::Tools::Json::ISerializable {
    /// Whole seconds since 1970.
    static double UTCTimeNowSinceEpoch();

    Engine::JSONObject ToJson() const override;
    void FromJson(const Engine::JSONObject& json) override;

    int64_t StartTimeSecUTC = 0;     ///< s since 1970; 0 if never started
    float TargetDurationSec = 0.0f;  ///< s
};

/// A countdown that survives restarts as JSON, which its owner stores. The time away is taken from the wall clock on
/// resuming; while the game runs it counts on the scaled clock.
class PersistentTimer : public Template::Timers::ITimer, public Template::Tools::Json::ISerializable {
public:
    explicit PersistentTimer(std::string timerKey = {}) : _timerKey(std::move(timerKey)) {}

    const std::string& TimerKey() const { return _timerKey; }
    int64_t StartTime() const { return _timerData.StartTimeSecUTC; }
    float FinishTimeGameClock() const { return _finishTimeGameClock; }
    float TimeLeftSec() const override;
    bool IsInitialized() const { return StartTime() != 0; }
    bool IsRunning() const { return IsInitialized() && TimeLeftSec() > 0.0f; }
    bool IsFinished() const { return IsInitialized() && !IsRunning(); }

    void StartNew(float durationSec);
    /// Resumes a saved countdown.
    void StartNew(const PersistentTimerData& timerData);
    void Reset();
    /// Raises `FinishedEvent` if it is due. Only starting does so unasked.
    void CheckAndTriggerFinished();

    Engine::JSONObject ToJson() const override { return _timerData.ToJson(); }
    void FromJson(const Engine::JSONObject& json) override;
    std::string ToString() const;

    Engine::Event<Template::Timers::ITimer&> StartedEvent;
    Engine::Event<Template::Timers::ITimer&> ResetEvent;
    Engine::Event<Template::Timers::ITimer&> FinishedEvent;  ///< once a start
    Engine::Event<Template::Timers::ITimer&> TimerEvent;     ///< after each of the others

private:
    void Begin(const PersistentTimerData& timerData, float finishTime);
    void Announce(const Engine::Event<Template::Timers::ITimer&>& event);

    PersistentTimerData _timerData;
    std::string _timerKey;
    float _finishTimeGameClock = 0.0f;  ///< s
    bool _isFinishNotified = false;
};

}  // namespace GameCore
