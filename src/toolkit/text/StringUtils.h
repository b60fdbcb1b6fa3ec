#pragma once

#include <cstdint>
#include <string>
#include <string_view>

/// Plural forms and countdown texts.
namespace GameCore::StringUtils {

inline const std::string Plus = "+";

/// The form that Russian uses with the count: the first for 1 and 21, the second for 2 to 4 and 22, else the third.
std::string GetProperNumeralString(int64_t count, std::string item_1, std::string item_2_4, std::string item_5_20);

/// The two largest units of a countdown, each in the number pattern `format` (days never are): "1:01", "01:02",
/// "00:59".
std::string SecondsToCooldown(int64_t value, std::string_view separator = ":", std::string_view format = "00",
                              bool showOnlySecondsIfLessThenMinute = false);

}  // namespace GameCore::StringUtils
