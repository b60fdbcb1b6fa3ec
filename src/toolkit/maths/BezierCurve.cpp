/*
 * Weighs the four control points by the cubic Bernstein polynomials, and samples the curve evenly
 * in time, not in length.
 */
#include "toolkit/maths/BezierCurve.h"

using namespace Engine;

namespace GameCore {

Vector3 BezierCurve::GetSegment(float time) const {
    const float t = Clamp01(time);
    const float rest = 1.0f - t;
    return rest * rest * rest * Points.at(0) + 3.0f * rest * rest * t * Points.at(1) +
           3.0f * rest * t * t * Points.at(2) + t * t * t * Points.at(3);
}

std::vector<Vector3> BezierCurve::GetSegments(int subdivisions) const {
    std::vector<Vector3> points;
    // Four subdivisions give times 0, 0.25, 0.5 and 0.75; zero or fewer give an empty list.
    for (int step = 0; step < subdivisions; ++step)
        points.push_back(GetSegment(static_cast<float>(step) / subdivisions));
    return points;
}

}  // namespace GameCore
