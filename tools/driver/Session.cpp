#include "driver/Session.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <charconv>
#include <cstring>
#include <ctime>

#include "engine/content/LoadingStep.h"
#include "engine/core/Log.h"
#include "engine/core/Process.h"
#include "engine/core/Screen.h"
#include "engine/core/Stopwatch.h"
#include "engine/render/Window.h"
#include "engine/scene/Scenes.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/TemporaryFolder.h"

using namespace Engine;

namespace Driver {
namespace {

constexpr const char* ClockKey = "Driver.Clock";

/// Keeps a restarted game from drawing the same numbers and ids again.
constexpr std::uint64_t SeedStridePerRestart = 1ull << 32;

struct Command {
    const char* usage;
    void (*run)(const Arguments&);
};

std::map<std::string, Command>& Commands() {
    static std::map<std::string, Command> commands;
    return commands;
}

Session* current = nullptr;

/// A close signal came: the script stops where it is, and the game closes.
struct Closed {};

/// Waits until the script has more to read, or has ended; a close signal ends the wait.
void WaitForInput(int file) {
    constexpr int CheckEveryMs = 50;
    pollfd wanted{.fd = file, .events = POLLIN, .revents = 0};
    for (;;) {
        const int ready = poll(&wanted, 1, CheckEveryMs);
        if (Process::CloseSignal()) throw Closed{};
        // A file that cannot be polled is left to the read to report.
        if (ready > 0 || (ready < 0 && errno != EINTR)) return;
    }
}

/// Reads without a buffer, so that a restarted process finds the rest of a pipe.
std::optional<std::string> ReadLine(int file) {
    std::string line;
    for (char letter = 0;;) {
        WaitForInput(file);
        const ssize_t read = ::read(file, &letter, 1);
        if (read == 1 && letter == '\n') return line;
        if (read == 1) {
            line += letter;
        } else if (read == 0) {
            return line.empty() ? std::nullopt : std::optional(line);
        } else if (errno != EINTR) {
            // A folder, say: what cannot be read is no script that has ended.
            throw Failure(fmt::format("cannot read the script: {}", std::strerror(errno)));
        }
    }
}

int OpenScript(const Options& options) {
    if (options.script == "-") return STDIN_FILENO;
    const int file = open(options.script.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) throw Failure("cannot read the script");
    for (unsigned line = 0; line < options.linesDone; ++line) ReadLine(file);
    return file;
}

/// A kill closes every file, and so frees the data folder's lock.
void CloseFiles() { close_range(STDERR_FILENO + 1, ~0u, CLOSE_RANGE_CLOEXEC); }

}  // namespace

Options Options::Read(CommandLine& line) {
    Options options;
    options.dataFolder = line.TakeValue("--data-dir").value_or("");
    options.ownsDataFolder = line.TakeFlag("--own-data-dir");
    while (const auto overlay = line.TakeValue("--content")) {
        // A missing one would play the plain content as if it were laid over.
        if (!std::filesystem::is_directory(*overlay)) {
            throw CommandLine::Error(fmt::format("--content takes a folder, not '{}'", *overlay));
        }
        options.overlays.emplace_back(*overlay);
    }
    options.scene = line.TakeValue("--scene");
    options.seed = line.TakeNumber("--seed").value_or(options.seed);
    options.size = line.TakeSize("--size").value_or(options.size);
    options.window = line.TakeFlag("--window");
    if (const auto date = line.TakeValue("--date")) {
        options.date = DateTime::Parse(*date);
        if (!options.date) throw CommandLine::Error("--date takes a time such as 2030-01-01T12:00:00");
    }
    options.pictures = line.TakeValue("--pictures").value_or("");
    options.linesDone = line.TakeNumber("--lines-done").value_or(0);
    options.restarts = line.TakeNumber("--restarts").value_or(0);
    if (const auto cpu = line.TakeValue("--cpu-before")) {
        const auto [end, error] = std::from_chars(cpu->data(), cpu->data() + cpu->size(), options.cpuBefore);
        if (error != std::errc{} || end != cpu->data() + cpu->size() || options.cpuBefore < 0) {
            throw CommandLine::Error(fmt::format("--cpu-before takes seconds, not '{}'", *cpu));
        }
    }
    while (const auto setting = line.TakeValue("--before")) options.settings.push_back(*setting);

    const auto rest = line.TakeRest(1);
    if (rest.empty()) throw CommandLine::Error("a script is needed, or - for standard input");
    options.script = rest[0];
    return options;
}

std::vector<std::string> Options::ToArguments() const {
    std::vector<std::string> words{"ironhowl-driver", script};
    const auto add = [&](const char* name, const auto& value) {
        words.insert(words.end(), {name, fmt::to_string(value)});
    };
    add("--data-dir", dataFolder.string());
    if (ownsDataFolder) words.emplace_back("--own-data-dir");
    for (const auto& overlay : overlays) add("--content", overlay.string());
    if (scene) add("--scene", *scene);
    add("--seed", seed);
    add("--size", fmt::format("{}x{}", size.x, size.y));
    if (window) words.emplace_back("--window");
    if (!pictures.empty()) add("--pictures", pictures.string());
    add("--lines-done", linesDone);
    add("--restarts", restarts);
    add("--cpu-before", fmt::format("{:.9f}", cpuBefore));
    for (const std::string& setting : settings) add("--before", setting);
    return words;
}

Session::Session(Options options) : _options(std::move(options)) {
    if (_options.dataFolder.empty()) {
        _options.dataFolder = MakeTemporaryFolder();
        _options.ownsDataFolder = true;
    }
    _application.emplace(Application::Options{.dataFolder = _options.dataFolder,
                                              .contentOverlays = _options.overlays,
                                              .seed = _options.seed + _options.restarts * SeedStridePerRestart});
    if (_options.date) {
        _clock.Set(*_options.date);
    } else if (Preferences::HasKey(ClockKey)) {
        _clock.Set(DateTime::FromBinary(std::stoll(Preferences::GetString(ClockKey))));
    }
    _clock.Install();
    Screen::SetSize(_options.size.x, _options.size.y);
    Window::Configure({.width = _options.size.x, .height = _options.size.y, .visible = _options.window});
    Log::AddListener([this](Log::Level level, const std::string& text) {
        if (level == Log::Level::Error || level == Log::Level::Exception) _errors.push_back(text);
    });
    current = this;
}

Session::~Session() {
    _application.reset();
    current = nullptr;
    if (_options.ownsDataFolder) std::filesystem::remove_all(_options.dataFolder);
}

Session& Session::Current() { return *current; }

std::string Session::CommandList() {
    std::string list;
    for (const auto& [name, command] : Commands())
        list += fmt::format("  {}{}{}\n", name, *command.usage ? " " : "", command.usage);
    return list;
}

int Session::RunScript() try {
    const int script = OpenScript(_options);
    for (const std::string& setting : std::exchange(_options.settings, {})) Execute(setting);
    // As in the game, a window on the display is open before the first scene loads, and the screen has the size
    // that the window took: where the desktop has less room than asked, a window opened by the first picture laid
    // that picture out at the size asked and showed only its corner.
    if (_options.window) {
        Window::Open();
        Screen::SetSize(Window::Width(), Window::Height());
    }
    RunFirstLoadingStep([&] { Scenes::LoadNow(_options.scene.value_or(Scenes::BuildOrder().front())); });
    while (const auto line = ReadLine(script)) {
        ++_options.linesDone;
        Execute(*line);
        std::fflush(stdout);
    }
    CloseFrameLog();
    FailOnErrors();
    return 0;
} catch (const Closed&) {
    fmt::print(stderr, "{}:{}: closed by signal {}\n", _options.script, _options.linesDone, Process::CloseSignal());
    _application->Quit();
    return 0;
} catch (const std::exception& error) {
    fmt::print(stderr, "{}:{}: {}\n    {}\n", _options.script, _options.linesDone, error.what(), _line);
    return 1;
}

void Session::Execute(const std::string& line) {
    auto words = Arguments::Split(_line = line);
    if (words.empty()) return;
    const auto command = Commands().find(words[0].text);
    if (command == Commands().end()) throw Failure("unknown command; see --help");
    words.erase(words.begin());
    command->second.run(Arguments(std::move(words)));
}

void Session::FailOnErrors() {
    for (const std::string& error : std::exchange(_errors, {})) {
        const auto allows = [&](const std::string& part) { return error.find(part) != error.npos; };
        if (std::ranges::none_of(_allowedErrors, allows)) throw Failure("error in the log: " + error);
    }
}

void Session::RunFrame() {
    // A window on the display opens no larger than the desktop has room for, and is laid out at the size it took.
    if (_options.window && Window::IsOpen()) Screen::SetSize(Window::Width(), Window::Height());
    MoveClock(1.0 / 60);
    const auto stopwatch = Stopwatch::ThreadCpu();
    const auto game = Stopwatch::Wall();
    _application->RunFrame(FrameSeconds);
    if (_application->IsQuitting()) throw Closed{};
    const FrameSpent spent{.gameWall = game.Seconds(), .gameCpu = stopwatch.Seconds()};
    _figures.frames.Add(spent.gameCpu);
    const auto drawing = Stopwatch::Wall();
    if (_drawing) _application->Draw();
    if (_frameLog) LogFrame({.gameWall = spent.gameWall, .gameCpu = spent.gameCpu, .draw = drawing.Seconds()});
    FailOnErrors();
}

/// A line a frame, in milliseconds: its number, the real time since the end of the frame before (what a player sees
/// between two pictures, the script's own work in between included), the wall and the thread CPU time of its game
/// part, the wall time of its drawing (0 when it is not drawn); then the script's line and that line's words.
void Session::LogFrame(const FrameSpent& spent) {
    const double now = _wallClock.Seconds();
    const double sinceLast = _lastFrameEnd ? now - *_lastFrameEnd : 0;
    _lastFrameEnd = now;
    fmt::print(_frameLog.get(), "{} {:.2f} {:.2f} {:.2f} {:.2f} {} {}\n", ++_framesLogged, sinceLast * 1000,
               spent.gameWall * 1000, spent.gameCpu * 1000, _drawing ? spent.draw * 1000 : 0, _options.linesDone,
               _line);
}

void Session::LogFrames(const std::filesystem::path& file) {
    CloseFrameLog();
    _lastFrameEnd.reset();
    if (file.empty()) return;
    // A restarted process goes on with the same log.
    _frameLog.reset(std::fopen(file.c_str(), _options.restarts > 0 ? "a" : "w"));
    _frameLogFile = file;
    if (!_frameLog) throw Failure("cannot write " + file.string());
}

void Session::CloseFrameLog() {
    if (!_frameLog) return;
    const bool written = std::fflush(_frameLog.get()) == 0 && !std::ferror(_frameLog.get());
    if (std::fclose(_frameLog.release()) != 0 || !written) throw Failure("cannot write " + _frameLogFile.string());
}

void Session::MoveClock(double seconds) {
    _clock.Advance(seconds);
    Preferences::SetString(ClockKey, std::to_string(_clock.Now().ToBinary()));
}

void Session::KeepLineOverRestarts() { _options.settings.push_back(_line); }

void Session::FrameTimes::Add(double seconds) {
    const int step = std::max(static_cast<int>(seconds * 1e6), 0);
    if (step < Steps) {
        ++_counts[step];
    } else {
        _longer.push_back(seconds);
    }
    ++_count;
    _totalSeconds += seconds;
}

double Session::FrameTimes::SecondsAt(double share) const {
    const int wanted = std::max(static_cast<int>(std::ceil(share * _count)), 1);
    int seen = 0;
    for (int step = 0; step < Steps; ++step) {
        seen += _counts[step];
        if (seen >= wanted) return (step + 1) * 1e-6;
    }
    if (seen + std::ssize(_longer) < wanted) return 0;
    std::vector<double> longer = _longer;
    std::ranges::sort(longer);
    return longer[wanted - seen - 1];
}

Session::Figures Session::TakeFigures() {
    return std::exchange(_figures, {.timingsBefore = _application->GetTimings()});
}

double Session::CpuSeconds() const {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec + now.tv_nsec * 1e-9 - _options.cpuBefore;
}

void Session::Restart(double secondsLater) {
    CloseFrameLog();
    FailOnErrors();
    MoveClock(secondsLater);
    Preferences::Commit();
    ++_options.restarts;
    _options.cpuBefore += CpuSeconds();

    std::vector<std::string> words = _options.ToArguments();
    std::vector<char*> arguments;
    for (std::string& word : words) arguments.push_back(word.data());
    arguments.push_back(nullptr);
    std::fflush(nullptr);
    CloseFiles();
    Engine::Process::StartAgain(arguments.data());
    throw Failure("cannot start a new process");
}

bool RegisterCommand(const char* name, const char* usage, void (*run)(const Arguments&)) {
    return Commands().emplace(name, Command{usage, run}).second;
}

}  // namespace Driver
