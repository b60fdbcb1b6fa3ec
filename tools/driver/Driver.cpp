/*
 * Splits script lines into words, checks the arguments that commands ask for, and moves the game
 * forward. Run and RunUntil both go through RunFrames, which counts each frame, so FramesRun can
 * tell a caller whether the game has moved since it last looked. Bad input ends in a Failure.
 */
#include "driver/Driver.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "driver/Session.h"

namespace Driver {
namespace {

std::optional<double> ParseNumber(const Arguments::Word& word) {
    double value = 0;
    const char* last = word.text.data() + word.text.size();
    const auto [end, error] = std::from_chars(word.text.data(), last, value);
    // A quoted word is never a number, so a name made of digits can still be given. The whole word
    // must be used up, which refuses "5s", and "inf" and "nan", which from_chars reads, are
    // refused too.
    if (word.quoted || error != std::errc() || end != last || !std::isfinite(value)) return std::nullopt;
    return value;
}

/// Takes quoted text off the front of `line`.
std::string TakeQuoted(std::string_view& line) {
    std::string text;
    for (std::size_t at = 1; at < line.size(); ++at) {
        if (line[at] == '"') {
            line.remove_prefix(at + 1);
            return text;
        }
        // Skips the backslash so that the quote is added as text: "a\"b" gives a"b. Any other
        // backslash is kept.
        if (line.substr(at, 2) == "\\\"") ++at;
        text += line[at];
    }
    throw Failure("a quote is never closed");
}

// Rounded, because FrameSeconds is a float slightly above 1/60: half a second divides to just
// under 30, which truncation would make 29.
int FramesIn(double seconds) { return Engine::RoundToInt(seconds / FrameSeconds); }

int framesRun = 0;

}  // namespace

std::vector<Arguments::Word> Arguments::Split(std::string_view line) {
    constexpr std::string_view Blanks = " \t\r";
    std::vector<Word> words;
    while (true) {
        line.remove_prefix(std::min(line.find_first_not_of(Blanks), line.size()));
        // A # opens a comment only where a word would start: a#b is one word.
        if (line.empty() || line[0] == '#') return words;
        if (line[0] == '"') {
            words.push_back({TakeQuoted(line), true});
        } else {
            words.push_back({std::string(line.substr(0, line.find_first_of(Blanks)))});
            line.remove_prefix(words.back().text.size());
        }
    }
}

const Arguments::Word& Arguments::At(int index) const {
    if (index >= Count()) throw Failure("an argument is missing");
    return _words[index];
}

bool Arguments::IsNumber(int index) const { return index < Count() && ParseNumber(At(index)); }

double Arguments::Number(int index) const {
    if (const auto number = ParseNumber(At(index))) return *number;
    throw Failure("'" + Text(index) + "' is not a number");
}

int Arguments::WholeNumber(int index) const {
    const double number = Number(index);
    // The range is tested before the cast, since converting a double that an int cannot hold is
    // undefined. 1e3 passes as 1000.
    if (number != std::trunc(number) || number < std::numeric_limits<int>::min() ||
        number > std::numeric_limits<int>::max()) {
        throw Failure("'" + Text(index) + "' is not a whole number");
    }
    return static_cast<int>(number);
}

bool Arguments::OnOff(int index) const {
    if (Text(index) != "on" && Text(index) != "off") throw Failure("expected on or off");
    return Text(index) == "on";
}

void RunFrames(int count) {
    for (int frame = 0; frame < count; ++frame) {
        // Counted first, so a frame that throws is counted too.
        ++framesRun;
        Session::Current().RunFrame();
    }
}

int FramesRun() { return framesRun; }

void Run(double seconds) { RunFrames(FramesIn(seconds)); }

bool RunUntil(const std::function<bool()>& condition, double seconds) {
    // The condition is tested before each frame and once after the last: with time for two frames
    // it is tested up to three times, and one that already holds costs no frame.
    for (int left = FramesIn(seconds); !condition(); --left) {
        if (left <= 0) return false;
        RunFrames();
    }
    return true;
}

unsigned Seed() { return Session::Current().GetOptions().seed; }

}  // namespace Driver
