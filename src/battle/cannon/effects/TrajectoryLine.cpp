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
    fields.Required("arrowedLine", &TrajectoryLine::_arrowedLine).Required("glowLine", &TrajectoryLine::_glowLine);
}

void TrajectoryLine::SetPoints(const std::vector<Vector3>& points) {
    _arrowedLine->points = points;
    _glowLine->points = points;
}

int TrajectoryLine::PositionCount() const { return static_cast<int>(_arrowedLine->points.size()); }

Vector3 TrajectoryLine::GetPosition(int index) const { return _arrowedLine->points.at(index); }

void TrajectoryLine::OnFrame() { _arrowedLine->textureOffset = {-ArrowsPerSecond * Time::Now(), 0}; }

}  // namespace GameCore
