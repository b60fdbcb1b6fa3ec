#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Maths.h"

namespace Engine {

/// A program's arguments, from which options are taken one by one. Mistakes throw a `CommandLine::Error`.
class CommandLine {
public:
    struct Error : std::runtime_error {
        using runtime_error::runtime_error;
    };

    /// The longest side of a window that `TakeSize` lets a program open, in pixels.
    static constexpr unsigned LargestSide = 8192;

    CommandLine(int count, char** arguments) : _words(arguments + 1, arguments + count) {}

    bool TakeFlag(std::string_view name);
    std::optional<std::string> TakeValue(std::string_view name);
    std::optional<unsigned> TakeNumber(std::string_view name);
    std::optional<Vector2Int> TakeSize(std::string_view name);  ///< "WxH"

    /// What is left once every option has been taken: at most `most` words, none of them an option, nor a second
    /// value of one that takes a value once.
    std::vector<std::string> TakeRest(std::size_t most);

private:
    std::vector<std::string> _words;
    std::vector<std::string> _taken;  ///< the names of the options that take a value
};

}  // namespace Engine
