/*
 * Compares the cost of a scheduled routine in one frame with that of a plain virtual call.
 * Routines starts 1000 copies of a routine that resumes each frame, sleeps or polls a condition,
 * then times the scheduler's pass over them. The replaced operator new at the end counts
 * allocations, which Routines reports beside the time.
 */
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "engine/core/Static.h"
#include "engine/core/Time.h"
#include "engine/routine/Scheduler.h"

using namespace Engine;

namespace {

constexpr int Count = 1000;

std::size_t allocations = 0;

struct Counter {
    virtual ~Counter() = default;
    [[gnu::noinline]] virtual void Step() { ++steps; }
    int steps = 0;
};

/// The yardstick for the others.
void VirtualCall(benchmark::State& state) {
    std::vector<std::unique_ptr<Counter>> counters(Count);
    for (auto& counter : counters) counter = std::make_unique<Counter>();
    benchmark::DoNotOptimize(counters.data());
    // One pass counts as 1000 iterations, so the reported time is for a single call.
    while (state.KeepRunningBatch(Count)) {
        for (const auto& counter : counters) counter->Step();
    }
}

Routine EveryFrame() {
    while (true) co_await NextFrame;
}

// A billion seconds is over 31 years, so at 1/60 s a frame the routine stays asleep throughout.
Routine ForAges() { co_await Seconds(1e9f); }

Routine UntilNever() {
    co_await Until([] { return false; });
}

/// The cost of one routine in one frame.
void Routines(benchmark::State& state, Routine (*make)()) {
    std::vector<RoutineHandle> handles;
    for (int i = 0; i < Count; ++i) Scheduler::Start(make(), handles);
    std::size_t allocated = 0;
    while (state.KeepRunningBatch(Count)) {
        // Taking the difference around each pass leaves out the allocations made while starting
        // the routines.
        const std::size_t before = allocations;
        Time::BeginFrame(1.0f / 60);
        Scheduler::Run(NextFrame);
        allocated += allocations - before;
    }
    state.counters["allocations"] = static_cast<double>(allocated);
    DestroyStatics();
}

BENCHMARK(VirtualCall);
BENCHMARK_CAPTURE(Routines, resumed, EveryFrame);
BENCHMARK_CAPTURE(Routines, asleep, ForAges);
BENCHMARK_CAPTURE(Routines, custom_wait, UntilNever);

}  // namespace

// Replaces the global operator for the whole program; malloc here must stay paired with free in
// both deletes.
void* operator new(std::size_t size) {
    ++allocations;
    if (void* memory = std::malloc(size)) return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
