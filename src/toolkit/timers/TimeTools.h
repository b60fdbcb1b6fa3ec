#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "engine/core/DateTime.h"

/// Calendar helpers.
namespace GameCore::TimeUtils {

inline constexpr int64_t TicksPerSecond = Engine::TimeSpan::TicksPerSecond;

/// Whole seconds since 1970, UTC.
int64_t Now();
/// From year, month, day, hour, minute and second; the earliest date if there are fewer numbers.
Engine::DateTime GetDateFromArray(std::span<const int> array);
/// 23:59:59.999 of the same day, of unspecified kind.
Engine::DateTime EndOfDay(Engine::DateTime dateTime);

}  // namespace GameCore::TimeUtils

/// The texts of durations.
namespace GameCore::TimeTools {

inline const Engine::DateTime EpochStart = Engine::DateTime::UnixEpoch();

/// Seconds since `EpochStart`, with their fraction.
double UTCTimeNowSinceEpoch();

/// "2h 5m", "1 hour", "2m 5s", "45 sec". The hours of a long duration go on past 24.
std::string SecToStringTwoWords(double seconds);
/// "3 hours", "10 min", "45 sec". More than half an hour rounds the hours up.
std::string SecToStringOneWord(double seconds);

/// "01:02:05", with days in front from one day on.
std::string SecToStringTo_HH_MM_SS(double seconds);
/// "02:05", with hours in front from one hour on.
std::string SecToStringTo_MM_SS(double seconds);
std::string ToStringTo_MM_SS(Engine::TimeSpan timeSpan);
/// The two largest units: days and hours, hours and minutes, or minutes and seconds.
std::string SecToStringTo_HH_MM(double seconds);

}  // namespace GameCore::TimeTools
