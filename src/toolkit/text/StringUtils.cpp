/*
 * Picks a plural form from a count's last digits and formats a countdown by its largest nonzero
 * unit and the one below.
 */
#include "toolkit/text/StringUtils.h"

#include "engine/core/DateTime.h"
#include "engine/core/Text.h"

using namespace Engine;

namespace GameCore::StringUtils {

std::string GetProperNumeralString(int64_t count, std::string item_1, std::string item_2_4, std::string item_5_20) {
    count %= 100;
    // Values up to 19 stay whole so that the teens miss the singular: 111 becomes 11 and takes the
    // third form, while 121 becomes 21, then 1.
    if (count >= 20) count %= 10;
    if (count == 1) return item_1;
    return count >= 2 && count <= 4 ? item_2_4 : item_5_20;
}

std::string SecondsToCooldown(int64_t value, std::string_view separator, std::string_view format,
                              bool showOnlySecondsIfLessThenMinute) {
    const auto unit = [&](int amount) { return Text::Number(amount, format); };
    const auto join = [&](const std::string& first, const std::string& second) {
        return Text::Format("{0}{2}{1}", first, second, separator);
    };
    if (value <= 0) return join(unit(0), unit(0));

    const TimeSpan left = TimeSpan::FromSeconds(static_cast<double>(value));
    // 90,000 seconds are one day and one hour, giving "1:01"; the smaller units are dropped.
    if (left.Days() > 0) return join(Text::Number(left.Days()), unit(left.Hours()));
    if (left.Hours() > 0) return join(unit(left.Hours()), unit(left.Minutes()));
    // With the flag set, 59 seconds give "59" instead of "00:59".
    if (left.Minutes() == 0 && showOnlySecondsIfLessThenMinute) return unit(left.Seconds());
    return join(unit(left.Minutes()), unit(left.Seconds()));
}

}  // namespace GameCore::StringUtils
