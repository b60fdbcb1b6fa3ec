#pragma once

#include <chrono>
#include <future>

#include "engine/routine/Routine.h"

namespace ExtensionMethods {

/// Waits for work on another thread and passes on its exception. Work that was abandoned ends the routine quietly.
template <class T>
Engine::Routine AsIEnumerator(std::shared_future<T> task) {
    while (task.wait_for(std::chrono::seconds(0)) == std::future_status::timeout) co_await Engine::NextFrame;
    try {
        task.get();
    } catch (const std::future_error& error) {
        if (error.code() != std::future_errc::broken_promise) throw;
    }
}

}  // namespace ExtensionMethods
