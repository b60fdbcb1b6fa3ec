#include "engine/render/FrameCounters.h"

#include "engine/core/Static.h"

namespace Engine {

FrameCounters& FrameCounters::Current() {
    static Static<FrameCounters> counters;
    return *counters;
}

}  // namespace Engine
