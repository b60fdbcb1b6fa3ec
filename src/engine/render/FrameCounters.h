#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

/// What drawing one frame has cost, shadows and overlay included.
struct FrameCounters {
    int drawCalls = 0;  ///< submissions to the graphics device; an instanced one draws many copies
    int triangles = 0;
    int vertices = 0;       ///< as the vertex shaders run them, indexed ones once for each index
    int instances = 0;      ///< copies drawn, each of which would be a call of its own without instancing
    int stateChanges = 0;   ///< switches of the shader program
    int shadowCasters = 0;  ///< copies drawn into the shadow map, once for each of its parts
    int handOvers = 0;      ///< times the draws asked the device to start on what they had given it
    int eventReads = 0;     ///< times the window's events were read between the frame's draws, as it took so long

    /// Of the frame being drawn, or of the last one drawn.
    static FrameCounters& Current();
};

/// What lives on the graphics device now, as the engine made it.
struct DeviceMemory {
    struct Tally {
        int count = 0;
        int64_t bytes = 0;
    };

    Tally textures;
    Tally buffers;  ///< meshes' included
    Tally renderbuffers;
    Tally programs;  ///< the linked shaders, by the size of their binaries
    Tally meshes;    ///< models uploaded, by their vertices and indices

    int64_t TotalBytes() const { return textures.bytes + buffers.bytes + renderbuffers.bytes + programs.bytes; }

    static DeviceMemory& Current();
    /// None while the engine has not counted anything, or is shutting down.
    static DeviceMemory* Existing();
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
