#pragma once

#include <string>
#include <vector>

#include "engine/content/Bindings.h"
#include "engine/content/Enum.h"
#include "engine/scene/Component.h"

namespace Engine {

/// A smooth line through points in space, measured along its length. Its points are local to its object, or those of a
/// railway of the terrain. It is measured once, when first asked; `Rebuild` measures it again.
class Spline : public Component {
public:
    static void Describe(Fields<Spline>& fields);

    float Length() const;  ///< m
    /// World position at a distance along it: clamped to its ends, or round a closed one.
    Vector3 PositionAt(float distance) const;
    /// Of unit length, towards growing distance.
    Vector3 TangentAt(float distance) const;
    /// The distance along it of its point nearest to `point`.
    float ClosestDistance(Vector3 point) const;
    /// The first point follows the last.
    bool IsClosed() const { return _closed; }

    /// Local points; they replace those of a railway.
    void SetPoints(std::vector<Vector3> points, bool closed = false);
    void Rebuild() const;

private:
    const std::vector<Vector3>& Samples() const;
    float Wrap(float distance) const;
    std::vector<Vector3> ControlPoints() const;

    std::vector<Vector3> _points;
    std::string _railway;  ///< the name of a railway of the terrain, whose rails it runs along
    bool _closed = false;
    bool _curved = true;  ///< through the points; false runs straight from point to point

    mutable std::vector<Vector3> _samples;  ///< in the world
    mutable std::vector<float> _distances;  ///< m from the start, for each sample
};

/// What a follower does at an end of its spline. A closed spline has no ends.
enum class SplineWrap { Stop, Loop, PingPong };
ENUM_NAMES(SplineWrap, Stop, Loop, PingPong);

/// A point along a spline whose bindings run whenever a follower passes it, either way.
struct SplineTrigger {
    static void Describe(Fields<SplineTrigger>& fields);

    float distance = 0.0f;  ///< m from the spline's start
    Bindings onPassed;
};

/// Moves its object along a spline: set to a distance, standing or following at a speed. Setting the distance passes
/// no trigger; following does, also at an end that it reaches or turns at.
class SplineFollower : public Component {
public:
    static void Describe(Fields<SplineFollower>& fields);

    const Ref<Spline>& GetSpline() const { return _spline; }
    /// Places it at once, at its distance clamped to the new spline.
    void SetSpline(const Ref<Spline>& spline);
    /// Takes in a spline that has changed.
    void Rebuild();

    float Distance() const { return _distance; }
    void SetDistance(float distance);
    /// Its distance as a share of the spline's length; 0 without a spline.
    float Fraction() const;

    bool IsFollowing() const { return _follow; }
    void SetFollowing(bool follow) { _follow = follow; }
    float Speed() const { return _speed; }  ///< m/s; below zero it goes back
    void SetSpeed(float speed) { _speed = speed; }
    SplineWrap Wrap() const { return _wrap; }
    void SetWrap(SplineWrap wrap) { _wrap = wrap; }

    /// Back to the distance it started from, going forwards, and following.
    void Restart();

    /// A stopping follower has arrived at an end, or a looping one has passed it.
    Event<> OnEndReached;

protected:
    void OnCreated() override;

private:
    void OnFrame() override;
    void KeepStart();
    void Advance(float step);
    /// Runs the triggers met on the way from one distance to the other, that one left out and this one in.
    void Pass(float from, float to) const;
    void Place();

    Ref<Spline> _spline;
    float _distance = 0.0f;  ///< m
    float _speed = 0.0f;     ///< m/s
    bool _follow = true;
    SplineWrap _wrap = SplineWrap::Stop;
    bool _orient = true;  ///< turns it along the spline, the way it goes
    std::vector<SplineTrigger> _triggers;

    float _startDistance = 0.0f;
    bool _hasStart = false;
    float _direction = 1.0f;  ///< -1 on the way back of a ping-pong
    bool _atEnd = false;
};

}  // namespace Engine
