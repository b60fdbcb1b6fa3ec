/*
 * Pins down the arithmetic, text forms and saved form of DateTime, and the patterns of TimeSpan.
 * Most checks compare plain values; the time zone test instead replaces the source and offset of
 * WallClock, which are shared, and tears the statics down when done.
 */
#include "engine/core/DateTime.h"

#include "engine/core/Static.h"

using namespace Engine;

TEST(DateTime, CountsTicksFromYearOne) {
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), 621'355'968'000'000'000);
    EXPECT_EQ(DateTime().ToString(), "0001-01-01 00:00:00");
    // The same distance as the ticks above, at ten million ticks a second.
    EXPECT_EQ(DateTime().ToUnixSeconds(), -62'135'596'800);
    EXPECT_EQ(DateTime::MaxValue().ToString("dd-MM-yyyy HH:mm:ss.fff"), "31-12-9999 23:59:59.999");
    EXPECT_EQ(DateTime(2024, 2, 28, 23, 0, 0).AddHours(1).ToShortDateString(), "2024-02-29");
    EXPECT_EQ(DateTime(2024, 12, 31, 8, 0, 0).DayOfYear(), 366);
    // Adding past either end stops at that end, where building a date that does not exist throws.
    EXPECT_EQ(DateTime().AddDays(-1), DateTime::MinValue());
    EXPECT_EQ(DateTime(2030, 1, 1).AddDays(1e30), DateTime::MaxValue());
    EXPECT_THROW(DateTime(2023, 2, 29), std::out_of_range);
}

TEST(DateTime, ParsesItsOwnTextAndIso) {
    const DateTime noon(2030, 1, 2, 12, 0, 5);
    EXPECT_EQ(DateTime::Parse(noon.ToString()), noon);
    EXPECT_EQ(DateTime::Parse(noon.ToShortDateString()), noon.Date());
    EXPECT_EQ(DateTime::Parse("2030-01-02T12:00:05.25Z"), noon.AddMilliseconds(250));
    // An end or a cooldown saved without its seconds is of the minute it names, not no date (which reads as over).
    EXPECT_EQ(DateTime::Parse("2030-01-02 12:00"), noon.AddSeconds(-5));
    EXPECT_EQ(DateTime::Parse("2030-01-02T12:00Z"), DateTime(2030, 1, 2, 12, 0, 0, DateTimeKind::Utc));
    // Each is refused with an empty result: among them a day February lacks, hour 24, an hour
    // without minutes, and a fraction without seconds.
    for (const char* bad : {"", "soon", "2030-02-30", "2030-01-02 24:00:00", "2030-01-02 12",
                            "2030-01-02 12:00:", "2030-01-02 12:00.5", "2030-01-02 12:60", "2030-01-02x"}) {
        EXPECT_FALSE(DateTime::Parse(bad)) << bad;
    }
}

TEST(DateTime, ABinaryLocalTimeKeepsItsInstantInAnotherZone) {
    const DateTime utc(2030, 1, 1, 23, 0, 0, DateTimeKind::Utc);
    WallClock::SetSource([=] { return utc.Ticks(); });
    WallClock::SetUtcOffset(TimeSpan::FromHours(3));
    // 23:00 UTC plus three hours is 02:00 on the next day, so the local date is already 2 January.
    EXPECT_EQ(DateTime::Today(), DateTime(2030, 1, 2));
    const int64_t saved = DateTime::Now().ToBinary();

    WallClock::SetUtcOffset(TimeSpan::FromHours(-5));
    // The saved instant is still 23:00 UTC, which five hours behind reads as 18:00 on 1 January.
    EXPECT_EQ(DateTime::FromBinary(saved), DateTime(2030, 1, 1, 18, 0, 0));
    // The kind is stored above the ticks: bit 62 marks UTC.
    EXPECT_EQ(utc.ToBinary(), utc.Ticks() | int64_t{1} << 62);
    EXPECT_EQ(DateTime::FromBinary(utc.ToBinary()).Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime::FromBinary(0), DateTime::MinValue());
    DestroyStatics();
}

TEST(TimeSpan, PatternsShowComponents) {
    EXPECT_EQ(TimeSpan::FromHours(25).ToString(R"(hh\:mm\:ss)"), "01:00:00");
    // Rounding comes before the split into parts, so the seconds carry into the minute and never
    // show as 60.
    EXPECT_EQ(TimeSpan::FromSeconds(59.9996).ToString(R"(mm\:ss)"), "01:00");
    EXPECT_EQ(TimeSpan::FromSeconds(61.25).ToString(R"(m\m\ ss\.ff)"), "1m 01.25");
    // 90061 seconds are one day, one hour, one minute and one second.
    EXPECT_EQ(TimeSpan::FromSeconds(-90061).ToString(), "-1.01:01:01");
}
