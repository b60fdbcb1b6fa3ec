#pragma once

#include "engine/scene/Component.h"

namespace Template::Tools {
class TweenAlongPath;
}

namespace GameCore {

/// Flies a camera round a path and logs frame rates.
///
/// Space or one finger pauses, R or two fingers restart the flight, and T or three fingers restart the running average.
class BenchmarkRunner : public Engine::Component {
public:
    static void Describe(Engine::Fields<BenchmarkRunner>& fields);

    /// Waits at the start of the path, paused, for Space or two fingers; then flies it and logs the average.
    Engine::Routine RunBenchmark();
    /// Logs frame rates every period until it is stopped.
    Engine::Routine CountFps();

    void Restart();
    void TogglePause() { SetPause(!_isPaused); }
    void SetPause(bool pause);

protected:
    void OnStarted() override;
    void OnFrame() override;

private:
    static Engine::Routine CountBenchmarkFps(std::shared_ptr<const bool> isOver);

    Engine::Ref<Template::Tools::TweenAlongPath> _cameraTween;
    float _printFpsPeriodSec = 3.0f;
    bool _isPaused = false;
    Engine::RoutineHandle _benchmark;
    Engine::RoutineHandle _countFps;
    Engine::RoutineHandle _benchmarkFps;
};

}  // namespace GameCore
