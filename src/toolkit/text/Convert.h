#pragma once

#include <concepts>
#include <string>

#include "engine/core/Text.h"

/// Amounts for display.
namespace Utils::Convert {

inline constexpr double MIN_KILO = 10'000.0;
inline constexpr int DIVIDER_KILO = 1000;
inline constexpr double MIN_MILLION = 1'000'000.0;
inline constexpr int DIVIDER_MILLION = 1'000'000;
inline constexpr double MIN_BILLION = 1'000'000'000.0;
inline constexpr int DIVIDER_BILLION = 1'000'000'000;
inline constexpr double DIVIDER_TRILLION = 1'000'000'000'000.0;

/// "9999", "15.6K", "3.0B". Below a trillion the decimal is cut, so nobody is shown more than they have.
std::string ToStringWithPostfix(double value);

/// Whole, in at least two digits, grouped by spaces: "1 234 567".
inline std::string ToStringWithSeparator(double value) { return Engine::Text::Number(value, "0,0", " "); }
/// "1,234,567".
std::string ToStringWithSeparator(std::integral auto value) { return Engine::Text::Number(value, "N0"); }

}  // namespace Utils::Convert
