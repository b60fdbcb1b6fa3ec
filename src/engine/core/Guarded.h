#pragma once

#include <string_view>

namespace Engine {

/// Logs the exception being handled as an error.
void LogCurrentException(std::string_view where);

/// Runs a callback so that an exception ends it alone and is logged.
template <class Callback>
void RunGuarded(std::string_view where, Callback&& callback) {
    try {
        callback();
    } catch (...) {
        LogCurrentException(where);
    }
}

}  // namespace Engine
