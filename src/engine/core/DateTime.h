#pragma once

#include <compare>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

/// A length of time in ticks of 100 ns.
class TimeSpan {
public:
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = TicksPerMillisecond * 1000;
    static constexpr int64_t TicksPerMinute = TicksPerSecond * 60;
    static constexpr int64_t TicksPerHour = TicksPerMinute * 60;
    static constexpr int64_t TicksPerDay = TicksPerHour * 24;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(int64_t ticks) : _ticks(ticks) {}

    /// These round to the nearest millisecond.
    static TimeSpan FromMilliseconds(double milliseconds);
    static TimeSpan FromSeconds(double seconds) { return FromMilliseconds(seconds * 1000.0); }
    static TimeSpan FromMinutes(double minutes) { return FromSeconds(minutes * 60.0); }
    static TimeSpan FromHours(double hours) { return FromMinutes(hours * 60.0); }
    static TimeSpan FromDays(double days) { return FromHours(days * 24.0); }

    constexpr int64_t Ticks() const { return _ticks; }

    /// The components, each without the larger ones, all with the span's sign.
    int Days() const { return static_cast<int>(_ticks / TicksPerDay); }
    int Hours() const { return static_cast<int>(_ticks / TicksPerHour % 24); }
    int Minutes() const { return static_cast<int>(_ticks / TicksPerMinute % 60); }
    int Seconds() const { return static_cast<int>(_ticks / TicksPerSecond % 60); }
    int Milliseconds() const { return static_cast<int>(_ticks / TicksPerMillisecond % 1000); }

    double TotalDays() const { return static_cast<double>(_ticks) / TicksPerDay; }
    double TotalHours() const { return static_cast<double>(_ticks) / TicksPerHour; }
    double TotalMinutes() const { return static_cast<double>(_ticks) / TicksPerMinute; }
    double TotalSeconds() const { return static_cast<double>(_ticks) / TicksPerSecond; }

    /// "[-][d.]hh:mm:ss".
    std::string ToString() const;
    /// Runs of d, h, m and s are components padded to the run's length, a run of f is that many decimals of the second,
    /// and a backslash escapes a character: R"(hh\:mm\:ss)". No sign is written.
    std::string ToString(std::string_view pattern) const;

    constexpr auto operator<=>(const TimeSpan&) const = default;
    constexpr TimeSpan operator-() const { return TimeSpan(-_ticks); }
    constexpr TimeSpan operator+(TimeSpan other) const { return TimeSpan(_ticks + other._ticks); }
    constexpr TimeSpan operator-(TimeSpan other) const { return TimeSpan(_ticks - other._ticks); }
    TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
    TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }

private:
    int64_t _ticks = 0;
};

enum class DateTimeKind { Unspecified, Utc, Local };

/// A calendar date and time of day: ticks of 100 ns since 0001-01-01, which is also the default. Comparisons and
/// differences ignore the kind. Arithmetic stops at the ends of the years 1 to 9999.
class DateTime {
public:
    constexpr DateTime() = default;
    explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    /// Throws `std::out_of_range` if the calendar has no such moment.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static DateTime MinValue() { return {}; }
    static DateTime MaxValue();
    static DateTime UnixEpoch();
    static DateTime UtcNow();
    static DateTime Now() { return UtcNow().ToLocalTime(); }
    static DateTime Today() { return Now().Date(); }
    static DateTime FromUnixSeconds(int64_t seconds);
    static DateTime FromBinary(int64_t binary);
    /// Reads "yyyy-MM-dd", with or without " HH:mm:ss" or "THH:mm:ss" and decimals, or the time without its seconds
    /// (" HH:mm", of the minute's start); a final "Z" makes it UTC.
    static std::optional<DateTime> Parse(std::string_view text);

    int64_t Ticks() const { return _ticks; }
    DateTimeKind Kind() const { return _kind; }
    int Year() const;
    int Month() const;      ///< from 1
    int Day() const;        ///< from 1
    int DayOfYear() const;  ///< from 1
    int Hour() const { return TimeOfDay().Hours(); }
    int Minute() const { return TimeOfDay().Minutes(); }
    int Second() const { return TimeOfDay().Seconds(); }
    int Millisecond() const { return TimeOfDay().Milliseconds(); }
    /// The midnight that starts the day.
    DateTime Date() const { return *this - TimeOfDay(); }
    TimeSpan TimeOfDay() const { return TimeSpan(_ticks % TimeSpan::TicksPerDay); }

    DateTime AddMilliseconds(double milliseconds) const { return *this + TimeSpan::FromMilliseconds(milliseconds); }
    DateTime AddSeconds(double seconds) const { return *this + TimeSpan::FromSeconds(seconds); }
    DateTime AddHours(double hours) const { return *this + TimeSpan::FromHours(hours); }
    DateTime AddDays(double days) const { return *this + TimeSpan::FromDays(days); }

    /// A time of unspecified kind is taken to be of the other kind.
    DateTime ToLocalTime() const;
    DateTime ToUniversalTime() const;
    int64_t ToUnixSeconds() const;
    int64_t ToUnixMilliseconds() const;
    /// The ticks, with bit 62 set for UTC and bit 63 for local time. A local time is stored as its UTC instant, so it
    /// survives a change of time zone.
    int64_t ToBinary() const;

    /// "yyyy-MM-dd HH:mm:ss", whatever the locale.
    std::string ToString() const { return ToString("yyyy-MM-dd HH:mm:ss"); }
    std::string ToShortDateString() const { return ToString("yyyy-MM-dd"); }
    /// Runs of y, M, d, H, m, s and f, as in `TimeSpan::ToString`.
    std::string ToString(std::string_view pattern) const;

    bool operator==(const DateTime& other) const { return _ticks == other._ticks; }
    auto operator<=>(const DateTime& other) const { return _ticks <=> other._ticks; }
    DateTime operator+(TimeSpan span) const { return DateTime(_ticks + span.Ticks(), _kind); }
    DateTime operator-(TimeSpan span) const { return *this + -span; }
    TimeSpan operator-(DateTime other) const { return TimeSpan(_ticks - other._ticks); }
    DateTime& operator+=(TimeSpan span) { return *this = *this + span; }
    DateTime& operator-=(TimeSpan span) { return *this = *this - span; }

private:
    int64_t _ticks = 0;
    DateTimeKind _kind = DateTimeKind::Unspecified;
};

/// Where `DateTime::Now` comes from: the system's clock and time zone, unless replaced until the engine shuts down.
namespace WallClock {

void SetSource(std::function<int64_t()> utcTicks);
/// Fixes how far local time is ahead of UTC.
void SetUtcOffset(TimeSpan offset);

}  // namespace WallClock
}  // namespace Engine
