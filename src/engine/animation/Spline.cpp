/*
 * Turns control points into a line of samples measured by length, and moves objects along it. The
 * samples and their distances are made together on first use and kept until `Rebuild` empties
 * them; the lookups by distance search them. A follower adds its step to its distance each frame,
 * runs the triggers between the old and the new one, deals with the ends, and then places its
 * object from the spline's position and tangent.
 */
#include "engine/animation/Spline.h"

#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/terrain/RailBed.h"
#include "engine/render/terrain/Terrain.h"

namespace Engine {

REGISTER_TYPE(Spline, Component);
REGISTER_TYPE(SplineFollower, Component);

namespace {

constexpr float SampleStep = 0.5f;  ///< m

}  // namespace

void Spline::Describe(Fields<Spline>& fields) {
    fields.Add("points", &Spline::_points)
        .Add("railway", &Spline::_railway)
        .Add("closed", &Spline::_closed)
        .Add("curved", &Spline::_curved);
}

float Spline::Length() const {
    // Called for its effect: it fills `_distances`, which then holds at least one entry, so `back`
    // is valid even without points.
    Samples();
    return _distances.back();
}

Vector3 Spline::PositionAt(float distance) const {
    const std::vector<Vector3>& samples = Samples();
    if (samples.size() < 2) return samples.empty() ? GetTransform()->Position() : samples.front();
    distance = Wrap(distance);
    // The search leaves out the first and last entries, so `next` is from 1 to the last index and
    // both neighbours exist. With distances 0, 0.5 and 1, a distance of 1 gives `next` = 2.
    const size_t next = std::upper_bound(_distances.begin() + 1, _distances.end() - 1, distance) - _distances.begin();
    return Lerp(samples[next - 1], samples[next], InverseLerp(_distances[next - 1], _distances[next], distance));
}

Vector3 Spline::TangentAt(float distance) const {
    const std::vector<Vector3>& samples = Samples();
    if (samples.size() < 2) return GetTransform()->Forward();
    distance = Wrap(distance);
    const size_t next = std::upper_bound(_distances.begin() + 1, _distances.end() - 1, distance) - _distances.begin();
    return Normalized(samples[next] - samples[next - 1]);
}

float Spline::ClosestDistance(Vector3 point) const {
    const std::vector<Vector3>& samples = Samples();
    float closest = 0.0f, least = Infinity;
    for (size_t i = 1; i < samples.size(); i++) {
        const Vector3 from = samples[i - 1], edge = samples[i] - from;
        // The share of the edge at which the point's projection falls: on an edge 4 long, a point
        // 1 along it gives 4 / 16 = 0.25.
        const float along = InverseLerp(0.0f, SqrLength(edge), Dot(point - from, edge));
        if (const float away = SqrLength(from + edge * along - point); away < least) {
            least = away;
            closest = Lerp(_distances[i - 1], _distances[i], along);
        }
    }
    return closest;
}

void Spline::SetPoints(std::vector<Vector3> points, bool closed) {
    _points = std::move(points);
    // A railway's name would take precedence over the new points in `ControlPoints`.
    _railway.clear();
    _closed = closed;
    Rebuild();
}

// Empty distances are what makes `Samples` measure again. Followers are not told; each needs its
// own `Rebuild` to clamp its distance and move its object.
void Spline::Rebuild() const {
    _samples.clear();
    _distances.clear();
    Samples();
}

const std::vector<Vector3>& Spline::Samples() const {
    if (!_distances.empty()) return _samples;
    const std::vector<Vector3> points = ControlPoints();
    // Without points `count - 1` wraps round to a huge number, so the loop below must keep its
    // test for two points.
    const size_t count = points.size(), pieces = _closed ? count : count - 1;
    const auto point = [&](ptrdiff_t index) {
        // Adding `count` brings the index before the first round to the last: of 4 points, -1
        // becomes 3. An open line repeats its end points instead, which gives the curve its outer
        // neighbours.
        if (_closed) return points[(index % static_cast<ptrdiff_t>(count) + count) % count];
        return points[std::clamp<ptrdiff_t>(index, 0, static_cast<ptrdiff_t>(count) - 1)];
    };
    for (size_t i = 0; count >= 2 && i < pieces; i++) {
        const auto at = static_cast<ptrdiff_t>(i);
        const Vector3 from = point(at), to = point(at + 1);
        // At least one step, so that points that coincide still give a sample. Points 2.2 m apart
        // give 5 steps.
        const int steps = _curved ? std::max(CeilToInt(glm::length(to - from) / SampleStep), 1) : 1;
        // A piece leaves out its own end, where the next one begins; the last end is added after
        // the loop.
        for (int step = 0; step < steps; step++) {
            const float t = static_cast<float>(step) / steps;
            _samples.push_back(_curved ? CatmullRom(point(at - 1), from, to, point(at + 2), t) : Lerp(from, to, t));
        }
    }
    if (count >= 1) _samples.push_back(_closed ? points.front() : points.back());
    _distances.push_back(0.0f);
    for (size_t i = 1; i < _samples.size(); i++) {
        _distances.push_back(_distances.back() + glm::length(_samples[i] - _samples[i - 1]));
    }
    return _samples;
}

// Reads `_distances`, so `Samples` must have run before. On a closed line of length 10, -3 becomes
// -3 + 10 = 7.
float Spline::Wrap(float distance) const {
    const float length = _distances.back();
    if (_closed && length > 0.0f) return distance - std::floor(distance / length) * length;
    return std::clamp(distance, 0.0f, length);
}

std::vector<Vector3> Spline::ControlPoints() const {
    // A railway's line is taken as it is, while the spline's own points go through the object's
    // transform. If the railway is not found, the empty result is kept as a line of length 0 until
    // the next `Rebuild`.
    if (!_railway.empty()) {
        const Ref<Terrain> terrain = Terrain::Current();
        if (const RailBed* bed = terrain ? terrain->Railway(_railway) : nullptr) return bed->RailLine();
        Log::Error("The terrain has no railway named {}", _railway);
        return {};
    }
    std::vector<Vector3> points;
    for (const Vector3& point : _points) points.push_back(GetTransform()->TransformPoint(point));
    return points;
}

void SplineTrigger::Describe(Fields<SplineTrigger>& fields) {
    fields.Add("distance", &SplineTrigger::distance).Add("onPassed", &SplineTrigger::onPassed);
}

void SplineFollower::Describe(Fields<SplineFollower>& fields) {
    fields.Add("spline", &SplineFollower::_spline)
        .Add("distance", &SplineFollower::_distance)
        .Add("speed", &SplineFollower::_speed)
        .Add("follow", &SplineFollower::_follow)
        .Add("wrap", &SplineFollower::_wrap)
        .Add("orient", &SplineFollower::_orient)
        .Add("triggers", &SplineFollower::_triggers);
}

void SplineFollower::SetSpline(const Ref<Spline>& spline) {
    _spline = spline;
    Rebuild();
}

void SplineFollower::Rebuild() {
    if (!_spline) return;
    // A closed spline needs no clamp, since its lookups wrap the distance.
    _distance = _spline->IsClosed() ? _distance : std::clamp(_distance, 0.0f, _spline->Length());
    Place();
}

void SplineFollower::SetDistance(float distance) {
    _distance = distance;
    // Lets a stopping follower report its next arrival at an end.
    _atEnd = false;
    Rebuild();
}

float SplineFollower::Fraction() const {
    const float length = _spline ? _spline->Length() : 0.0f;
    return length > 0.0f ? _distance / length : 0.0f;
}

void SplineFollower::Restart() {
    // A component beside it may restart it before it was created itself: the start is its authored distance still.
    KeepStart();
    _direction = 1.0f;
    _follow = true;
    SetDistance(_startDistance);
}

void SplineFollower::KeepStart() {
    // Only the first call stores the distance, so later ones cannot replace the start with a
    // distance already travelled.
    if (std::exchange(_hasStart, true)) return;
    _startDistance = _distance;
}

void SplineFollower::OnCreated() {
    KeepStart();
    if (_spline) Rebuild();
}

void SplineFollower::OnFrame() {
    if (_follow && _spline) Advance(_speed * _direction * Time::Delta());
}

void SplineFollower::Advance(float step) {
    const float length = _spline->Length();
    const float from = _distance;
    _distance += step;
    const bool past = _distance > length || _distance < 0.0f;
    if (_spline->IsClosed() || !past || length <= 0.0f) {
        if (_spline->IsClosed() && length > 0.0f) {
            // With length 10, going from 9 by 3 gives 12 and one lap: the triggers from 9 to 10
            // run, then those from 0 to 2, and the distance becomes 2. Going back from 1 by 3
            // gives -2 and -1 laps: 1 to 0, then 10 to 8.
            const float laps = std::floor(_distance / length);
            if (laps > 0) {
                Pass(from, length);
                Pass(0.0f, _distance - laps * length);
            } else if (laps < 0) {
                Pass(from, 0.0f);
                Pass(length, _distance - laps * length);
            } else {
                Pass(from, _distance);
            }
            _distance -= laps * length;
        } else {
            Pass(from, _distance);
        }
        Place();
        return;
    }
    const float end = _distance > length ? length : 0.0f;
    Pass(from, end);
    switch (_wrap) {
        case SplineWrap::Stop:
            _distance = end;
            // The follower goes on pushing against the end each frame, so the flag limits the
            // event to the first time, until `SetDistance` clears it. It is set before the event,
            // so that a listener that restarts the follower is not overruled.
            if (!_atEnd) {
                _atEnd = true;
                Place();
                OnEndReached.Raise();
                return;
            }
            break;
        case SplineWrap::Loop:
            _distance -= std::floor(_distance / length) * length;
            // Goes on from the opposite end: past 10 to 12 it passes 0 to 2, and below 0 to -2 it
            // passes 10 to 8.
            Pass(length - end, _distance);
            Place();
            OnEndReached.Raise();
            return;
        case SplineWrap::PingPong:
            // Mirrors the overshoot at the end: with length 10, 12 becomes 8, and -2 becomes 2.
            _distance = 2.0f * end - _distance;
            _direction = -_direction;
            Pass(end, _distance);
            break;
    }
    Place();
}

void SplineFollower::Pass(float from, float to) const {
    if (from == to) return;
    // Leaving out `from` keeps a trigger from running twice where two steps meet: one at 5 runs on
    // the way from 4 to 5, but not from 5 to 6. Triggers met in one step run in the order of the
    // list, not along the line.
    const bool forward = to > from;
    for (const SplineTrigger& trigger : _triggers) {
        const bool met = forward ? trigger.distance > from && trigger.distance <= to
                                 : trigger.distance < from && trigger.distance >= to;
        if (met) trigger.onPassed.Invoke();
    }
}

void SplineFollower::Place() {
    const Vector3 position = _spline->PositionAt(_distance);
    if (!_orient) return GetTransform()->SetPosition(position);
    // Only the way back of a ping-pong turns the object against the tangent; a negative speed
    // alone does not.
    const float way = _wrap == SplineWrap::PingPong ? _direction : 1.0f;
    GetTransform()->SetPose(position, LookRotation(_spline->TangentAt(_distance) * way, Up));
}

}  // namespace Engine
