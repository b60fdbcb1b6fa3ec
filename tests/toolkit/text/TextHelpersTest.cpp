/*
 * Checks plural forms, cooldown texts, lists of integers and the switch of the debug log.
 */
#include "support/World.h"
#include "toolkit/text/CustomDebug.h"
#include "toolkit/text/ListOfIntConverter.h"
#include "toolkit/text/StringUtils.h"

using namespace GameCore;

TEST(StringUtils, RussianPlurals) {
    // The last digit decides, except from 11 to 14 within each hundred: 21 takes "one" but 111
    // takes "many", and 104 takes "few" but 14 takes "many".
    const std::map<std::string, std::vector<int>> counts{
        {"one", {1, 21, 101}}, {"few", {2, 4, 22, 104}}, {"many", {0, 5, 11, 14, 20, 25, 111}}};
    for (const auto& [form, examples] : counts) {
        for (const int count : examples)
            EXPECT_EQ(StringUtils::GetProperNumeralString(count, "one", "few", "many"), form) << count;
    }
}

TEST(StringUtils, CooldownsShowTheTwoLargestUnits) {
    // 90061 s is a day, an hour, a minute and a second, so days and hours remain. With the last
    // argument true, less than a minute is shown without minutes.
    const std::map<int, std::string> texts{{-5, "00:00"}, {45, "45"}, {60, "01:00"}, {3725, "01:02"}, {90061, "1:01"}};
    for (const auto& [seconds, text] : texts) EXPECT_EQ(StringUtils::SecondsToCooldown(seconds, ":", "00", true), text);
    EXPECT_EQ(StringUtils::SecondsToCooldown(59), "00:59");
}

TEST(ListOfIntConverter, SkipsAndReportsBadPieces) {
    Testing::World world;
    world.AllowError("in ListOfIntConverter");
    // The inner call reads the text into numbers and the outer one writes them back. The empty
    // piece and "x" are the two that are reported.
    EXPECT_EQ(ListOfIntConverter::Convert(ListOfIntConverter::Convert(" -5 ;;x;7")), "-5;7;");
    EXPECT_EQ(world.Logged("Can't parse value"), 2);
}

TEST(CustomDebug, WritesOrdinaryLinesUntilSwitchedOff) {
    Testing::World world;
    Utils::CustomDebug::LogError("in red");
    Utils::CustomDebug::SetIsAvailable(false);
    Utils::CustomDebug::LogError("in red");
    EXPECT_EQ(world.Logged("in red"), 1);
}
