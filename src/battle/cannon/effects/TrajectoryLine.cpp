/*
 * Feeds the same points to two lines and scrolls the texture of one. The arrowed line also serves
 * as the store that the point queries read back.
 */
#include "battle/cannon/effects/TrajectoryLine.h"

#include "engine/content/Fields.h"
#include "engine/core/Time.h"
#include "engine/render/effects/Ribbons.h"

namespace GameCore {

using namespace Engine;

namespace {

constexpr float ArrowsPerSecond = 4;

}  // namespace

REGISTER_TYPE(TrajectoryLine, Component);

void TrajectoryLine::Describe(Fields<TrajectoryLine>& fields) {
    fields.Required("arrowedLine", &TrajectoryLine::arrowedLine).Required("glowLine", &TrajectoryLine::glowLine);
}

void TrajectoryLine::SetPoints(const std::vector<Vector3>& points) {
    arrowedLine->points = points;
    glowLine->points = points;
}

int TrajectoryLine::PositionCount() const { return static_cast<int>(arrowedLine->points.size()); }

Vector3 TrajectoryLine::GetPosition(int index) const { return arrowedLine->points.at(index); }

// Derived from the clock, not summed, so the frame rate doesn't matter: at 2 s the offset is -8.
void TrajectoryLine::OnFrame() { arrowedLine->textureOffset = {-ArrowsPerSecond * Time::Now(), 0}; }

}  // namespace GameCore
