#include "screens/widgets/layout/TrackWorldPoint.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/Graphic.h"
#include "engine/canvas/text/Label.h"
#include "engine/content/Fields.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Roster.h"

using namespace Engine;

namespace GameCore {
namespace {

/// A box of `size` centred on `centre`.
Rect BoxAt(Vector2 centre, Vector2 size) { return {centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y}; }

/// The centre moved as little as keeps the box inside `bounds`; a box wider than them is centred in them.
Vector2 Inside(Vector2 centre, Vector2 size, const Rect& bounds) {
    const auto clampAxis = [](float value, float half, float low, float high) {
        return high - low < 2 * half ? (low + high) / 2 : std::clamp(value, low + half, high - half);
    };
    return {clampAxis(centre.x, size.x / 2, bounds.x, bounds.XMax()),
            clampAxis(centre.y, size.y / 2, bounds.y, bounds.YMax())};
}

Rect Grown(const Rect& rect, float by) { return {rect.x - by, rect.y - by, rect.width + 2 * by, rect.height + 2 * by}; }

}  // namespace

REGISTER_TYPE(TrackWorldPoint, Component);
REGISTER_TYPE(LabelFreeZone, Component);

void TrackWorldPoint::Describe(Fields<TrackWorldPoint>& fields) {
    fields.Add("keepReadable", &TrackWorldPoint::keepReadable).Add("gap", &TrackWorldPoint::gap);
}

void TrackWorldPoint::OnEnabled() { Roster<TrackWorldPoint>::Join(this); }

void TrackWorldPoint::OnDisabled() { Roster<TrackWorldPoint>::Leave(this); }

void TrackWorldPoint::OnLateFrame() {
    const auto cam = Camera::Main();
    if (!cam) return;
    const Vector3 point = cam->WorldToScreenPoint(worldPoint);
    // A point off the screen, or behind the camera, leaves the label out of sight as it is; one that must stay
    // readable is not drawn at all then, so that no part of it shows at the edge.
    const bool shown = point.z > 0 && Screen::SafeArea().Contains(Vector2(point));
    GetTransform()->SetPosition(keepReadable && shown ? Vector3(Readable(Vector2(point)), point.z) : point);
    if (const auto graphic = Get<Graphic>(); graphic && keepReadable) graphic->SetEnabled(shown);
}

Vector2 TrackWorldPoint::Readable(Vector2 point) {
    const auto rect = GetTransform().As<RectTransform>();
    if (!rect || rect->Size().x <= 0) return point;
    // Canvas units to pixels, as the canvas scales this object.
    const float scale = rect->ScreenRect().width / rect->Size().x;
    Vector2 size = rect->Size() * scale;
    if (const auto label = Get<Label>()) size.x = std::min(size.x, label->PreferredWidth() * scale);
    const float margin = gap * scale;
    const Rect screen = Grown(Screen::SafeArea(), -margin);

    // What the box keeps off: the zones, and the readable labels already shown in this frame.
    std::vector<Rect> taken;
    for (const LabelFreeZone* zone : Roster<LabelFreeZone>::All()) taken.push_back(zone->Area());
    for (const TrackWorldPoint* other : Roster<TrackWorldPoint>::All()) {
        if (other != this && other->placedFrame == Time::Frame()) taken.push_back(other->placed);
    }

    Vector2 centre = Inside(point, size, screen);
    // A zone pushes the box out by its nearest side that leaves it on the screen; pushed into another zone, it tries
    // again from there, a few times at most.
    for (int pass = 0; pass < 3; ++pass) {
        bool moved = false;
        for (const Rect& zone : taken) {
            const Rect area = Grown(zone, margin);
            const Rect box = BoxAt(centre, size);
            if (area.IsEmpty() || !box.Overlaps(area)) continue;
            const std::array<Vector2, 4> ways = {Vector2(0, area.y - box.YMax()), Vector2(0, area.YMax() - box.y),
                                                 Vector2(area.x - box.XMax(), 0), Vector2(area.XMax() - box.x, 0)};
            std::optional<Vector2> best;
            for (const Vector2& way : ways) {
                const Vector2 candidate = centre + way;
                if (Inside(candidate, size, screen) != candidate) continue;
                if (!best || Length(way) < Distance(*best, centre)) best = candidate;
            }
            if (!best) continue;
            centre = *best;
            moved = true;
        }
        if (!moved) break;
    }
    placed = BoxAt(centre, size);
    placedFrame = Time::Frame();
    return centre;
}

Rect LabelFreeZone::Area() const {
    // A message faded out by its own group is not there to read past.
    if (const auto group = Get<CanvasGroup>(); group && group->Alpha() <= 0) return {};
    const auto rect = GetTransform().As<RectTransform>();
    return rect ? rect->ScreenRect() : Rect();
}

void LabelFreeZone::OnEnabled() { Roster<LabelFreeZone>::Join(this); }

void LabelFreeZone::OnDisabled() { Roster<LabelFreeZone>::Leave(this); }

}  // namespace GameCore
