/*
 * Draws bands through lists of points, either given ones or the path an object has just taken.
 * Once a frame AdvanceTrails ages and extends the marks of the trails on the roster, and Submit
 * later turns them into points without changing them. Line and Trail both hand their points, head
 * first, to SubmitThrough, which measures the band and queues it. A trail is on the roster from
 * OnEnabled to OnDisabled.
 */
#include "engine/render/effects/Ribbons.h"

#include "engine/content/Fields.h"
#include "engine/core/Time.h"
#include "engine/render/Roster.h"

namespace Engine {

REGISTER_TYPE(Ribbon, Renderer);
REGISTER_TYPE(Line, Ribbon);
REGISTER_TYPE(Trail, Ribbon);

namespace {

void AdvanceTrails() {
    for (Trail* trail : Roster<Trail>::All()) trail->Advance();
}

REGISTER_SYSTEM(Phase::Effects, AdvanceTrails);

}  // namespace

void Ribbon::Describe(Fields<Ribbon>& fields) {
    fields.Add("width", &Ribbon::width)
        .Add("widthCurve", &Ribbon::widthCurve)
        .Add("colorGradient", &Ribbon::colorGradient)
        .Add("sprite", &Ribbon::_sprite)
        .Add("spriteLength", &Ribbon::_spriteLength)
        .Add("minPixels", &Ribbon::_minPixels)
        .Add("onTop", &Ribbon::_onTop);
}

void Ribbon::SubmitThrough(DrawQueue& queue, const std::vector<Vector3>& points) const {
    std::vector<float> distances{0.0f};
    for (size_t i = 1; i < points.size(); i++)
        distances.push_back(distances.back() + Distance(points[i - 1], points[i]));
    // No points, a single one or several in the same place all give a length of zero, so the
    // division below is never by zero.
    if (distances.back() <= 0.0f) return;

    std::vector<DrawQueue::Knot> knots;
    for (size_t i = 0; i < points.size(); i++) {
        const float along = distances[i] / distances.back();
        // On a band of 6 m, a sprite length of 2 runs from 0 to 3 repeats, and a length of 0 runs
        // from 0 to 1.
        const float repeats = _spriteLength > 0.0f ? distances[i] / _spriteLength : along;
        knots.push_back({.position = points[i],
                         .width = width * widthCurve.Evaluate(along),
                         .color = color * colorGradient.Evaluate(along),
                         .u = repeats * textureTiling.x + Repeat(textureOffset.x, 1.0f)});
    }
    queue.AddRibbon({.sprite = &_sprite, .additive = additive, .onTop = _onTop}, knots, _minPixels);
}

void Line::Describe(Fields<Line>& fields) { fields.Add("points", &Line::points).Add("worldSpace", &Line::worldSpace); }

void Line::Submit(DrawQueue& queue) const {
    std::vector<Vector3> placed = points;
    if (!worldSpace) {
        for (Vector3& point : placed) point = GetTransform()->TransformPoint(point);
    }
    SubmitThrough(queue, placed);
}

void Trail::Describe(Fields<Trail>& fields) {
    fields.Add("time", &Trail::time).Add("emitting", &Trail::emitting).Add("step", &Trail::_step);
}

void Trail::Advance() {
    while (!_marks.empty() && Time::Now() - _marks.back().time > time) _marks.pop_back();
    const Vector3 position = GetTransform()->Position();
    if (emitting && (_marks.empty() || Distance(position, _marks.front().position) >= _step)) {
        _marks.push_front({position, Time::Now()});
    }
}

void Trail::Submit(DrawQueue& queue) const {
    std::vector<Vector3> points;
    // Marks lie up to a step behind the object, so its present position closes the gap. Once
    // emitting stops, the band stays behind at its newest mark.
    if (emitting) points.push_back(GetTransform()->Position());
    for (const Mark& mark : _marks) {
        if (points.empty() || mark.position != points.back()) points.push_back(mark.position);
    }
    SubmitThrough(queue, points);
}

void Trail::OnEnabled() {
    Renderer::OnEnabled();
    Roster<Trail>::Join(this);
}

void Trail::OnDisabled() {
    Renderer::OnDisabled();
    Roster<Trail>::Leave(this);
    // Otherwise a trail enabled again elsewhere would stretch a band from its old marks to the new
    // place.
    Clear();
}

}  // namespace Engine
