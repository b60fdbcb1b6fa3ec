/*
 * Registers the script commands that run, pause, restart and time-shift the game, measure frame
 * costs, and read, check or write preferences. Handlers take their words from Arguments and act on
 * the current Session or Application, or on the static Preferences and PassTimes; an expectation
 * that does not hold is thrown as a Failure. The figures behind stats are taken as they are
 * printed, so that command is a step in a measurement and not a mere look.
 */
#include <cmath>

#include "driver/Session.h"
#include "engine/core/Process.h"
#include "engine/render/FrameCounters.h"
#include "engine/scene/Scenes.h"
#include "engine/storage/Preferences.h"

using namespace Engine;

namespace Driver {
namespace {

void PrintStats(const Arguments&) {
    // Timings are running totals, so the cost of the span is the present total less the earlier
    // one handed back with the frames.
    auto [frames, before] = Session::Current().TakeFigures();
    const Application::Timings& now = Application::Current().GetTimings();
    // Milliseconds a frame: 0.5 s over 100 frames gives 5. With no frames it gives 0 in place of a
    // division by zero.
    const auto perFrame = [&](double seconds) { return frames.Count() == 0 ? 0 : seconds * 1000 / frames.Count(); };
    std::string passes;
    for (const PassTimes::Spent& spent : PassTimes::Take()) {
        // perFrame multiplies by 1000 for milliseconds, which a count of triangles must undo:
        // 600000 over 300 frames gives 2000000, then 2000.
        passes += fmt::format(R"({}"{}": {{"ms": {:.2f}, "triangles": {}}})", passes.empty() ? "" : ", ", spent.pass,
                              perFrame(spent.seconds), RoundToInt(perFrame(spent.triangles) / 1000));
    }
    // Doubled braces print as single ones. The 99th percentile is one frame's time already, so it
    // is not divided by the frame count.
    fmt::print(R"({{"frames": {}, "sim_ms": {:.3f}, "sim_ms_p99": {:.3f}, "physics_ms": {:.3f}, "draw_ms": {:.2f}, )"
               R"("draw_calls": {}, "triangles": {}, "objects": {}, "rss_mb": {:.1f}, "cpu_s": {:.3f}{}}})"
               "\n",
               frames.Count(), perFrame(frames.TotalSeconds()), frames.SecondsAt(0.99) * 1000,
               perFrame(now.physics - before.physics), perFrame(now.draw - before.draw),
               FrameCounters::Current().drawCalls, FrameCounters::Current().triangles, Scenes::ObjectCount(),
               static_cast<double>(Process::ResidentBytes()) / (1024 * 1024), Session::Current().CpuSeconds(),
               PassTimes::Enabled() ? fmt::format(R"(, "passes": {{{}}})", passes) : "");
}

// A missing key is an answer here and not a failure, unlike in expect-pref.
void PrintPreference(const Arguments& args) {
    const std::string& key = args.Text(0);
    fmt::print("{}\n", Preferences::HasKey(key) ? Preferences::AsText(key) : "(absent)");
}

/// Every saved value, a key a line in key order: two runs that saved the same print the same.
void PrintAllPreferences(const Arguments&) {
    for (const std::string& key : Preferences::Keys()) fmt::print("{}={}\n", key, Preferences::AsText(key));
}

// The text may stand anywhere in the value: 12 is found in 3120.
void ExpectPreference(const Arguments& args) {
    const std::string& key = args.Text(0);
    if (!Preferences::HasKey(key)) throw Failure("there is no such preference");
    const std::string value = Preferences::AsText(key);
    if (value.find(args.Text(1)) == value.npos) throw Failure("the preference is " + value);
}

/// `set-pref KEY N` or `set-pref KEY "TEXT"`: as a player would have it after playing, such as the last step of a
/// lesson, or a block saved by another version.
void SetPreference(const Arguments& args) {
    // The quotes choose the saved type: 5 is stored as an integer, "5" as a string.
    if (args.IsQuoted(1)) {
        Preferences::SetString(args.Text(0), args.Text(1));
    } else {
        Preferences::SetInt(args.Text(0), args.WholeNumber(1));
    }
}

void ExpectNoPreference(const Arguments& args) {
    if (Preferences::HasKey(args.Text(0))) throw Failure("the preference is " + Preferences::AsText(args.Text(0)));
}

/// The seconds of `clock S` and `restart S`, which keep the wall clock within the dates that it can hold.
double ClockMove(double seconds) {
    constexpr int LongestYears = 100;
    constexpr double Longest = LongestYears * 365.25 * 24 * 60 * 60;
    // The limit is 3155760000 s, and a move of just that length still passes in either direction.
    if (std::abs(seconds) > Longest) {
        throw Failure(fmt::format("the clock moves {} years at most either way", LongestYears));
    }
    return seconds;
}

void AllowError(const Arguments& args) {
    Session::Current().AllowError(args.Text(0));
    Session::Current().KeepLineOverRestarts();
}

}  // namespace

DRIVER_COMMAND("wait", "S", [](const Arguments& args) { Run(args.Number(0)); });
DRIVER_COMMAND("clock", "S", [](const Arguments& args) { Session::Current().MoveClock(ClockMove(args.Number(0))); });
DRIVER_COMMAND("restart", "[S]",
               [](const Arguments& args) { Session::Current().Restart(ClockMove(args.Number(0, 0))); });
DRIVER_COMMAND("pause", "", [](const Arguments&) { Application::Current().SetPaused(true); });
DRIVER_COMMAND("resume", "", [](const Arguments&) { Application::Current().SetPaused(false); });
DRIVER_COMMAND("draw", "on|off", [](const Arguments& args) {
    Session::Current().SetDrawing(args.OnOff(0));
    Session::Current().KeepLineOverRestarts();
});
DRIVER_COMMAND("profile", "on|off", [](const Arguments& args) {
    PassTimes::SetEnabled(args.OnOff(0));
    // Throws away what was gathered before the switch, so that the next stats does not count it.
    PassTimes::Take();
});
DRIVER_COMMAND("frame-log", "FILE|off", [](const Arguments& args) {
    // Only a bare off stops the log; in quotes it is a file of that name.
    Session::Current().LogFrames(args.Text(0) == "off" && !args.IsQuoted(0) ? "" : args.Text(0));
    Session::Current().KeepLineOverRestarts();
});
DRIVER_COMMAND("pref", "KEY", PrintPreference);
DRIVER_COMMAND("prefs", "", PrintAllPreferences);
DRIVER_COMMAND("expect-pref", "KEY \"TEXT\"", ExpectPreference);
DRIVER_COMMAND("expect-no-pref", "KEY", ExpectNoPreference);
DRIVER_COMMAND("set-pref", "KEY N|\"TEXT\"", SetPreference);
DRIVER_COMMAND("allow-error", "\"TEXT\"", AllowError);
DRIVER_COMMAND("stats", "", PrintStats);

}  // namespace Driver
