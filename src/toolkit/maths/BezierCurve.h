#pragma once

#include <vector>

#include "engine/core/Maths.h"

namespace GameCore {

/// A cubic curve from the first control point to the fourth. Throws `std::out_of_range` where one is missing.
class BezierCurve {
public:
    BezierCurve() : Points(4) {}
    explicit BezierCurve(std::vector<Engine::Vector3> points) : Points(std::move(points)) {}

    Engine::Vector3 StartPosition() const { return Points.at(0); }
    Engine::Vector3 EndPosition() const { return Points.at(3); }

    /// The point at `time`, which is clamped to [0, 1].
    Engine::Vector3 GetSegment(float time) const;
    /// The start of each of that many even steps; the end point is not among them.
    std::vector<Engine::Vector3> GetSegments(int subdivisions) const;

    std::vector<Engine::Vector3> Points;
};

}  // namespace GameCore
