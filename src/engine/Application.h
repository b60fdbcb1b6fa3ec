#pragma once

#include <cstdint>
#include <exception>
#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Stopwatch.h"

namespace Engine {

/// A running engine. There is one at a time; destroying it unloads the scenes and then destroys every `Static`.
class Application {
public:
    struct Options {
        std::filesystem::path dataFolder;                    ///< saves and the log
        std::vector<std::filesystem::path> contentOverlays;  ///< searched before content/, the last one first
        std::uint64_t seed = 1;
        /// No sound device or real input, and the frames own the clock; a window on the display only where
        /// `Window::Configure` asks for one.
        bool headless = true;
    };

    /// Time spent since the engine started, in seconds.
    struct Timings {
        double physics = 0;  ///< the thread's CPU time
        double draw = 0;     ///< wall time, as the rasteriser has threads of its own
    };

    /// What the last whole frame took, in seconds, from its start to the next frame's.
    struct FrameTimes {
        double total = 0;       ///< wall time, drawing and waiting included
        double mainThread = 0;  ///< the thread's CPU time over the same
        double draw = 0;        ///< wall time of handing pictures to the graphics device; 0 in a frame not drawn
    };

    /// Throws if the data folder cannot be used.
    explicit Application(Options options);
    ~Application();
    Application(const Application&) = delete;

    static Application& Current();
    static bool IsRunning();

    const Options& GetOptions() const { return _options; }
    bool IsHeadless() const { return _options.headless; }
    const Timings& GetTimings() const { return _timings; }
    const FrameTimes& LastFrameTimes() const { return _lastFrame; }
    /// The wall time since the frame under way began.
    double SecondsIntoFrame() const { return _frameStart ? _wallClock.Seconds() - _frameStart->first : 0.0; }

    /// Runs one whole frame. While paused it only reads input and serves web requests.
    void RunFrame(float realSeconds, bool draw = false);

    /// Draws the present state without advancing anything; a headless engine also presents it.
    void Draw();

    /// Minimising and restoring the window. Tells the components, and commits the preferences.
    void SetPaused(bool paused);
    bool IsPaused() const { return _paused; }

    void SetFocused(bool focused);
    bool IsFocused() const { return _focused; }

    /// Asks the frame loop to end. A close signal asks it too (`Process::CatchCloseSignals`), from the next frame on.
    void Quit() { _quitting = true; }
    bool IsQuitting() const { return _quitting; }

    /// Ends the frames for an error that the game cannot go on from: `RunFrame` throws it once the frame under way is
    /// done, and whoever runs the frames ends the game as for the same error met at the start. The first one counts.
    void EndWith(std::exception_ptr error);
    /// Whether an ending has been given, which the frame under way ends with.
    bool IsEnding() const { return _ending != nullptr; }

    int targetFrameRate = 60;

    Event<bool> OnPaused;
    Event<bool> OnFocusChanged;

private:
    void RunPhysics();
    void RunSteps(float realSeconds, bool draw);

    Options _options;
    Timings _timings;
    FrameTimes _lastFrame;
    Stopwatch _wallClock = Stopwatch::Wall();
    Stopwatch _cpuClock = Stopwatch::ThreadCpu();
    std::optional<std::pair<double, double>> _frameStart;  ///< wall and CPU seconds of the frame under way
    double _drawSeconds = 0;                               ///< of the frame under way
    bool _paused = false;
    bool _focused = true;
    bool _quitting = false;
    std::exception_ptr _ending;
};

}  // namespace Engine
