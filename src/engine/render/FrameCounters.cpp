/*
 * Holds the tallies of drawing and of device memory, and times passes on request. A scope notes
 * the clock and the frame's triangle count when it begins, and its end adds the differences to the
 * entry of its pass, until `Take` empties the list.
 */
#include "engine/render/FrameCounters.h"

#include <chrono>

#include "engine/core/Static.h"
#include "engine/render/Window.h"
#include "engine/render/gl/Gl.h"

namespace Engine {

FrameCounters& FrameCounters::Current() {
    static Static<FrameCounters> counters;
    return *counters;
}

namespace {

Static<DeviceMemory> deviceMemory;

}  // namespace

DeviceMemory& DeviceMemory::Current() { return *deviceMemory; }

DeviceMemory* DeviceMemory::Existing() { return deviceMemory.Exists() ? &*deviceMemory : nullptr; }

namespace PassTimes {

namespace {

struct Record {
    bool enabled = false;
    std::vector<Spent> spent;
};

Static<Record> record;

double Now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

}  // namespace

void SetEnabled(bool enabled) { record->enabled = enabled; }

bool Enabled() { return record->enabled; }

std::vector<Spent> Take() { return std::exchange(record->spent, {}); }

Scope::Scope(const char* pass) {
    // Without a window there is no device to wait for, so `_pass` stays null and the destructor
    // does nothing.
    if (!record->enabled || !Window::IsOpen()) return;
    glFinish();
    _pass = pass;
    _start = Now();
    _triangles = FrameCounters::Current().triangles;
}

Scope::~Scope() {
    // Tests the pass, not the switch, so a scope begun while timing was on is still charged.
    if (!_pass) return;
    glFinish();
    std::vector<Spent>& spent = record->spent;
    auto found = std::ranges::find(spent, std::string_view(_pass), &Spent::pass);
    if (found == spent.end()) found = spent.insert(found, {_pass});
    found->seconds += Now() - _start;
    found->triangles += FrameCounters::Current().triangles - _triangles;
}

}  // namespace PassTimes

}  // namespace Engine
