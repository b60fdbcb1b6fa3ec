#pragma once

#include "engine/core/DateTime.h"

namespace Engine {

/// A wall clock that moves only when told to, in the UTC zone, for runs that must repeat exactly.
class SteppedClock {
public:
    /// Becomes the running engine's wall clock; it must outlive that engine.
    void Install() {
        WallClock::SetSource([this] { return _now.Ticks(); });
        WallClock::SetUtcOffset({});
    }

    DateTime Now() const { return _now; }
    void Set(DateTime utc) { _now = utc; }
    void Advance(double seconds) { _now = _now + TimeSpan(std::llround(seconds * TimeSpan::TicksPerSecond)); }

private:
    static constexpr int64_t NoonOfFirstJanuary2030 = 1'893'499'200;

    DateTime _now = DateTime::FromUnixSeconds(NoonOfFirstJanuary2030);
};

}  // namespace Engine
