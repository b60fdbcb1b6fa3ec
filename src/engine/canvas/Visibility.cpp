/*
 * Works out which surfaces can be seen and where a tap would land on an object. A `Snapshot`
 * gathers the placed surfaces at its first question and filters them by alpha and clip, and every
 * later answer is drawn from those lists. `TapPoint` builds on `ShownRects` and lets
 * `EventSystem::Reaches` judge each candidate point against the same placed surfaces. The free
 * functions at the end each build a snapshot for a single question.
 */
#include "engine/canvas/Visibility.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasOrder.h"
#include "engine/canvas/events/EventSystem.h"
#include "engine/canvas/text/Label.h"
#include "engine/core/Text.h"

namespace Engine::Visibility {

namespace {

constexpr float FaintestAlpha = 0.05f;
/// Shares of a rectangle's sides at which a tap is tried, the middle first.
constexpr float TapShares[] = {0.5f, 0.25f, 0.75f, 0.1f, 0.9f};

// Upper case, with each run of spaces and line breaks made one space: "Play\n  now" becomes "PLAY
// NOW".
std::string Comparable(std::string_view text) {
    return Text::Join(Text::SplitNonEmpty(Text::ToUpper(Text::Replace(text, "\n", " ")), ' '), " ");
}

// The nearest control going upwards, starting with the object itself.
Ref<SceneObject> ControlOf(const Ref<SceneObject>& object) {
    for (Ref<Transform> node = object->GetTransform(); node; node = node->Parent()) {
        if (AnswersPointers(node->GetObject())) return node->GetObject();
    }
    return nullptr;
}

bool HoldsControl(const Ref<SceneObject>& object) {
    return std::ranges::any_of(object->GetAllInChildren<Transform>(),
                               [](const Ref<Transform>& node) { return AnswersPointers(node->GetObject()); });
}

}  // namespace

void Snapshot::Gather() const {
    if (std::exchange(_gathered, true)) return;
    _placed = ScreenSurfacesInOrder();
    for (const auto& [surface, index, context] : _placed) {
        const auto* label = dynamic_cast<Label*>(surface);
        // A label's own alpha counts on top of what it inherits: 0.1 inherited times 0.4 of its
        // own is 0.04, which is too faint.
        if (context.alpha * (label ? label->Alpha() : 1.0f) < FaintestAlpha) continue;
        const Rect rect = surface->GetRectTransform()->ScreenRect().Intersection(context.clip);
        if (!rect.IsEmpty()) _shown.push_back({surface, rect});
    }
}

const std::vector<Shown>& Snapshot::Surfaces() const {
    Gather();
    return _shown;
}

std::vector<Rect> Snapshot::ShownRects(const Ref<SceneObject>& object) const {
    std::vector<Rect> rects;
    if (!object || !object->IsActiveInHierarchy()) return rects;
    std::optional<Rect> own;
    for (const auto& [surface, rect] : Surfaces()) {
        if (surface->GetObject() == object) {
            own = rect;
        } else if (surface->GetTransform()->IsChildOf(object->GetTransform())) {
            rects.push_back(rect);
        }
    }
    // Held back until now so that the reversal puts it first: own, A, B from back to front is
    // collected as A, B, own and returned as own, B, A.
    if (own) rects.push_back(*own);
    std::ranges::reverse(rects);
    return rects;
}

bool Snapshot::IsShown(const Ref<SceneObject>& object) const { return !ShownRects(object).empty(); }

std::vector<Ref<SceneObject>> Snapshot::LabelsWith(std::string_view text) const {
    const std::string wanted = Comparable(text);
    std::vector<Ref<SceneObject>> labels;
    for (const Shown& shown : Surfaces()) {
        const Ref<Label> label = shown.surface.As<Label>();
        if (!label) continue;
        const std::string held = Comparable(label->PlainText());
        if (Text::Contains(held, wanted)) {
            // Exact matches go in at the front, so among themselves the frontmost is first; the
            // others stay back to front.
            labels.insert(held == wanted ? labels.begin() : labels.end(), label->GetObject());
        }
    }
    return labels;
}

std::optional<Vector2> Snapshot::TapPoint(const Ref<SceneObject>& object) const {
    const std::vector<Rect> rects = ShownRects(object);
    if (rects.empty()) return std::nullopt;
    // An object with controls in it is its own target. Otherwise, as with the caption of a button,
    // the control above it must take the tap. A null object has already left through the empty
    // list.
    const Ref<SceneObject> target = HoldsControl(object) ? object : ControlOf(object);
    // A text of no control is tapped where it stands, unless a window that has just opened holds taps back there.
    if (!target)
        return EventSystem::HoldsAt(rects.front().Center()) ? std::nullopt : std::optional(rects.front().Center());

    // Up to 25 points per rectangle. One at (100, 200) sized 200 by 40 is tried at (200, 220)
    // first, then at (150, 220).
    for (const Rect& rect : rects) {
        for (const float y : TapShares) {
            for (const float x : TapShares) {
                const Vector2 point = rect.Min() + rect.Size() * Vector2(x, y);
                if (EventSystem::Reaches(point, target, _placed)) return point;
            }
        }
    }
    return std::nullopt;
}

std::vector<Shown> Surfaces() { return Snapshot().Surfaces(); }

bool IsShown(const Ref<SceneObject>& object) { return Snapshot().IsShown(object); }

std::vector<Ref<SceneObject>> LabelsWith(std::string_view text) { return Snapshot().LabelsWith(text); }

bool AnswersPointers(const Ref<SceneObject>& object) {
    using EventSystem::HandlersOn;
    return !HandlersOn<IPressHandler>(object).empty() || !HandlersOn<IClickHandler>(object).empty() ||
           !HandlersOn<IDragHandler>(object).empty();
}

std::optional<Vector2> TapPoint(const Ref<SceneObject>& object) { return Snapshot().TapPoint(object); }

}  // namespace Engine::Visibility
