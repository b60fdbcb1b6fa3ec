/*
 * Turns durations into texts and offers a few calendar helpers, all without changing any state.
 * The worded texts round to whole seconds first and then choose their units by size, while the
 * colon texts pass a TimeSpan one of five patterns. A colon text does not name its units, so
 * whoever shows it has to make the range clear.
 */
#include "toolkit/timers/TimeTools.h"

#include "engine/core/Text.h"

using namespace Engine;

namespace GameCore {
namespace {

constexpr std::string_view DaysToSeconds = R"(dd\:hh\:mm\:ss)";
constexpr std::string_view HoursToSeconds = R"(hh\:mm\:ss)";
constexpr std::string_view DaysAndHours = R"(dd\:hh)";
constexpr std::string_view HoursAndMinutes = R"(hh\:mm)";
constexpr std::string_view MinutesAndSeconds = R"(mm\:ss)";

struct Duration {
    int hours, minutes, seconds;
};

// Rounding comes before the split so that a carry reaches the larger units: 59.6 becomes 60 and
// gives 1 minute and 0 seconds. Hours are not cut at 24: 90000 gives 25.
Duration RoundToSeconds(double seconds) {
    const int whole = RoundToInt(seconds);
    return {whole / 3600, whole / 60 % 60, whole % 60};
}

}  // namespace

int64_t TimeUtils::Now() { return DateTime::UtcNow().ToUnixSeconds(); }

DateTime TimeUtils::GetDateFromArray(std::span<const int> array) {
    if (array.size() < 6) return {};
    return {array[0], array[1], array[2], array[3], array[4], array[5]};
}

DateTime TimeUtils::EndOfDay(DateTime dateTime) {
    return DateTime(dateTime.Date().Ticks() + TimeSpan::TicksPerDay - TimeSpan::TicksPerMillisecond);
}

double TimeTools::UTCTimeNowSinceEpoch() { return (DateTime::UtcNow() - EpochStart).TotalSeconds(); }

std::string TimeTools::SecToStringTwoWords(double seconds) {
    const auto [hours, minutes, rest] = RoundToSeconds(seconds);
    // Seconds are dropped from one hour on: 7505 gives "2h 5m". The pattern without minutes leaves
    // the second argument unused.
    if (hours >= 2) return Text::Format(minutes > 0 ? "{0}h {1}m" : "{0} hours", hours, minutes);
    if (hours == 1) return minutes > 0 ? Text::Format("1h {0}m", minutes) : "1 hour";
    if (minutes > 0) return Text::Format(rest > 0 ? "{0}m {1}s" : "{0} min", minutes, rest);
    return Text::Format("{0} sec", rest);
}

std::string TimeTools::SecToStringOneWord(double seconds) {
    const auto [hours, minutes, rest] = RoundToSeconds(seconds);
    if (hours <= 0) return minutes > 0 ? Text::Format("{0} min", minutes) : Text::Format("{0} sec", rest);
    // Judged by whole minutes, and exactly 30 stay down: 1 h 30 min gives "1 hour", 1 h 31 min
    // gives "2 hours".
    const int nearestHours = minutes > 30 ? hours + 1 : hours;
    return nearestHours == 1 ? "1 hour" : Text::Format("{0} hours", nearestHours);
}

std::string TimeTools::SecToStringTo_HH_MM_SS(double seconds) {
    const TimeSpan span = TimeSpan::FromSeconds(seconds);
    return span.ToString(span.Days() > 0 ? DaysToSeconds : HoursToSeconds);
}

std::string TimeTools::SecToStringTo_MM_SS(double seconds) { return ToStringTo_MM_SS(TimeSpan::FromSeconds(seconds)); }

std::string TimeTools::ToStringTo_MM_SS(TimeSpan timeSpan) {
    return timeSpan.ToString(timeSpan.TotalHours() >= 1.0 ? HoursToSeconds : MinutesAndSeconds);
}

std::string TimeTools::SecToStringTo_HH_MM(double seconds) {
    const TimeSpan span = TimeSpan::FromSeconds(seconds);
    // The same shape serves all three ranges: 90000 s gives "01:01" for a day and an hour, 3725 s
    // gives "01:02", and 125 s gives "02:05".
    if (span.Days() > 0) return span.ToString(DaysAndHours);
    return span.ToString(span.Hours() > 0 ? HoursAndMinutes : MinutesAndSeconds);
}

}  // namespace GameCore
