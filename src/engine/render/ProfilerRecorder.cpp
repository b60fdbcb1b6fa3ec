/*
 * Records engine statistics under named counters, one sample at a time. `StartNew` looks up the
 * counter, gives the recorder a ring of samples and lists that ring as running. A registered
 * system then has `SampleFrame` push one value into each running ring, and the recorder's getters
 * read them back in order of age. The list holds weak pointers, so it keeps no ring alive.
 */
#include "engine/render/ProfilerRecorder.h"

#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

#include "engine/Application.h"
#include "engine/System.h"
#include "engine/core/Process.h"
#include "engine/core/Static.h"
#include "engine/render/FrameCounters.h"

namespace Engine {
namespace {

using Sampler = int64_t (*)();

struct Counter {
    ProfilerCategory category;
    std::string_view name;
    Sampler sample;  ///< none for a counter that cannot be measured here
};

// Cuts off fractions of a nanosecond; 0.5 s gives 500000000.
int64_t Nanoseconds(double seconds) { return static_cast<int64_t>(seconds * 1e9); }

const FrameCounters& Drawn() { return FrameCounters::Current(); }
const DeviceMemory& Device() { return DeviceMemory::Current(); }
const Application::FrameTimes& Times() { return Application::Current().LastFrameTimes(); }

constexpr auto Render = ProfilerCategory::Render;
constexpr auto Memory = ProfilerCategory::Memory;

// A counter is found only under its own category. An instanced submission of 50 copies adds 50 to
// "Draw Calls Count" but 1 to "Total Batches Count".
const Counter counters[] = {
    {Render, "SetPass Calls Count", []() -> int64_t { return Drawn().stateChanges; }},
    {Render, "Draw Calls Count", []() -> int64_t { return Drawn().instances; }},
    {Render, "Total Batches Count", []() -> int64_t { return Drawn().drawCalls; }},
    {Render, "Shadow Casters Count", []() -> int64_t { return Drawn().shadowCasters; }},
    {Render, "Triangles Count", []() -> int64_t { return Drawn().triangles; }},
    {Render, "Vertices Count", []() -> int64_t { return Drawn().vertices; }},
    {Render, "CPU Total Frame Time", [] { return Nanoseconds(Times().total); }},
    {ProfilerCategory::Internal, "CPU Main Thread Frame Time", [] { return Nanoseconds(Times().mainThread); }},
    {Render, "CPU Render Thread Frame Time", [] { return Nanoseconds(Times().draw); }},
    {Render, "GPU Frame Time", nullptr},
    {Memory, "Total Used Memory", Process::ResidentBytes},
    {Memory, "Gfx Used Memory", [] { return Device().TotalBytes(); }},
    {Memory, "Video Used Memory", [] { return Device().TotalBytes(); }},
    {Memory, "Texture Count", []() -> int64_t { return Device().textures.count; }},
    {Memory, "Texture Memory", [] { return Device().textures.bytes; }},
    {Memory, "Mesh Count", []() -> int64_t { return Device().meshes.count; }},
    {Memory, "Mesh Memory", [] { return Device().meshes.bytes; }},
    {Memory, "Material Count", []() -> int64_t { return Device().programs.count; }},
    {Memory, "Material Memory", [] { return Device().programs.bytes; }},
};

const Counter* FindCounter(ProfilerCategory category, std::string_view name) {
    for (const Counter& counter : counters) {
        if (counter.category == category && counter.name == name) return &counter;
    }
    return nullptr;
}

}  // namespace

struct ProfilerRecorder::Ring {
    Sampler sample;
    int capacity;
    ProfilerRecorderOptions options;
    std::vector<int64_t> samples;  ///< oldest first once unrolled from `next`
    int next = 0;                  ///< where the next sample goes once the ring is full
    bool running = true;

    // With room for 3 and wrapping on, the values 1 to 5 leave {4, 5, 3} and `next` at 2, the
    // place of the oldest. Without wrapping, the ring keeps 1, 2, 3 and drops the rest, though it
    // still counts as running.
    void Push(int64_t value) {
        if (static_cast<int>(samples.size()) < capacity) {
            samples.push_back(value);
        } else if (options.wrapAroundWhenCapacityReached) {
            samples[next] = value;
            next = (next + 1) % capacity;
        }
    }
};

namespace {

/// The running recorders; a disposed one drops out at the next sample.
Static<std::vector<std::weak_ptr<ProfilerRecorder::Ring>>> running;

}  // namespace

ProfilerRecorder ProfilerRecorder::StartNew(ProfilerCategory category, std::string_view statName, int capacity,
                                            ProfilerRecorderOptions options) {
    ProfilerRecorder recorder;
    const Counter* counter = FindCounter(category, statName);
    // An unknown or unmeasurable counter, or a capacity below 1, gives a recorder without a ring:
    // it is not running, and its count, capacity and last value are 0. `Push` relies on the
    // capacity being at least 1.
    if (!counter || !counter->sample || capacity < 1) return recorder;
    recorder._ring = std::make_shared<Ring>(Ring{.sample = counter->sample, .capacity = capacity, .options = options});
    running->push_back(recorder._ring);
    return recorder;
}

bool ProfilerRecorder::IsRunning() const { return _ring && _ring->running; }

int64_t ProfilerRecorder::LastValue() const {
    if (!_ring || _ring->samples.empty()) return 0;
    const int count = Count();
    // The newest lies just before `next`, going round. For {4, 5, 3} with `next` at 2 that is (2 +
    // 3 - 1) % 3 = 1, the 5. Until the ring is full `next` is 0, which gives the last element.
    return _ring->samples[(_ring->next + count - 1) % count];
}

int ProfilerRecorder::Count() const { return _ring ? static_cast<int>(_ring->samples.size()) : 0; }

int ProfilerRecorder::Capacity() const { return _ring ? _ring->capacity : 0; }

int64_t ProfilerRecorder::GetSample(int index) const {
    const int count = Count();
    if (index < 0 || index >= count) throw std::out_of_range("No profiler sample " + std::to_string(index));
    // Index 0 is the oldest. Dividing by the count works for a part-filled ring as well, since
    // `next` leaves 0 only once count and capacity are equal.
    return _ring->samples[(_ring->next + index) % count];
}

void ProfilerRecorder::Dispose() {
    // The flag is cleared before letting go, so that sampling stops even if something else still
    // holds the ring.
    if (_ring) _ring->running = false;
    _ring.reset();
}

void ProfilerRecorder::SampleFrame() {
    // Sampling and clearing out share one pass: returning true drops a ring that is gone or
    // stopped, and the others take their sample on the way. A sampler must not start a recorder,
    // as that would change the list during the pass.
    std::erase_if(*running, [](const std::weak_ptr<Ring>& weak) {
        const auto ring = weak.lock();
        if (!ring || !ring->running) return true;
        ring->Push(ring->sample());
        return false;
    });
}

namespace {

void SampleProfilerRecorders() {
    // Asking `Exists` first avoids touching the list before any recorder has been started. While
    // the application is paused no samples are added, so the rings keep their values.
    if (running.Exists() && !Application::Current().IsPaused()) ProfilerRecorder::SampleFrame();
}

REGISTER_SYSTEM(Phase::Network, SampleProfilerRecorders);

}  // namespace

}  // namespace Engine
