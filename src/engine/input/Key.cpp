/*
 * Turns a key into its name and back through one table, in which a name's index is the value of
 * its Key; two swapped names would still pass the size check.
 */
#include "engine/input/Key.h"

namespace Engine {

namespace {

// clang-format off
constexpr auto Names = std::to_array<std::string_view>({
    "None",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "1", "2", "3", "4", "5", "6", "7", "8", "9", "0",
    "Enter", "Escape", "Backspace", "Tab", "Space", "Shift", "Delete", "Home", "End", "Left", "Right", "Up", "Down",
    "Backquote"});
// clang-format on
static_assert(Names.size() == static_cast<size_t>(Key::Count));

}  // namespace

std::optional<Key> FindKey(std::string_view name) {
    const auto found = std::ranges::find(Names, name);
    if (found == Names.end()) return std::nullopt;
    return static_cast<Key>(found - Names.begin());
}

// Key::Count is one past the last name, so `at` throws for it.
std::string_view KeyName(Key key) { return Names.at(static_cast<size_t>(key)); }

}  // namespace Engine
