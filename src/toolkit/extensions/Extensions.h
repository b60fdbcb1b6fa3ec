#pragma once

#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Curve.h"
#include "engine/core/Geometry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"

namespace Engine {
class Image;
class RectTransform;
}  // namespace Engine

/// Small helpers used all over the game.
namespace Template::Tools::Extensions {

/// Whether that many seconds have passed since a reading of the scaled clock.
bool TimeHavePassed(float startTime, float waitTimeSec);
bool TimeHavePassedUnscaled(float startTime, float waitTimeSec);

/// An absent condition never happens.
inline bool Happened(const std::function<bool()>& condition) { return condition && condition(); }
inline bool NotHappened(const std::function<bool()>& condition) { return !Happened(condition); }

/// Carries a value from one range to another, clamped; an original range of no length gives `targetMin`.
float Remap(float value, float originalMin, float originalMax, float targetMin, float targetMax);
float Remap(float value, float originalMin, float originalMax, float targetMin, float targetMax,
            const Engine::Curve& timing);
Engine::Vector3 Remap(float value, float originalMin, float originalMax, Engine::Vector3 targetMin,
                      Engine::Vector3 targetMax);

/// Halves go to the even neighbour.
inline int ToPercent(float value) { return Engine::RoundToInt(value * 100.0f); }

template <class T>
bool IsInRange(const T& value, const std::type_identity_t<T>& min, const std::type_identity_t<T>& max,
               bool minExclusive = false, bool maxExclusive = false) {
    return (minExclusive ? min < value : min <= value) && (maxExclusive ? value < max : value <= max);
}

/// For angles from -360 up; lower ones stay negative.
float DegTo0To360(float angle);
float DegTo180(float angle);

/// The components that `Change` replaces.
struct Axes {
    std::optional<float> x, y, z;
};

/// `Change(position, {.y = 0})`
Engine::Vector3 Change(Engine::Vector3 vector, const Axes& changes);
/// z is 0.
Engine::Vector3 Change(Engine::Vector2 vector, const Axes& changes);
inline Engine::Vector2 ToVector2XZ(Engine::Vector3 vector) { return {vector.x, vector.z}; }
inline Engine::Vector3 ToVector3XZ(Engine::Vector2 vector) { return {vector.x, 0.0f, vector.y}; }

/// A random direction and length. The larger bound comes first.
Engine::Vector2 RandomVector2(float maxMagnitude, float minMagnitude = 0.0f);
Engine::Vector3 RandomVector3XZ(float maxMagnitude, float minMagnitude = 0.0f);
bool CheckRandom(float chance01);

/// The vector as seen from a frame that faces `localForward`: x to its right, y along it.
Engine::Vector2 TransformDirection(Engine::Vector2 globalVector, Engine::Vector2 localForward);
/// Turns the vector to the nearest multiple of `degStep` degrees from the x axis.
Engine::Vector2 RoundToDirection(Engine::Vector2 vector, float degStep);
float CalculateLineLength(std::span<const Engine::Vector3> points);
/// On the endless line.
Engine::Vector3 ClosestLinePoint(Engine::Vector3 lineStart, Engine::Vector3 lineDirection, Engine::Vector3 target);
/// The rotation that leads from one to the other, in the first one's frame.
inline Engine::Quaternion FromTo(Engine::Quaternion from, Engine::Quaternion to) { return Engine::Inverse(from) * to; }
/// Reads "(x, y, z)" anywhere in the text. Throws `std::invalid_argument` if it is not there.
Engine::Vector3 ParseVector3(std::string_view text);

inline Engine::Color ChangeA(Engine::Color color, float alpha) { return color.WithAlpha(alpha); }
/// "RRGGBBAA", each channel cut down rather than rounded.
std::string ToHexString(Engine::Color color);

/// The part of `rect` inside `area`; when they are apart, a rectangle of no width or height on the edge of `rect`.
Engine::Rect GetIntersection(const Engine::Rect& rect, const Engine::Rect& area);
inline bool Contains(Engine::LayerMask mask, int layer) { return mask.Contains(layer); }

/// Gives the image's rectangle the pivot of its sprite.
void SetNativePivot(const Engine::Ref<Engine::Image>& image);
/// Lays `rect` out again in the next frame, provided that `owner` is active and enabled now.
void UpdateLayout(const Engine::Ref<Engine::Component>& owner, const Engine::Ref<Engine::RectTransform>& rect);

/// Activates a scene object, or a component's, and returns what it was given.
template <class T>
Engine::Ref<T> ActivateSceneObject(Engine::Ref<T> member) {
    member->GetObject()->SetActive(true);
    return member;
}

template <class T>
Engine::Ref<T> AddMissingComponent(const Engine::Ref<Engine::SceneObject>& object) {
    return object->GetOrAdd<T>();
}

/// A routine for the caller to start or await: `StartRoutine(ExecuteAfterDelay(2, [this] { Hide(); }))`.
Engine::Routine ExecuteAfterDelay(float waitForSecs, std::function<void()> action, bool useUnscaledTime = false);
/// Starts the routine below on `owner`.
Engine::RoutineHandle SkipFrameAndExecute(const Engine::Ref<Engine::Component>& owner, std::function<void()> action,
                                          int skipFrames = 1);
Engine::Routine SkipFrameAndExecuteImpl(std::function<void()> action, int skipFrames);

/// The key of the one entry that holds `value`. Throws `std::logic_error` if none does, or several.
template <class Map>
typename Map::key_type GetKey(const Map& dictionary, const typename Map::mapped_type& value) {
    const auto matches = [&](const auto& entry) { return entry.second == value; };
    if (std::ranges::count_if(dictionary, matches) != 1)
        throw std::logic_error("Not exactly one entry holds the value");
    return std::ranges::find_if(dictionary, matches)->first;
}

}  // namespace Template::Tools::Extensions

/// Fills a value in the middle of an expression: `With(Pack(), [](Pack& pack) { pack.gold = 5; })`.
namespace Utils::GenericExtensions {

template <class T, class Action>
T With(T self, Action set) {
    set(self);
    return self;
}

/// `when` is a flag or a condition, which is asked even if there is no action.
template <class T, class When>
T With(T self, const std::function<void(std::type_identity_t<T>&)>& apply, When when) {
    if constexpr (std::invocable<When>) {
        return With(std::move(self), apply, when());
    } else {
        if (when && apply) apply(self);
        return self;
    }
}

}  // namespace Utils::GenericExtensions
