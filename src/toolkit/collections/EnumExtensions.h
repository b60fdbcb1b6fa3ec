#pragma once

#include "engine/content/Enum.h"
#include "toolkit/collections/EnumerableExtensions.h"

/// Stepping round the members of an enumeration that has `ENUM_NAMES`.
namespace Template::Tools::EnumExtensions {

/// In ascending order, except that negative members come last.
template <Engine::NamedEnum T>
std::vector<T> EnumToEnumerable() {
    std::vector<T> values = Engine::EnumValues<T>();
    std::ranges::sort(values, {}, [](T value) { return static_cast<unsigned>(value); });
    return values;
}

/// Every member once, from `startValue` round to the one before it. Throws `std::out_of_range` if that is no member.
template <Engine::NamedEnum T>
std::vector<T> IterateValues(T startValue) {
    const std::vector<T> values = EnumToEnumerable<T>();
    const int start = EnumerableExtensions::IndexOf(values, startValue);
    if (start < 0) throw std::out_of_range(Engine::EnumName(startValue) + " is not a member of the enumeration");
    return EnumerableExtensions::RingShiftRight(values, start);
}

/// The first member follows the last, and any value that is no member.
template <Engine::NamedEnum T>
T NextEnum(T value) {
    const std::vector<T> values = EnumToEnumerable<T>();
    return values[EnumerableExtensions::RingShiftIndexRight(values, EnumerableExtensions::IndexOf(values, value))];
}

template <Engine::NamedEnum T>
T PreviousEnum(T value) {
    return IterateValues(value).back();
}

template <Engine::NamedEnum T>
T Random() {
    return EnumerableExtensions::Random(EnumToEnumerable<T>());
}

}  // namespace Template::Tools::EnumExtensions
