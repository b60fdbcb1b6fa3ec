/*
 * Splits the names of an enumeration out of one text and looks them up both ways, name to number
 * and back, by matching places in two parallel lists.
 */
#include "engine/content/Enum.h"

#include <algorithm>
#include <sstream>

namespace Engine {

EnumTable::EnumTable(const char* typeName, const char* names) : _typeName(typeName) {
    std::string list = names;
    std::ranges::replace(list, ',', ' ');
    std::istringstream words(list);
    for (std::string name; words >> name;) {
        // A name that is a keyword is declared with a trailing underscore.
        if (name.ends_with('_')) name.pop_back();
        _names.push_back(name);
    }
}

std::string EnumTable::NameOf(int value) const {
    // If two names share a number, the one listed first is given for both.
    const auto found = std::ranges::find(_values, value);
    return found == _values.end() ? std::to_string(value) : _names[found - _values.begin()];
}

std::optional<int> EnumTable::ValueOf(std::string_view name) const {
    const auto found = std::ranges::find(_names, name);
    if (found == _names.end()) return std::nullopt;
    return _values[found - _names.begin()];
}

}  // namespace Engine
