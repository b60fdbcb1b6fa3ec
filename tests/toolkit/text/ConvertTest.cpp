/*
 * Pins down how amounts become short or grouped text.
 */
#include "toolkit/text/Convert.h"

#include "support/World.h"
#include "toolkit/text/Loc.h"

using namespace Utils::Convert;

TEST(Convert, ShortensLargeAmountsInTheCurrentLanguage) {
    Testing::World world;
    Loc::SetLanguage("English");
    // Thousands are cut, not rounded: 15'678 gives 15.6K, and 999'999 stays below a million.
    // Negative amounts get no postfix.
    const std::map<double, std::string> texts{
        {-50'000, "-50000"}, {9999, "9999"},    {10'000, "10.0K"}, {15'678, "15.6K"},
        {999'999, "999.9K"}, {250e6, "250.0M"}, {3e9, "3.0B"},     {2.56e12, "2.6T"},
    };
    for (const auto& [amount, text] : texts) EXPECT_EQ(ToStringWithPostfix(amount), text);

    Loc::SetLanguage("Russian");
    EXPECT_EQ(ToStringWithPostfix(15'678), "15,6К") << "decimals follow the language";
}

TEST(Convert, GroupsRealsAndIntegersDifferently) {
    EXPECT_EQ(ToStringWithSeparator(1'234'566.5), "1 234 567");
    // Reals are rounded and padded to two digits, unlike integers.
    EXPECT_EQ(ToStringWithSeparator(5.0f), "05");
    EXPECT_EQ(ToStringWithSeparator(1'234'567), "1,234,567");
}
