#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace Engine {

/// Runs jobs in order on a thread of its own. Destroying it asks the running job to stop and drops the others.
class BackgroundQueue {
public:
    using Job = std::function<void(const std::stop_token&)>;

    void Add(Job job);

private:
    void Run(const std::stop_token& stop);

    std::mutex _mutex;
    std::condition_variable_any _changed;
    std::deque<Job> _jobs;
    std::jthread _thread{[this](const std::stop_token& stop) { Run(stop); }};
};

}  // namespace Engine
