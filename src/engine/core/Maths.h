#pragma once

#include <cmath>
#include <limits>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

/// Space is left-handed: x right, y up, z forward. Lengths are metres and angles degrees. Interpolations clamp `t` to
/// [0, 1] unless their name says otherwise.
namespace Engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Vector2Int = glm::ivec2;
using Vector3Int = glm::ivec3;
/// `rotation * vector` turns the vector; `a * b` applies b first. The constructor takes (w, x, y, z).
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

inline constexpr float Pi = 3.14159265358979f;
inline constexpr float DegToRad = Pi / 180.0f;
inline constexpr float RadToDeg = 180.0f / Pi;
inline constexpr float Infinity = std::numeric_limits<float>::infinity();

inline constexpr Vector3 Zero{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 One{1.0f, 1.0f, 1.0f};
inline constexpr Vector3 Right{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Left{-1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Up{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 Down{0.0f, -1.0f, 0.0f};
inline constexpr Vector3 Forward{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 Back{0.0f, 0.0f, -1.0f};
inline constexpr Quaternion Identity{1.0f, 0.0f, 0.0f, 0.0f};

/// Crossed bounds are allowed: `min` is tested first.
template <class T>
constexpr T Clamp(T value, std::type_identity_t<T> min, std::type_identity_t<T> max) {
    if (value < min) return min;
    return value > max ? max : value;
}
constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }
/// 1 for zero.
constexpr float Sign(float value) { return value >= 0.0f ? 1.0f : -1.0f; }
constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
constexpr float Lerp(float a, float b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }
/// Where `value` lies between the ends, in [0, 1]; 0 when they are equal.
constexpr float InverseLerp(float a, float b, float value) { return a == b ? 0.0f : Clamp01((value - a) / (b - a)); }
/// Equal but for rounding errors.
bool Approximately(float a, float b);
float SmoothStep(float from, float to, float t);
float MoveTowards(float current, float target, float maxDelta);
/// Wraps `t` into [0, length].
float Repeat(float t, float length);
float PingPong(float t, float length);
/// The shortest turn from one angle to another, in (-180, 180].
float DeltaAngle(float current, float target);
float LerpAngle(float a, float b, float t);
float MoveTowardsAngle(float current, float target, float maxDelta);
/// A critically damped spring that arrives in about `smoothTime` seconds and never overshoots.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = Infinity);
/// Smooth gradient noise in [0, 1] with features about one unit wide.
float PerlinNoise(float x, float y);

/// Halves go to the even neighbour.
inline float Round(float value) { return std::nearbyint(value); }
/// The conversions to int saturate, and give 0 for a NaN. `RoundToInt` sends halves to the even neighbour.
int RoundToInt(double value);
int FloorToInt(double value);
int CeilToInt(double value);
int TruncateToInt(double value);

inline float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
inline float SqrLength(Vector2 vector) { return Dot(vector, vector); }
inline float Length(Vector2 vector) { return std::sqrt(SqrLength(vector)); }
inline float Distance(Vector2 a, Vector2 b) { return Length(a - b); }
inline Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
inline Vector2 Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }
Vector2 Normalized(Vector2 vector);
Vector2 ClampLength(Vector2 vector, float maxLength);
Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistance);
Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime, float deltaTime,
                   float maxSpeed = Infinity);
float Angle(Vector2 from, Vector2 to);
/// Positive when the turn is anticlockwise.
float SignedAngle(Vector2 from, Vector2 to);

inline float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vector3 Cross(Vector3 a, Vector3 b) { return glm::cross(a, b); }
inline float SqrLength(Vector3 vector) { return Dot(vector, vector); }
inline float Length(Vector3 vector) { return std::sqrt(SqrLength(vector)); }
inline float Distance(Vector3 a, Vector3 b) { return Length(a - b); }
inline float SqrDistance(Vector3 a, Vector3 b) { return SqrLength(a - b); }
inline Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
inline Vector3 Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }
/// Less than 1e-5 apart.
bool Approximately(Vector3 a, Vector3 b);
/// Zero for a length of 1e-5 or less.
Vector3 Normalized(Vector3 vector);
Vector3 ClampLength(Vector3 vector, float maxLength);
/// In [0, 180]; 0 if either vector is zero.
float Angle(Vector3 from, Vector3 to);
/// `Angle`, negative when the turn runs against `axis`.
float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);
Vector3 Project(Vector3 vector, Vector3 onto);
Vector3 ProjectOnPlane(Vector3 vector, Vector3 planeNormal);
/// `normal` has unit length.
Vector3 Reflect(Vector3 direction, Vector3 normal);
/// Some unit vector at right angles to `vector`.
Vector3 Perpendicular(Vector3 vector);
Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistance);
Vector3 RotateTowards(Vector3 current, Vector3 target, float maxDegrees, float maxLengthDelta = 0.0f);
/// Turns the direction evenly and blends the length; plain interpolation if either vector is zero.
Vector3 Slerp(Vector3 a, Vector3 b, float t);
Vector3 SlerpUnclamped(Vector3 a, Vector3 b, float t);
Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float deltaTime,
                   float maxSpeed = Infinity);

/// Turns about z, then x, then y.
Quaternion Euler(float x, float y, float z);
inline Quaternion Euler(Vector3 angles) { return Euler(angles.x, angles.y, angles.z); }
/// Each in [0, 360).
Vector3 EulerAngles(Quaternion rotation);
/// No rotation for a zero axis.
Quaternion AngleAxis(float degrees, Vector3 axis);
/// Points z along `forward`. No rotation for a zero direction; the shortest turn for one parallel to `up`.
Quaternion LookRotation(Vector3 forward, Vector3 up = Up);
Quaternion FromToRotation(Vector3 from, Vector3 to);
inline Quaternion Inverse(Quaternion rotation) { return glm::conjugate(rotation); }
Quaternion Normalized(Quaternion rotation);
/// In [0, 180].
float Angle(Quaternion a, Quaternion b);
Quaternion Lerp(Quaternion a, Quaternion b, float t);
Quaternion Slerp(Quaternion a, Quaternion b, float t);
Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);

/// Scales, then rotates, then moves.
Matrix4 PoseMatrix(Vector3 position, Quaternion rotation, Vector3 scale = One);
Matrix4 Inverse(const Matrix4& matrix);
/// For affine matrices: there is no perspective divide.
inline Vector3 MultiplyPoint(const Matrix4& matrix, Vector3 point) { return Vector3(matrix * Vector4(point, 1.0f)); }

}  // namespace Engine
