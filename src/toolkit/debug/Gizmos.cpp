/*
 * Draws wireframe helpers by breaking each shape into straight lines for `DebugDraw`. The `Gizmos`
 * calls share one current colour, which stays until it is set again, while the raycast, cylinder
 * and `DebugDrawImpls` calls do not touch it. Arcs, circles and spheres are approximated in fixed
 * steps. A component at the end draws one such shape at its object each frame.
 */
#include "toolkit/debug/Gizmos.h"

#include "engine/content/Fields.h"
#include "engine/render/DebugDraw.h"

namespace GameCore {

using namespace Engine;

namespace {

constexpr float FullCircle = 360.0f;
constexpr float ArcStep = 10.0f;    ///< degrees
constexpr float CircleStep = 0.1f;  ///< radians
constexpr Color ListenerColor{0.0f, 0.25f, 0.75f, 0.2f};
constexpr Color TriggerColor{0.75f, 0.0f, 0.0f, 0.2f};

// Some helpers below overwrite this and do not restore it, so set the colour before each group of
// draws.
Static<Color> currentColor;

}  // namespace

void Gizmos::SetColor(Color color) { *currentColor = color; }

void Gizmos::DrawLine(Vector3 from, Vector3 to) { DebugDraw::Line(from, to, *currentColor); }

void Gizmos::DrawSphere(Vector3 center, float radius) {
    // Three full circles, one about each world axis, stand for the sphere.
    for (Vector3 axis : {Right, Up, Forward}) {
        GizmosImpls::DrawWireSemicircle(center, Perpendicular(axis), radius, FullCircle, axis);
    }
}

void Gizmos::DrawCube(const Matrix4& localToWorld, Vector3 size) {
    constexpr int Corners = 8;
    const auto corner = [&](int bits) {
        // The three low bits pick the side on x, y and z. Corner 5, binary 101, gives (1, 0, 1),
        // then (0.5, -0.5, 0.5) times the size, before the matrix is applied.
        return MultiplyPoint(localToWorld, (Vector3(bits & 1, bits >> 1 & 1, bits >> 2) - 0.5f) * size);
    };
    for (int bits = 0; bits < Corners; ++bits) {
        for (int axisBit : {1, 2, 4}) {
            // Going only from a clear bit to a set one draws each edge once: 8 corners by 3 axes
            // is 24 pairs, and half of them are the cube's 12 edges.
            if ((bits & axisBit) == 0) DrawLine(corner(bits), corner(bits | axisBit));
        }
    }
}

std::vector<std::pair<Vector3, Vector3>> Gizmos::ArcLines(Vector3 origin, Vector3 direction, float radius, float angle,
                                                          Vector3 axis, float startOffset) {
    const auto pointAt = [&](float degrees, float distance) {
        // Subtracting half the angle centres the arc on `direction`: a 90 degree arc runs from -45
        // to 45 degrees.
        return origin + AngleAxis(degrees - angle * 0.5f, axis) * direction * distance;
    };
    std::vector<std::pair<Vector3, Vector3>> lines;
    // A full circle starts on the rim, since it has no straight sides. The comparison is exact, so
    // 359.9 degrees still gets sides.
    Vector3 pen = pointAt(0.0f, angle == FullCircle ? radius : startOffset);
    // `std::exchange` returns the old pen position as the line's start and moves the pen to its
    // end, so the lines join up.
    const auto lineTo = [&](Vector3 point) { lines.emplace_back(std::exchange(pen, point), point); };

    if (angle != FullCircle) lineTo(pointAt(0.0f, radius));
    // The first pass repeats the point the pen is already at, giving a line of no length. A 90
    // degree arc makes 9 lines here, one more to the end of the arc and two sides, 12 in all.
    for (float degrees = 0.0f; degrees < angle; degrees += ArcStep) lineTo(pointAt(degrees, radius));
    // Lands exactly on the end even if the angle is no multiple of the step: at 95 degrees the
    // last line spans 5.
    lineTo(pointAt(angle, radius));
    if (angle != FullCircle) lineTo(pointAt(angle, startOffset));
    return lines;
}

void GizmosUtils::DrawCircle(const Ref<Transform>& center, float radius) {
    std::vector<Vector3> points;
    // The circle lies level, whatever the object's rotation. Steps of 0.1 up to 6.2 give 63
    // points.
    for (float angle = 0.0f; angle < 2.0f * Pi; angle += CircleStep) {
        points.push_back(center->Position() + Vector3(std::cos(angle), 0.0f, std::sin(angle)) * radius);
    }
    // Closes the last gap, about 0.08 radians, which the steps leave open. The angle 0 is always
    // added, so there is a first point.
    points.push_back(points.front());
    Gizmos::SetColor(Color::White);
    GizmosImpls::DrawLine(points);
}

void GizmosUtils::DrawWireSemicircle(Vector3 origin, Vector3 direction, float radius, float angle, Vector3 axis) {
    GizmosImpls::DrawWireSemicircle(origin, direction, radius, angle, axis);
}

void GizmosUtils::DrawTriggerListenerLine(Vector3 listenerPosition, Vector3 triggerPosition) {
    // The line changes colour halfway, so its two ends can be told apart; the trigger's colour
    // remains current afterwards.
    const Vector3 middle = Lerp(listenerPosition, triggerPosition, 0.5f);
    Gizmos::SetColor(ListenerColor);
    Gizmos::DrawLine(listenerPosition, middle);
    Gizmos::SetColor(TriggerColor);
    Gizmos::DrawLine(middle, triggerPosition);
}

void GizmosImpls::DrawWireSemicircle(Vector3 origin, Vector3 direction, float radius, float angle, Vector3 axis,
                                     float startOffset) {
    // Skips building the list of lines when nothing would be drawn.
    if (!DebugDraw::IsEnabled()) return;
    for (const auto& [from, to] : Gizmos::ArcLines(origin, direction, radius, angle, axis, startOffset)) {
        Gizmos::DrawLine(from, to);
    }
}

void GizmosImpls::DrawLine(const std::vector<Vector3>& points) {
    // Starting at 1 means that an empty list or a single point draws nothing.
    for (size_t index = 1; index < points.size(); ++index) Gizmos::DrawLine(points[index - 1], points[index]);
}

void GizmosImpls::DrawRaycast(Vector3 origin, Vector3 direction, float maxDistance, LayerMask layers,
                              Triggers triggers) {
    // Also spares the physics query when drawing is off. A ray without length or direction has
    // nothing to show.
    if (!DebugDraw::IsEnabled() || maxDistance <= 0.0f || Length(direction) <= 0.0f) return;
    const Ray ray(origin, direction);
    // Uses the ray's own direction, so that the drawn end matches the cast.
    const Vector3 end = ray.origin + ray.direction * maxDistance;
    if (const auto hit = Physics::Raycast(ray, maxDistance, layers, triggers)) {
        // Green runs to the hit and red covers the rest of the reach; without a hit the whole line
        // is green.
        DebugDraw::Line(origin, hit->point, Color::Green);
        DebugDraw::Line(hit->point, end, Color::Red);
    } else {
        DebugDraw::Line(origin, end, Color::Green);
    }
}

void DebugDrawImpls::DrawWireSemicircle(Vector3 origin, Vector3 direction, float radius, float angle, Vector3 axis,
                                        float startOffset) {
    if (!DebugDraw::IsEnabled()) return;
    for (const auto& [from, to] : Gizmos::ArcLines(origin, direction, radius, angle, axis, startOffset)) {
        // No colour is passed, so the one set through `Gizmos` has no effect here.
        DebugDraw::Line(from, to);
    }
}

void DebugDrawImpls::DrawCylinder(Vector3 start, Vector3 end, float radius, Color color, float durationSec) {
    if (!DebugDraw::IsEnabled()) return;
    const Vector3 axis = Normalized(end - start);
    const Vector3 across = Perpendicular(axis);
    const Vector3 otherWay = Cross(axis, across);
    // Only four lines along the sides are drawn, a quarter turn apart, without rings at the ends.
    for (Vector3 side : {otherWay, -otherWay, across, -across}) {
        DebugDraw::Line(start + side * radius, end + side * radius, color, durationSec);
    }
}

REGISTER_TYPE(DrawGizmo, Component);

void DrawGizmo::Describe(Fields<DrawGizmo>& fields) {
    fields.Add("color", &DrawGizmo::color)
        .Add("shape", &DrawGizmo::shape)
        .Add("size", &DrawGizmo::size)
        .Add("draw", &DrawGizmo::draw);
}

void DrawGizmo::OnLateFrame() {
    if (!draw || !DebugDraw::IsEnabled()) return;
    Gizmos::SetColor(color);
    if (shape == GizmoShape::Sphere) {
        // Here `size` is a radius and only the object's position counts. For the cube it is the
        // edge length, and the object's rotation and scale apply too: a size of 2 gives a sphere 4
        // across but an unscaled cube 2 across.
        Gizmos::DrawSphere(GetTransform()->Position(), size);
    } else {
        Gizmos::DrawCube(GetTransform()->LocalToWorld(), One * size);
    }
}

}  // namespace GameCore
