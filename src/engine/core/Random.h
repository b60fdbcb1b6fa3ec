#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Maths.h"

namespace Engine {

/// A stream of pseudo-random numbers that is the same for one seed on every platform. Whatever must not disturb the
/// game's own stream (particles, sound synthesis, scenery) keeps one of these.
class RandomSource {
public:
    explicit RandomSource(uint64_t seed = 0) : _state(seed) {}

    uint64_t NextBits();
    /// In [0, 1].
    float Value();
    /// In [min, max); equal bounds give `min`, crossed ones (max, min].
    int Range(int min, int max);
    /// In [min, max], with the bounds in either order.
    float Range(float min, float max);
    Vector2 InsideUnitCircle();
    Vector3 InsideUnitSphere();
    Vector3 OnUnitSphere();
    Quaternion Rotation();

private:
    uint64_t _state;
};

/// The game's own random stream. Each engine starts it from seed 0.
namespace Random {

void Seed(uint64_t seed);
RandomSource& Source();

inline float Value() { return Source().Value(); }
inline int Range(int min, int max) { return Source().Range(min, max); }
inline float Range(float min, float max) { return Source().Range(min, max); }
inline Vector2 InsideUnitCircle() { return Source().InsideUnitCircle(); }
inline Vector3 InsideUnitSphere() { return Source().InsideUnitSphere(); }
inline Vector3 OnUnitSphere() { return Source().OnUnitSphere(); }
inline Quaternion Rotation() { return Source().Rotation(); }
/// A version 4 identifier such as "3f2b8c1e-9d4a-4b6f-8a21-5c7e0d9f1b34". Not for secrets.
std::string NewGuid();

}  // namespace Random
}  // namespace Engine
