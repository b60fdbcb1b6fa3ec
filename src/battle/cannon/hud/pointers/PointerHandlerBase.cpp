/*
 * Turns a target's projected screen point into a pointer's place and turn. A caller projects the
 * target, asks InSight, takes a ring or edge position if the answer is no, and feeds that position
 * to GetIndicatorRotation. Every length comes from the canvas size multiplied by its scale, which
 * converts canvas units to pixels. The canvas rect and the camera are looked up on first use and
 * kept. Without a canvas the size counts as zero and the scale as one.
 */
#include "battle/cannon/hud/pointers/PointerHandlerBase.h"

#include <cmath>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/RectTransform.h"
#include "engine/content/Fields.h"
#include "engine/render/Camera.h"

using namespace Engine;

namespace GameCore {

namespace {

// Offsets from the middle up to this length have no usable direction; OnRing then returns the
// middle itself instead of normalizing a near-zero vector.
constexpr float NoDirection = 1e-5f;

}  // namespace

REGISTER_TYPE(PointerHandlerBase, UIElement);

void PointerHandlerBase::Describe(Fields<PointerHandlerBase>& fields) {
    fields.Add("inSightType", &PointerHandlerBase::inSightType)
        .Add("offset", &PointerHandlerBase::offset)
        .Add("outOfSightOffset", &PointerHandlerBase::outOfSightOffset)
        .Add("imageRange", &PointerHandlerBase::imageRange)
        .Add("uniqueImageRange", &PointerHandlerBase::uniqueImageRange)
        .Add("detectRange", &PointerHandlerBase::detectRange);
}

Ref<RectTransform> PointerHandlerBase::CanvasRect() {
    // The search is repeated on each call until a scaler is found among the parents.
    if (!canvasRect) {
        if (const auto scaler = GetInParents<CanvasScaler>()) canvasRect = RectTransform::Of(scaler);
    }
    return canvasRect;
}

Ref<Camera> PointerHandlerBase::MainCamera() {
    if (!mainCamera) mainCamera = Camera::Main();
    return mainCamera;
}

// The x scale stands for both axes, so the canvas must be scaled evenly.
float PointerHandlerBase::CanvasScale() { return CanvasRect() ? CanvasRect()->GetTransform()->LocalScale().x : 1.0f; }

Vector3 PointerHandlerBase::CanvasCenter() {
    const Vector2 size = CanvasRect() ? CanvasRect()->Size() : Vector2(0);
    return {size.x / 2 * CanvasScale(), size.y / 2 * CanvasScale(), 0};
}

// Half the height, so a ring fits a landscape screen: 1080 units at scale 2 give 1080 px, and a
// range of 0.8 puts the ring at 864 px.
float PointerHandlerBase::ScreenRadius() { return (CanvasRect() ? CanvasRect()->Size().y : 0) / 2 * CanvasScale(); }

bool PointerHandlerBase::InSight(Vector3 p) {
    if (inSightType == TargetPointerInSightType::Radial) {
        // A point behind the camera can still project into the circle, so depth is tested first.
        if (p.z < 0) return false;
        const Vector3 center = CanvasCenter();
        return Length(Vector2(p.x, p.y) - Vector2(center.x, center.y)) <= DetectRadius();
    }
    const Vector2 size = CanvasRect() ? CanvasRect()->Size() * CanvasScale() : Vector2(0);
    return p.x >= 0 && p.y >= 0 && p.z >= 0 && p.x <= size.x && p.y <= size.y;
}

Quaternion PointerHandlerBase::GetIndicatorRotation(Vector3 p) {
    const Vector3 center = CanvasCenter();
    return AngleAxis(SignedAngle({0, -1}, {p.x - center.x, p.y - center.y}), {0, 0, 1});
}

Vector3 PointerHandlerBase::OnRing(Vector3 p, bool isBehind, float radius) {
    const Vector3 center = CanvasCenter();
    Vector3 direction(p.x - center.x, p.y - center.y, 0);
    direction = Length(direction) <= NoDirection ? Vector3(0) : Normalized(direction);
    if (isBehind) direction = -direction;
    return center + direction * radius;
}

Vector3 PointerHandlerBase::OutOfRangeIndicatorPositionRadial(Vector3 p, bool isBehind) {
    return OnRing(p, isBehind, ImageRadius());
}

Vector3 PointerHandlerBase::OutOfRangeForUniqueIndicatiorPositionRadial(Vector3 p, bool isBehind) {
    return OnRing(p, isBehind, UniqueImageRadius());
}

Vector3 PointerHandlerBase::OutOfRangeIndicatorPositionOffScreen(Vector3 p, bool isBehind) {
    const Vector3 center = CanvasCenter();
    const float scale = CanvasScale();
    const Vector2 size = CanvasRect() ? CanvasRect()->Size() : Vector2(0);
    float dx = p.x - center.x;
    float dy = p.y - center.y;
    // A target behind the camera projects mirrored through the middle.
    if (isBehind) {
        dx = -dx;
        dy = -dy;
    }
    // These are canvas units while dx and dy are pixels; the scale cancels out of the comparison
    // and is applied to the result. For 1920x1080 at scale 1 with offset 50 the halves are 910 and
    // 490. With dx 1000 and dy 100, 0.91 is less than 4.9, so the side edge is met first: x is 910
    // and y is 91.
    const float halfWidth = size.x / 2 - outOfSightOffset;
    const float halfHeight = size.y / 2 - outOfSightOffset;
    float x = 0;
    float y = 0;
    // A target straight ahead divides by zero here, and the comparison then picks the top or bottom edge.
    if (halfWidth / std::abs(dx) < halfHeight / std::abs(dy)) {
        x = scale * halfWidth * (dx < 0 ? -1.0f : 1.0f);
        y = x * std::tan(DegToRad * SignedAngle({1, 0}, {dx, dy}));
    } else {
        y = scale * halfHeight * (dy < 0 ? -1.0f : 1.0f);
        x = -y * std::tan(DegToRad * SignedAngle({0, 1}, {dx, dy}));
    }
    return {center.x + x, center.y + y, 0};
}

}  // namespace GameCore
