#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/System.h"

namespace Driver {

/// Ends the script; the driver adds the line.
class Failure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The words after a command's name. Asking for one that is absent or malformed is a `Failure`.
class Arguments {
public:
    struct Word {
        std::string text;
        bool quoted = false;
    };

    /// Splits at blanks, keeps "quoted text" together (\" is a quote), and drops a comment.
    static std::vector<Word> Split(std::string_view line);

    explicit Arguments(std::vector<Word> words) : _words(std::move(words)) {}

    int Count() const { return static_cast<int>(_words.size()); }
    const std::string& Text(int index) const { return At(index).text; }
    bool IsQuoted(int index) const { return At(index).quoted; }
    bool IsNumber(int index) const;
    double Number(int index) const;
    double Number(int index, double fallback) const { return index < Count() ? Number(index) : fallback; }
    /// A number without a fraction that an `int` holds.
    int WholeNumber(int index) const;
    int WholeNumber(int index, int fallback) const { return index < Count() ? WholeNumber(index) : fallback; }
    bool OnOff(int index) const;

private:
    const Word& At(int index) const;

    std::vector<Word> _words;
};

inline constexpr float FrameSeconds = 1.0f / 60;

/// Each throws a `Failure` after a frame that logged an error nobody allowed.
void RunFrames(int count = 1);
void Run(double seconds);
/// How many frames this process has run so far.
int FramesRun();

/// False if the condition did not come true in time.
[[nodiscard]] bool RunUntil(const std::function<bool()>& condition, double seconds);

/// The run's `--seed`. A command that needs chance draws from a generator of its own, not from the game's.
unsigned Seed();

bool RegisterCommand(const char* name, const char* usage, void (*run)(const Arguments&));

}  // namespace Driver

/// Adds a command to the driver:
///
///     DRIVER_COMMAND("wait", "S", [](const Arguments& args) { Run(args.Number(0)); });
#define DRIVER_COMMAND(...) ENGINE_AT_START(::Driver::RegisterCommand(__VA_ARGS__))
