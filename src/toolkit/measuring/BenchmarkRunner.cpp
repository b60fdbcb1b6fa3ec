/*
 * Two routines start with the component: one logs running frame rates, the other waits, flies the
 * camera and starts a third that counts the frames of that flight alone. The flight and its
 * counter share a flag that ends the count. Frame rates use the unscaled clock, so pausing does
 * not distort them.
 */
#include "toolkit/measuring/BenchmarkRunner.h"

#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "toolkit/tweens/TweenAlongPath.h"

using namespace Engine;

namespace GameCore {

namespace {

constexpr float MillisecondsPerSecond = 1000.0f;

/// The frames counted since it was made.
struct FrameCount {
    // Divides by the time that really passed: 180 frames in 3 s give 60 FPS, or about 16.7 ms.
    float Fps() const { return frames / (Time::UnscaledNow() - start); }
    float Milliseconds() const { return MillisecondsPerSecond / Fps(); }

    float start = Time::UnscaledNow();
    int frames = 0;
};

bool HasTouchBegun() {
    return std::ranges::any_of(Input::Events(), [](const InputEvent& event) {
        return event.kind == InputEvent::Kind::PointerDown && event.pointer != InputEvent::Mouse;
    });
}

}  // namespace

REGISTER_TYPE(BenchmarkRunner, Component);

void BenchmarkRunner::Describe(Fields<BenchmarkRunner>& fields) {
    fields.Required("cameraTween", &BenchmarkRunner::_cameraTween)
        .Add("printFpsPeriodSec", &BenchmarkRunner::_printFpsPeriodSec);
}

void BenchmarkRunner::OnStarted() {
    _countFps = StartRoutine(CountFps());
    _benchmark = StartRoutine(RunBenchmark());
}

void BenchmarkRunner::OnFrame() {
    const int touches = Input::TouchCount();
    // The larger touch counts are tested first, because three fingers would also pass the test for
    // two.
    if (touches > 2 || Input::WasPressed(Key::T)) {
        Log::Info("Restart FPS count");
        _countFps.Stop();
        _countFps = StartRoutine(CountFps());
    } else if ((touches > 1 && HasTouchBegun()) || Input::WasPressed(Key::R)) {
        Restart();
    } else if ((touches == 1 && HasTouchBegun()) || Input::WasPressed(Key::Space)) {
        TogglePause();
    }
}

void BenchmarkRunner::Restart() {
    _benchmark.Stop();
    _benchmark = StartRoutine(RunBenchmark());
}

// Resuming sets the scale to 1, whatever it was before the pause.
void BenchmarkRunner::SetPause(bool pause) {
    _isPaused = pause;
    Time::SetScale(pause ? 0.0f : 1.0f);
}

Routine BenchmarkRunner::CountFps() {
    FrameCount total;
    FrameCount period;
    while (true) {
        co_await NextFrame;
        ++total.frames;
        ++period.frames;
        if (Time::UnscaledNow() <= period.start + _printFpsPeriodSec) continue;

        Log::Info("Average FPS {0} ({1} ms), period FPS {2} ({3} ms), frame FPS {4} ({5} ms)", total.Fps(),
                  total.Milliseconds(), period.Fps(), period.Milliseconds(), 1.0f / Time::UnscaledDelta(),
                  Time::UnscaledDelta() * MillisecondsPerSecond);
        // The initialisers run again here, so the new period starts now with no frames, while the
        // total goes on.
        period = {};
    }
}

Routine BenchmarkRunner::RunBenchmark() {
    _cameraTween->MoveToStart();
    Log::Info("Press Space or 2 touch to start benchmark");
    SetPause(true);
    co_await Until([] { return Input::TouchCount() >= 2 || Input::WasPressed(Key::Space); });

    Log::Info("Running benchmark...");
    SetPause(false);
    const auto isOver = std::make_shared<bool>(false);
    // A restart drops the old flight before its flag is set, so its counter would run on without
    // this stop.
    _benchmarkFps.Stop();
    _benchmarkFps = StartRoutine(CountBenchmarkFps(isOver));
    co_await _cameraTween->Run();
    *isOver = true;
}

// Shares ownership of the flag, which therefore outlives a flight that is stopped early.
Routine BenchmarkRunner::CountBenchmarkFps(std::shared_ptr<const bool> isOver) {
    FrameCount count;
    while (!*isOver) {
        co_await NextFrame;
        ++count.frames;
    }
    Log::Info("Benchmark average FPS {0} ({1} ms)", count.Fps(), count.Milliseconds());
}

}  // namespace GameCore
