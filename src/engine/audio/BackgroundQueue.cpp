/*
 * Hands jobs from the callers of Add to one thread, which runs them outside the lock so that Add
 * need not wait for a job.
 */
#include "engine/audio/BackgroundQueue.h"

namespace Engine {

void BackgroundQueue::Add(Job job) {
    const std::scoped_lock lock(_mutex);
    _jobs.push_back(std::move(job));
    _changed.notify_one();
}

void BackgroundQueue::Run(const std::stop_token& stop) {
    std::unique_lock lock(_mutex);
    // On a stop the wait still yields true while jobs remain, so the second test is what drops
    // them.
    while (_changed.wait(lock, stop, [this] { return !_jobs.empty(); }) && !stop.stop_requested()) {
        const Job job = std::move(_jobs.front());
        _jobs.pop_front();
        lock.unlock();
        job(stop);
        lock.lock();
    }
}

}  // namespace Engine
