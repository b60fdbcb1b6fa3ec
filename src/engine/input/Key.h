#pragma once

#include <optional>
#include <string_view>

namespace Engine {

/// A key by its place on an English keyboard, whatever the layout in use.
enum class Key {
    // clang-format off
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9, Digit0,
    Enter, Escape, Backspace, Tab, Space, Shift, Delete, Home, End, Left, Right, Up, Down, Backquote,
    Count
    // clang-format on
};

/// The key written `name` in content and scripts: "A", "1", "Space", "Left".
std::optional<Key> FindKey(std::string_view name);
std::string_view KeyName(Key key);

}  // namespace Engine
