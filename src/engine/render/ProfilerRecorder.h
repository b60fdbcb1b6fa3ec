#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/content/Enum.h"

namespace Engine {

/// Where a counter belongs. A recorder finds a counter only under its own category.
enum class ProfilerCategory { Render, Memory, Internal };
ENUM_NAMES(ProfilerCategory, Render, Memory, Internal);

struct ProfilerRecorderOptions {
    bool wrapAroundWhenCapacityReached = true;  ///< else it stops keeping samples once full
    bool sumAllSamplesInFrame = true;           ///< one sample a frame; the engine's counters are per frame anyway
};

/// Keeps the last samples of one engine counter, one a frame, from the frame after it started.
///
/// Counters, by category; times are in nanoseconds, memory in bytes:
///
/// | counter | category | measures |
/// |---|---|---|
/// | "SetPass Calls Count" | render | switches of the shader program |
/// | "Draw Calls Count" | render | copies drawn, one call each without instancing |
/// | "Total Batches Count" | render | submissions to the graphics device |
/// | "Shadow Casters Count" | render | copies drawn into the shadow map |
/// | "Triangles Count", "Vertices Count" | render | drawn |
/// | "CPU Total Frame Time" | render | wall time of the frame |
/// | "CPU Main Thread Frame Time" | internal | the main thread's CPU time over the frame |
/// | "CPU Render Thread Frame Time" | render | handing the frame to the graphics device |
/// | "GPU Frame Time" | render | known, but not measured here: its recorder never runs |
/// | "Total Used Memory" | memory | resident memory of the process |
/// | "Gfx Used Memory", "Video Used Memory" | memory | everything on the graphics device |
/// | "Texture Count", "Texture Memory" | memory | textures on the device |
/// | "Mesh Count", "Mesh Memory" | memory | models uploaded to it |
/// | "Material Count", "Material Memory" | memory | shader programs linked, by their binaries |
///
/// Counts of drawing are those of the last frame drawn.
class ProfilerRecorder {
public:
    /// Not running.
    ProfilerRecorder() = default;

    /// Not running for a counter unknown under the category, or one that cannot be measured here.
    static ProfilerRecorder StartNew(ProfilerCategory category, std::string_view statName, int capacity = 1,
                                     ProfilerRecorderOptions options = {});

    bool IsRunning() const;
    /// The newest sample; 0 without one.
    int64_t LastValue() const;
    /// Samples kept, at most the capacity.
    int Count() const;
    int Capacity() const;
    /// Oldest first. Throws outside 0 to `Count()` - 1.
    int64_t GetSample(int index) const;

    /// Stops it and lets its samples go. Harmless twice.
    void Dispose();

    /// Takes a sample of every running recorder; the engine calls it once at the end of each frame.
    static void SampleFrame();

    struct Ring;

private:
    std::shared_ptr<Ring> _ring;
};

}  // namespace Engine
