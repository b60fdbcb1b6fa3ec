/*
 * Passes values between the console and the objects it shows, through the functions stored in each
 * option. An option keeps the value last read, which changes only on a refresh, and a write is
 * followed by one.
 */
#include "engine/console/ConsoleOptions.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// A missing bound is infinite; booleans and text pass through unchanged. The minimum must not
// exceed the maximum, as `std::clamp` requires.
ConsoleOption::Value WithinRange(ConsoleOption::Value value, const ConsoleOptionInfo& info) {
    const double low = info.min.value_or(-INFINITY), high = info.max.value_or(INFINITY);
    if (auto* number = std::get_if<int>(&value)) {
        *number = static_cast<int>(std::clamp<double>(*number, low, high));
    } else if (auto* decimal = std::get_if<float>(&value)) {
        // Clamping would let NaN through, so it becomes 0 or the bound nearest to 0: in a range of
        // 2 to 5 it turns into 2.
        if (std::isnan(*decimal)) *decimal = static_cast<float>(std::clamp(0.0, low, high));
        *decimal = static_cast<float>(std::clamp<double>(*decimal, low, high));
    }
    return value;
}

}  // namespace

void ConsoleOption::Refresh() {
    if (read) _value = read();
}

// The value must hold the type that the option's kind calls for, or `std::get` throws. A choice
// out of range is ignored, not moved to the nearest name.
void ConsoleOption::Set(Value value) {
    if (!write) return;
    if (_kind == Kind::Choice) {
        const int last = static_cast<int>(choices.size()) - 1;
        if (std::get<int>(value) < 0 || std::get<int>(value) > last) return;
    }
    write(WithinRange(std::move(value), _info));
    // Shows what the object really holds now, which its setter may have made different from the
    // value written.
    Refresh();
}

void ConsoleOption::Press() {
    if (press) press();
}

void ConsoleOptionContainer::Add(ConsoleOption option) {
    option.Refresh();
    _options.push_back(std::move(option));
}

// The pointers lead into `_options`, so a later `Add` can leave them dangling. The stable sort
// keeps options of equal order as they were added.
std::vector<std::pair<std::string, std::vector<ConsoleOption*>>> ConsoleOptionContainer::Categories() {
    std::vector<std::pair<std::string, std::vector<ConsoleOption*>>> categories;
    for (ConsoleOption& option : _options) {
        auto category = std::ranges::find(categories, option.Info().category, &decltype(categories)::value_type::first);
        if (category == categories.end()) category = categories.insert(categories.end(), {option.Info().category, {}});
        category->second.push_back(&option);
    }
    for (auto& [name, options] : categories) {
        std::ranges::stable_sort(options, {}, [](const ConsoleOption* option) { return option->Info().order; });
    }
    return categories;
}

ConsoleOption* ConsoleOptionContainer::Find(std::string_view name) {
    const auto found = std::ranges::find(_options, name, &ConsoleOption::Name);
    return found == _options.end() ? nullptr : &*found;
}

void ConsoleOptionContainer::RefreshAll() {
    for (ConsoleOption& option : _options) option.Refresh();
}

void ConsoleOptionContainer::OnPropertyChanged(const std::string& name) {
    if (ConsoleOption* option = Find(name)) option->Refresh();
}

}  // namespace Engine
