/*
 * Does the calendar and clock arithmetic on a single count of 100 ns ticks since 0001-01-01, going
 * through the chrono calendar to get years, months and days. Dates built from ticks are clamped to
 * the calendar, whereas dates built from components or text are refused if they do not exist. The
 * current time and the offset of local time both come from the system unless `WallClock` has
 * replaced them, and the conversions between local time and UTC go through the same offset lookup.
 */
#include "engine/core/DateTime.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/Static.h"

namespace Engine {
namespace {

namespace chrono = std::chrono;

constexpr int LastYear = 9999;
// The last tick of the year 9999. It is below 2^62, which leaves bits 62 and 63 free for the kind
// in `ToBinary`.
constexpr int64_t MaxTicks = 3'652'059 * TimeSpan::TicksPerDay - 1;
constexpr int64_t UnixEpochTicks = 719'162 * TimeSpan::TicksPerDay;
constexpr int64_t UtcBit = int64_t{1} << 62;
constexpr int64_t LocalBit = std::numeric_limits<int64_t>::min();
// A second has 10^7 ticks, so seven decimals write it in full.
constexpr size_t FractionDigits = 7;

struct ClockOverrides {
    std::function<int64_t()> utcTicks;
    std::optional<TimeSpan> utcOffset;
};

Static<ClockOverrides> overrides;

// The offset in force at a UTC instant, since it can change with summer time. It is zero if the
// system cannot convert the instant.
TimeSpan UtcOffsetAt(int64_t utcTicks) {
    if (overrides->utcOffset) return *overrides->utcOffset;
    const std::time_t seconds = (utcTicks - UnixEpochTicks) / TimeSpan::TicksPerSecond;
    std::tm local{};
    return localtime_r(&seconds, &local) ? TimeSpan(local.tm_gmtoff * TimeSpan::TicksPerSecond) : TimeSpan();
}

chrono::sys_days DayOf(DateTime time) {
    // Taking the midnight first makes the division exact. Noon on 1969-12-31 is half a day before
    // the epoch and would otherwise truncate to day 0, which is 1970-01-01.
    return chrono::sys_days(chrono::days((time.Date().Ticks() - UnixEpochTicks) / TimeSpan::TicksPerDay));
}

std::optional<int64_t> CalendarTicks(int year, int month, int day, int hour, int minute, int second) {
    const auto within = [](int value, int min, int max) { return value >= min && value <= max; };
    const bool dateInRange = within(year, 1, LastYear) && within(month, 1, 12) && within(day, 1, 31);
    const bool timeInRange = within(hour, 0, 23) && within(minute, 0, 59) && within(second, 0, 59);
    // The ranges let 31 through for any month; `ok` then rejects a day such as 30 February.
    const chrono::year_month_day date = chrono::year(year) / month / day;
    if (!dateInRange || !timeInRange || !date.ok()) return std::nullopt;

    return UnixEpochTicks + chrono::sys_days(date).time_since_epoch().count() * TimeSpan::TicksPerDay +
           hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond;
}

/// Reads the decimals of a second, if the text starts with a point, and returns them as ticks.
int64_t TakeFraction(std::string_view& text) {
    if (!text.starts_with('.')) return 0;
    text.remove_prefix(1);
    int64_t ticks = 0;
    // ".25" gives 2 * 1'000'000 + 5 * 100'000 = 2'500'000 ticks. After seven digits the unit is 0,
    // so further ones are read but add nothing.
    for (int64_t unit = TimeSpan::TicksPerSecond / 10; !text.empty() && text[0] >= '0' && text[0] <= '9'; unit /= 10) {
        ticks += (text[0] - '0') * unit;
        text.remove_prefix(1);
    }
    return ticks;
}

/// `letters` names the components that `values` holds, in the same order.
std::string FormatPattern(std::string_view pattern, std::string_view letters, std::initializer_list<int> values,
                          int64_t ticks) {
    std::string text;
    while (!pattern.empty()) {
        const char letter = pattern.front();
        size_t run = std::min(pattern.find_first_not_of(letter), pattern.size());
        // The escaped character is copied and both are skipped; a backslash at the very end writes
        // nothing.
        if (letter == '\\') {
            text += pattern.substr(1, 1);
            run = std::min<size_t>(2, pattern.size());
        } else if (letter == 'f') {
            // Decimals are cut, not rounded: 2'500'000 ticks are "2500000", and "fff" keeps "250".
            text += fmt::format("{:0{}}", std::abs(ticks % TimeSpan::TicksPerSecond), FractionDigits).substr(0, run);
        } else if (const size_t index = letters.find(letter); index != std::string_view::npos) {
            // The run is a least width, so "yy" still writes 2024 with four digits.
            text += fmt::format("{:0{}}", std::abs(values.begin()[index]), run);
        } else {
            text += pattern.substr(0, run);
        }
        pattern.remove_prefix(run);
    }
    return text;
}

}  // namespace

TimeSpan TimeSpan::FromMilliseconds(double milliseconds) {
    // NaN would pass through the clamp, and `llround` has no defined result for it.
    if (std::isnan(milliseconds)) return {};
    // No span is longer than the calendar, so adding one to a date cannot overflow.
    constexpr double Limit = MaxTicks / TicksPerMillisecond + 1;
    return TimeSpan(std::llround(std::clamp(milliseconds, -Limit, Limit)) * TicksPerMillisecond);
}

std::string TimeSpan::ToString() const {
    // The pattern writes no sign, so it goes in front: minus 90 minutes reads "-01:30:00", and 26
    // hours "1.02:00:00".
    return (_ticks < 0 ? "-" : "") + ToString(Days() == 0 ? "hh:mm:ss" : "d.hh:mm:ss");
}

std::string TimeSpan::ToString(std::string_view pattern) const {
    return FormatPattern(pattern, "dhms", {Days(), Hours(), Minutes(), Seconds()}, _ticks);
}

// Addition and subtraction build their results here, so this clamp is what stops them at the ends
// of the calendar.
DateTime::DateTime(int64_t ticks, DateTimeKind kind) : _ticks(std::clamp<int64_t>(ticks, 0, MaxTicks)), _kind(kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind) : _kind(kind) {
    const auto ticks = CalendarTicks(year, month, day, hour, minute, second);
    if (!ticks) {
        throw std::out_of_range(
            fmt::format("There is no date {}-{}-{} {}:{}:{}", year, month, day, hour, minute, second));
    }
    _ticks = *ticks;
}

DateTime DateTime::MaxValue() { return DateTime(MaxTicks); }

DateTime DateTime::UnixEpoch() { return DateTime(UnixEpochTicks, DateTimeKind::Utc); }

DateTime DateTime::UtcNow() {
    if (overrides->utcTicks) return DateTime(overrides->utcTicks(), DateTimeKind::Utc);
    using Ticks = chrono::duration<int64_t, std::ratio<1, TimeSpan::TicksPerSecond>>;
    return UnixEpoch() + TimeSpan(chrono::duration_cast<Ticks>(chrono::system_clock::now().time_since_epoch()).count());
}

DateTime DateTime::FromUnixSeconds(int64_t seconds) {
    // Limits the seconds before they are multiplied, which could overflow.
    constexpr int64_t Limit = MaxTicks / TimeSpan::TicksPerSecond;
    return UnixEpoch() + TimeSpan(std::clamp(seconds, -Limit, Limit) * TimeSpan::TicksPerSecond);
}

DateTime DateTime::FromBinary(int64_t binary) {
    // Drops the two kind bits. The local bit is tested first, as its ticks are a UTC instant that
    // still needs converting.
    const int64_t ticks = binary & (UtcBit - 1);
    if (binary & LocalBit) return DateTime(ticks, DateTimeKind::Utc).ToLocalTime();
    return DateTime(ticks, binary & UtcBit ? DateTimeKind::Utc : DateTimeKind::Unspecified);
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, length = 0, withMinutes = 0;
    // A time without its seconds, as a clock shows it, is of the minute's start.
    const int fields = std::sscanf(std::string(text).c_str(), "%4d-%2d-%2d%n%*1[ T]%2d:%2d%n:%2d%n", &year, &month,
                                   &day, &length, &hour, &minute, &withMinutes, &second, &length);
    if (fields == 5) length = withMinutes;
    const auto ticks = CalendarTicks(year, month, day, hour, minute, second);
    // Three fields are a date, five add hours and minutes, six add seconds. Four would be an hour
    // without minutes, which is refused.
    if ((fields != 3 && fields != 5 && fields != 6) || !ticks) return std::nullopt;

    text.remove_prefix(length);
    if (fields == 5 && text.starts_with('.')) return std::nullopt;
    const int64_t fraction = TakeFraction(text);
    // Other endings, such as an offset "+02:00", are refused.
    if (!text.empty() && text != "Z") return std::nullopt;
    return DateTime(*ticks + fraction, text.empty() ? DateTimeKind::Unspecified : DateTimeKind::Utc);
}

int DateTime::Year() const { return static_cast<int>(chrono::year_month_day(DayOf(*this)).year()); }

int DateTime::Month() const { return static_cast<unsigned>(chrono::year_month_day(DayOf(*this)).month()); }

int DateTime::Day() const { return static_cast<unsigned>(chrono::year_month_day(DayOf(*this)).day()); }

// `Days` drops the time of day: 1 February is 31 days after 1 January, hence day 32.
int DateTime::DayOfYear() const { return (*this - DateTime(Year(), 1, 1)).Days() + 1; }

DateTime DateTime::ToLocalTime() const {
    if (_kind == DateTimeKind::Local) return *this;
    return DateTime(_ticks, DateTimeKind::Local) + UtcOffsetAt(_ticks);
}

DateTime DateTime::ToUniversalTime() const {
    if (_kind == DateTimeKind::Utc) return *this;
    // The offset depends on the UTC instant being sought; near a change to summer time the first guess is an hour out.
    const int64_t guess = _ticks - UtcOffsetAt(_ticks).Ticks();
    // Say the offset goes from 1 to 2 hours at 01:00 UTC. Local 01:30, read as UTC, finds 2 hours
    // and guesses 23:30 the day before; the offset there is 1 hour, which gives the right 00:30.
    return DateTime(_ticks, DateTimeKind::Utc) - UtcOffsetAt(guess);
}

int64_t DateTime::ToUnixSeconds() const {
    // The earliest date stands for "never" and must read the same in every time zone.
    const int64_t ticks = _ticks == 0 ? 0 : ToUniversalTime()._ticks;
    // Dividing before subtracting rounds down for dates before 1970 too: half a second before the
    // epoch is -1, and `ToUnixMilliseconds` adds 500 to -1000 to reach -500.
    return ticks / TimeSpan::TicksPerSecond - UnixEpochTicks / TimeSpan::TicksPerSecond;
}

int64_t DateTime::ToUnixMilliseconds() const { return ToUnixSeconds() * 1000 + Millisecond(); }

int64_t DateTime::ToBinary() const {
    switch (_kind) {
        case DateTimeKind::Utc: return _ticks | UtcBit;
        case DateTimeKind::Local: return ToUniversalTime()._ticks | LocalBit;
        case DateTimeKind::Unspecified: break;
    }
    return _ticks;
}

std::string DateTime::ToString(std::string_view pattern) const {
    return FormatPattern(pattern, "yMdHms", {Year(), Month(), Day(), Hour(), Minute(), Second()}, _ticks);
}

// The source counts ticks from the year 1, not from 1970. An empty function brings back the
// system's clock.
void WallClock::SetSource(std::function<int64_t()> utcTicks) { overrides->utcTicks = std::move(utcTicks); }

void WallClock::SetUtcOffset(TimeSpan offset) { overrides->utcOffset = offset; }

}  // namespace Engine
