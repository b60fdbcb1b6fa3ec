#pragma once

#include <string>
#include <vector>

namespace Engine {

/// What drawing one frame has cost, shadows and overlay included.
struct FrameCounters {
    int drawCalls = 0;
    int triangles = 0;

    /// Of the frame being drawn, or of the last one drawn.
    static FrameCounters& Current();
};

/// Where the time of drawing goes, pass by pass. While it is on, every pass waits for the graphics device before and
/// after its work, so that each is charged with its own: frames take longer, and the passes add up to about the whole.
namespace PassTimes {

void SetEnabled(bool enabled);
bool Enabled();

struct Spent {
    std::string pass;
    double seconds = 0.0;
    int triangles = 0;
};

/// What each pass has cost since the last call, in the order in which the passes were first met.
std::vector<Spent> Take();

/// Charges the time until its end to one pass. Scopes do not nest.
class Scope {
public:
    explicit Scope(const char* pass);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

private:
    const char* _pass = nullptr;  ///< none while timing is off
    double _start = 0.0;
    int _triangles = 0;  ///< drawn in the frame before it began
};

}  // namespace PassTimes

}  // namespace Engine
