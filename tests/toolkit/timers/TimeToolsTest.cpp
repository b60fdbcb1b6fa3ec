/*
 * Checks how seconds become words or countdowns, with values at the edges where a unit appears or
 * rounding tips over, and how dates are built from numbers.
 */
#include "toolkit/timers/TimeTools.h"

using namespace GameCore;
using namespace GameCore::TimeTools;
using Engine::DateTime;

TEST(TimeTools, DurationsInWords) {
    struct Case {
        double seconds;
        const char* twoWords;
        const char* oneWord;
    };
    // The single word goes to the nearest unit, with an exact half hour going down: 5400 s is "1
    // hour", but 5460 s is "2 hours". Rounding comes before the choice of unit, so 59.5 s is a
    // minute.
    const Case cases[] = {
        {2.5, "2 sec", "2 sec"},      {59.5, "1 min", "1 min"},    {125, "2m 5s", "2 min"},
        {3600, "1 hour", "1 hour"},   {5400, "1h 30m", "1 hour"},  {5460, "1h 31m", "2 hours"},
        {7200, "2 hours", "2 hours"}, {9060, "2h 31m", "3 hours"},
    };
    for (const auto& [seconds, twoWords, oneWord] : cases) {
        EXPECT_EQ(SecToStringTwoWords(seconds), twoWords);
        EXPECT_EQ(SecToStringOneWord(seconds), oneWord);
    }
}

TEST(TimeTools, CountdownsGainUnitsAsTheyGrow) {
    struct Case {
        double seconds;
        const char* full;
        const char* compact;
        const char* twoUnits;
    };
    // 3599.9999 s must become a full hour and not 59:59. The two-unit form then moves from minutes
    // and seconds to hours and minutes.
    const Case cases[] = {
        {59.4, "00:00:59", "00:59", "00:59"},
        {3599.9999, "01:00:00", "01:00:00", "01:00"},
        {90061, "01:01:01:01", "01:01:01", "01:01"},
    };
    for (const auto& [seconds, full, compact, twoUnits] : cases) {
        EXPECT_EQ(SecToStringTo_HH_MM_SS(seconds), full);
        EXPECT_EQ(SecToStringTo_MM_SS(seconds), compact);
        EXPECT_EQ(SecToStringTo_HH_MM(seconds), twoUnits);
    }
}

TEST(TimeUtils, Dates) {
    const DateTime morning = TimeUtils::GetDateFromArray(std::array{2024, 3, 10, 7, 30, 0});
    EXPECT_EQ(TimeUtils::EndOfDay(morning), DateTime::Parse("2024-03-10 23:59:59.999"));
    // Five numbers instead of six give the default date, not an exception.
    EXPECT_EQ(TimeUtils::GetDateFromArray(std::array{2024, 3, 10, 7, 30}), DateTime());
}
