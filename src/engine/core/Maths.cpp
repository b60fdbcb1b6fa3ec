/*
 * Does the engine's scalar, vector and quaternion arithmetic, taking and giving degrees and
 * turning to radians only around glm and the standard trigonometry. Larger operations are built
 * from smaller ones: turning one direction into another joins an angle, an axis and a quaternion.
 * Normalized returns exactly Zero for a vector too short to have a direction, and callers compare
 * with that value to pick their fallback. Most two-dimensional forms and the scalar spring go
 * through the three-dimensional code with the spare components at zero. Nothing is stored between
 * calls, so a spring's velocity lives with the caller, who passes it back each step.
 */
#include "engine/core/Maths.h"

#include <algorithm>

#include <glm/gtc/noise.hpp>

namespace Engine {
namespace {

constexpr float Tiny = 1e-5f;
// Compared with squared lengths, which spares a square root.
constexpr float TinySquared = Tiny * Tiny;

/// The axis of the shortest turn between two unit vectors; any that will do when they are parallel or opposite.
Vector3 TurnAxis(Vector3 from, Vector3 to) {
    // The cross product of unit vectors is as long as the sine of their angle, so it vanishes both
    // at 0 and at 180 degrees.
    const Vector3 axis = Normalized(Cross(from, to));
    return axis == Zero ? Perpendicular(from) : axis;
}

// Maps the (-180, 180] of an arc tangent to [0, 360): -90 becomes 270, while -0.00005 becomes 0.
float WrapDegrees(double radians) {
    const auto degrees = static_cast<float>(glm::degrees(radians));
    // Rounding noise just below zero would read back as a whole turn.
    constexpr float Noise = 1e-4f;
    return degrees < -Noise ? degrees + 360.0f : std::max(0.0f, degrees);
}

}  // namespace

bool Approximately(float a, float b) {
    // The tolerance grows with the operands: about 0.001 around 1000. Near zero it would shrink to
    // nothing, so the smallest normal float is its floor. The test for equality also lets equal
    // infinities match, whose difference is NaN.
    const float tolerance = 1e-6f * std::max(std::abs(a), std::abs(b));
    return a == b || std::abs(b - a) < std::max(tolerance, std::numeric_limits<float>::min());
}

float SmoothStep(float from, float to, float t) { return LerpUnclamped(from, to, glm::smoothstep(0.0f, 1.0f, t)); }

float MoveTowards(float current, float target, float maxDelta) {
    // Returning the target itself avoids both overshoot and rounding residue. A negative maxDelta
    // moves away from the target.
    if (std::abs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float Repeat(float t, float length) {
    if (length == 0.0f) return 0.0f;
    // Flooring wraps negative values upwards: -30 with length 360 gives -30 + 360 = 330. The clamp
    // catches a result that rounding pushes past either end.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

// Folds a sawtooth of twice the length: for t = 7 and length 5, Repeat gives 7 and the result is 5
// - |7 - 5| = 3.
float PingPong(float t, float length) { return length - std::abs(Repeat(t, length * 2.0f) - length); }

float DeltaAngle(float current, float target) {
    // From 10 to 350 the difference wraps to 340, which becomes -20, the shorter way.
    const float delta = Repeat(target - current, 360.0f);
    return delta > 180.0f ? delta - 360.0f : delta;
}

// The result is not wrapped: halfway from 350 to 10 is 360.
float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    // Aims at current + delta rather than at target, so that 350 moves towards 370, not back down
    // to 10. Only arrival yields the target as it was given.
    return std::abs(delta) < maxDelta ? target : MoveTowards(current, current + delta, maxDelta);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    // Runs the spring along the x axis, so that scalars and vectors share one formula.
    Vector3 velocity3 = Right * velocity;
    const Vector3 result = SmoothDamp(Right * current, Right * target, velocity3, smoothTime, deltaTime, maxSpeed);
    velocity = velocity3.x;
    return result.x;
}

float PerlinNoise(float x, float y) { return Clamp01(0.5f + 0.5f * glm::perlin(Vector2(x, y))); }

int TruncateToInt(double value) {
    if (std::isnan(value)) return 0;
    // Clamping comes before the cast, because casting a double outside the range of int is
    // undefined. NaN passes through Clamp unchanged and therefore needs its own test above.
    return static_cast<int>(Clamp(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int RoundToInt(double value) { return TruncateToInt(std::nearbyint(value)); }

int FloorToInt(double value) { return TruncateToInt(std::floor(value)); }

int CeilToInt(double value) { return TruncateToInt(std::ceil(value)); }

Vector2 Normalized(Vector2 vector) { return Vector2(Normalized(Vector3(vector, 0.0f))); }

Vector2 ClampLength(Vector2 vector, float maxLength) { return Vector2(ClampLength(Vector3(vector, 0.0f), maxLength)); }

Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistance) {
    return Vector2(MoveTowards(Vector3(current, 0.0f), Vector3(target, 0.0f), maxDistance));
}

// The velocity makes the round trip through three dimensions and must be written back for the next
// step.
Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime, float deltaTime,
                   float maxSpeed) {
    Vector3 velocity3(velocity, 0.0f);
    const Vector3 result =
        SmoothDamp(Vector3(current, 0.0f), Vector3(target, 0.0f), velocity3, smoothTime, deltaTime, maxSpeed);
    velocity = Vector2(velocity3);
    return Vector2(result);
}

float Angle(Vector2 from, Vector2 to) { return Angle(Vector3(from, 0.0f), Vector3(to, 0.0f)); }

// The cross product of two flat vectors lies along z, so Forward tells the directions apart: Right
// to Up gives +90.
float SignedAngle(Vector2 from, Vector2 to) { return SignedAngle(Vector3(from, 0.0f), Vector3(to, 0.0f), Forward); }

bool Approximately(Vector3 a, Vector3 b) { return SqrDistance(a, b) < TinySquared; }

Vector3 Normalized(Vector3 vector) {
    const float length = Length(vector);
    // A NaN length fails the comparison too and gives Zero.
    return length > Tiny ? vector / length : Zero;
}

Vector3 ClampLength(Vector3 vector, float maxLength) {
    const float length = Length(vector);
    // The test for a positive length matters for a negative maxLength, where a zero vector would
    // otherwise divide by zero.
    return length > maxLength && length > 0.0f ? vector * (maxLength / length) : vector;
}

float Angle(Vector3 from, Vector3 to) {
    // Unlike the arc cosine of the dot product, this stays exact for the small angles of long-range aiming.
    const float sine = Length(Cross(from, to));
    // Sine and cosine both carry the product of the two lengths, which cancels in atan2, so the
    // inputs need not be unit vectors.
    const float cosine = Dot(from, to);
    return sine == 0.0f && cosine == 0.0f ? 0.0f : std::atan2(sine, cosine) * RadToDeg;
}

// Sign gives 1 for zero, so parallel or opposite vectors, and a turn square to the axis, count as
// positive.
float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) { return Angle(from, to) * Sign(Dot(axis, Cross(from, to))); }

Vector3 Project(Vector3 vector, Vector3 onto) {
    const float sqrLength = SqrLength(onto);
    // Dividing by the squared length makes normalizing needless: (3, 4, 0) onto (2, 0, 0) is (2,
    // 0, 0) * 6 / 4 = (3, 0, 0).
    return sqrLength > TinySquared ? onto * (Dot(vector, onto) / sqrLength) : Zero;
}

// A normal too short to project onto leaves the vector whole.
Vector3 ProjectOnPlane(Vector3 vector, Vector3 planeNormal) { return vector - Project(vector, planeNormal); }

Vector3 Reflect(Vector3 direction, Vector3 normal) { return glm::reflect(direction, normal); }

Vector3 Perpendicular(Vector3 vector) {
    // Up is preferred, so that turning right round keeps a vehicle level.
    const Vector3 upright = Normalized(ProjectOnPlane(Up, vector));
    // Nothing of Up is left when the vector is vertical; Right is then square to it.
    return upright == Zero ? Right : upright;
}

Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistance) {
    const float distance = Distance(current, target);
    // The zero test guards the division below when maxDistance is negative.
    if (distance == 0.0f || distance <= maxDistance) return target;
    return current + (target - current) * (maxDistance / distance);
}

Vector3 RotateTowards(Vector3 current, Vector3 target, float maxDegrees, float maxLengthDelta) {
    const Vector3 from = Normalized(current);
    const Vector3 to = Normalized(target);
    if (from == Zero || to == Zero) return MoveTowards(current, target, maxLengthDelta);

    // Direction and length change separately: with 30 degrees and a length step of 1, (2, 0, 0)
    // towards (0, 0, 4) turns by 30 degrees and becomes 3 long.
    const Vector3 direction = Angle(from, to) <= maxDegrees ? to : AngleAxis(maxDegrees, TurnAxis(from, to)) * from;
    return direction * MoveTowards(Length(current), Length(target), maxLengthDelta);
}

Vector3 Slerp(Vector3 a, Vector3 b, float t) { return SlerpUnclamped(a, b, Clamp01(t)); }

Vector3 SlerpUnclamped(Vector3 a, Vector3 b, float t) {
    const Vector3 from = Normalized(a);
    const Vector3 to = Normalized(b);
    if (from == Zero || to == Zero) return LerpUnclamped(a, b, t);
    // A t beyond [0, 1] keeps turning about the same axis and extrapolates the length.
    return AngleAxis(Angle(from, to) * t, TurnAxis(from, to)) * from * LerpUnclamped(Length(a), Length(b), t);
}

Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float deltaTime,
                   float maxSpeed) {
    // A paused frame leaves the velocity untouched.
    if (deltaTime <= 0.0f) return current;

    smoothTime = std::max(smoothTime, 1e-4f);
    const float frequency = 2.0f / smoothTime;
    // Uses the exact solution of the spring equation rather than small steps, so a long frame
    // cannot make it blow up.
    const float decay = std::exp(-frequency * deltaTime);
    // Speed is limited by shortening the pull: maxSpeed 10 and smoothTime 0.3 act as if the target
    // were at most 3 away. The step below then heads for current - offset.
    const Vector3 offset = ClampLength(current - target, maxSpeed * smoothTime);
    const Vector3 drift = (velocity + offset * frequency) * deltaTime;
    const Vector3 result = current - offset + (offset + drift) * decay;
    // A positive product means the result lies beyond the target as seen from current, so the
    // motion stops there.
    if (Dot(target - current, result - target) > 0.0f) {
        velocity = Zero;
        return target;
    }
    // The time derivative of the solution above; it must use the same drift and decay as the
    // position.
    velocity = (velocity - drift * frequency) * decay;
    return result;
}

Quaternion Euler(float x, float y, float z) {
    return glm::angleAxis(y * DegToRad, Up) * glm::angleAxis(x * DegToRad, Right) *
           glm::angleAxis(z * DegToRad, Forward);
}

Vector3 EulerAngles(Quaternion rotation) {
    const glm::dmat3 axes = glm::mat3_cast(glm::normalize(glm::dquat(rotation)));
    const glm::dvec3 right = axes[0];
    const glm::dvec3 up = axes[1];
    const glm::dvec3 forward = axes[2];
    // The horizontal part of forward, which equals the cosine of the pitch. It is never negative,
    // so pitch stays within 90 degrees of level before wrapping: -30 reads as 330.
    const double level = std::hypot(forward.x, forward.z);
    const float pitch = WrapDegrees(std::atan2(-forward.y, level));
    // Looking straight up or down, yaw and roll are the same turn: it all counts as yaw.
    if (level < Tiny) return {pitch, WrapDegrees(std::atan2(-right.z, right.x)), 0.0f};
    return {pitch, WrapDegrees(std::atan2(forward.x, forward.z)), WrapDegrees(std::atan2(right.y, up.y))};
}

Quaternion AngleAxis(float degrees, Vector3 axis) {
    const Vector3 unit = Normalized(axis);
    return unit == Zero ? Identity : glm::angleAxis(degrees * DegToRad, unit);
}

Quaternion LookRotation(Vector3 forward, Vector3 up) {
    const Vector3 z = Normalized(forward);
    if (z == Zero) return Identity;
    // The order of the product matters: Up x Forward is Right, and swapping them would mirror the
    // axes.
    const Vector3 x = Normalized(Cross(Normalized(up), z));
    if (x == Zero) return FromToRotation(Forward, z);
    // The columns are where x, y and z end up. Cross(z, x) replaces the given up, which need not
    // be square to forward.
    return Normalized(glm::quat_cast(glm::mat3(x, Cross(z, x), z)));
}

Quaternion FromToRotation(Vector3 from, Vector3 to) {
    from = Normalized(from);
    to = Normalized(to);
    // Opposite vectors turn 180 degrees about the substitute axis; a zero vector makes the angle 0
    // and so gives no rotation.
    return AngleAxis(Angle(from, to), TurnAxis(from, to));
}

Quaternion Normalized(Quaternion rotation) { return glm::normalize(rotation); }

float Angle(Quaternion a, Quaternion b) {
    const Quaternion turn = Inverse(a) * b;
    // A quaternion and its negative are the same rotation, so the sign of w is dropped. A relative
    // turn of 270 degrees thus measures 90.
    return 2.0f * std::atan2(Length(Vector3(turn.x, turn.y, turn.z)), std::abs(turn.w)) * RadToDeg;
}

Quaternion Lerp(Quaternion a, Quaternion b, float t) {
    t = Clamp01(t);
    // Flipping b when the dot product is negative takes the shorter way round. The blend shortens
    // the quaternion, hence the normalizing, and its turning speed is not quite even.
    return Normalized(a * (1.0f - t) + b * (Sign(glm::dot(a, b)) * t));
}

Quaternion Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Clamp01(t)); }

Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t) { return Normalized(glm::slerp(a, b, t)); }

Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    const float angle = Angle(from, to);
    // The zero test comes first to keep a negative maxDegrees from dividing by zero.
    return angle == 0.0f || angle <= maxDegrees ? to : SlerpUnclamped(from, to, maxDegrees / angle);
}

Matrix4 PoseMatrix(Vector3 position, Quaternion rotation, Vector3 scale) {
    Matrix4 matrix = glm::mat4_cast(rotation);
    // Scaling the columns of the rotation is the same as scaling the point before turning it.
    for (int axis = 0; axis < 3; ++axis) matrix[axis] *= scale[axis];
    matrix[3] = Vector4(position, 1.0f);
    return matrix;
}

Matrix4 Inverse(const Matrix4& matrix) { return glm::inverse(matrix); }

}  // namespace Engine
