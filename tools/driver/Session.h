#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>

#include "driver/Driver.h"
#include "engine/Application.h"
#include "engine/core/CommandLine.h"
#include "engine/core/SteppedClock.h"
#include "engine/core/Stopwatch.h"

namespace Driver {

struct Options {
    static Options Read(Engine::CommandLine& line);

    /// The arguments that give these options to a new process.
    std::vector<std::string> ToArguments() const;

    std::filesystem::path dataFolder;
    bool ownsDataFolder = false;  ///< a temporary one, removed at the end
    std::vector<std::filesystem::path> overlays;
    std::optional<std::string> scene;
    unsigned seed = 1;
    Engine::Vector2Int size{1280, 720};
    bool window = false;  ///< a window on the display, drawn and shown as the game's own is; else frames in memory
    std::optional<Engine::DateTime> date;
    std::filesystem::path pictures;  ///< where a picture named without a folder goes; none for the working folder
    std::string script;

    // What a restart hands on.
    unsigned linesDone = 0;
    unsigned restarts = 0;
    /// The processor seconds that the process had spent when it started again: it keeps its times over a restart.
    double cpuBefore = 0;
    std::vector<std::string> settings;  ///< lines whose effect lasts, run again before the first scene
};

/// The run of one script in one process.
class Session {
public:
    /// The thread CPU time of frames, drawing aside, counted in steps of a microsecond up to 50 ms and kept one by one
    /// beyond. Its size stays the same over a long run, so that the run measures the game's memory and not its own.
    class FrameTimes {
    public:
        void Add(double seconds);
        int Count() const { return _count; }
        double TotalSeconds() const { return _totalSeconds; }
        /// The least time that `share` (0..1) of the frames took at most; 0 without frames.
        double SecondsAt(double share) const;

    private:
        static constexpr int Steps = 50'000;

        std::vector<int> _counts = std::vector<int>(Steps);
        std::vector<double> _longer;  ///< the rare frames of 50 ms or more, such as loads
        int _count = 0;
        double _totalSeconds = 0;
    };

    /// What the frames have cost since the figures were last taken.
    struct Figures {
        FrameTimes frames;
        Engine::Application::Timings timingsBefore;
    };

    explicit Session(Options options);
    ~Session();

    static Session& Current();
    static std::string CommandList();

    /// Returns the exit code.
    int RunScript();

    void RunFrame();

    /// Replaces this process without shutting anything down.
    [[noreturn]] void Restart(double secondsLater);

    /// Has the present line run again after a restart.
    void KeepLineOverRestarts();

    void AllowError(std::string text) { _allowedErrors.push_back(std::move(text)); }
    void MoveClock(double seconds);
    void SetDrawing(bool drawing) { _drawing = drawing; }
    /// Writes a line for each frame from now on to the file, or stops with an empty path.
    void LogFrames(const std::filesystem::path& file);
    Figures TakeFigures();
    /// The processor time that this process has spent since it started, or started again.
    double CpuSeconds() const;
    const Options& GetOptions() const { return _options; }

private:
    void Execute(const std::string& line);
    void FailOnErrors();
    /// Seconds of one frame.
    struct FrameSpent {
        double gameWall = 0;
        double gameCpu = 0;
        double draw = 0;
    };
    void LogFrame(const FrameSpent& spent);
    /// Throws if the log, now closed, did not all reach its file.
    void CloseFrameLog();

    Options _options;
    Engine::SteppedClock _clock;
    std::vector<std::string> _allowedErrors;
    std::vector<std::string> _errors;
    std::string _line;
    bool _drawing = false;
    Figures _figures;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> _frameLog{nullptr, std::fclose};
    std::filesystem::path _frameLogFile;
    Engine::Stopwatch _wallClock = Engine::Stopwatch::Wall();
    std::optional<double> _lastFrameEnd;  ///< on the wall clock, while the frames are logged
    int _framesLogged = 0;
    std::optional<Engine::Application> _application;
};

}  // namespace Driver
