/*
 * Draws pseudo-random numbers, directions and identifiers from a 64-bit state. Each draw goes
 * through NextBits, which advances that state, so the number and order of calls decide what later
 * calls return. The functions in Random share one source, made with seed 0 on first use.
 */
#include "engine/core/Random.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Static.h"

namespace Engine {
namespace {

Static<RandomSource> gameSource;

}  // namespace

uint64_t RandomSource::NextBits() {
    // SplitMix64. The standard distributions are not used because their results differ between libraries.
    uint64_t bits = _state += 0x9E3779B97F4A7C15;
    bits = (bits ^ bits >> 30) * 0xBF58476D1CE4E5B9;
    bits = (bits ^ bits >> 27) * 0x94D049BB133111EB;
    return bits ^ bits >> 31;
}

// The low 24 bits are divided by 16777215, which a float holds exactly, so 1 itself can come up.
float RandomSource::Value() {
    constexpr uint64_t Largest = (1 << std::numeric_limits<float>::digits) - 1;
    return static_cast<float>(NextBits() & Largest) / Largest;
}

int RandomSource::Range(int min, int max) {
    // Returns without drawing, and keeps the remainder below from dividing by zero.
    if (min == max) return min;
    const int64_t span = int64_t{max} - min;
    // Range(5, 2) has span -3 and offsets 0 to 2, giving 5, 4 or 3.
    const auto offset = static_cast<int64_t>(NextBits() % std::abs(span));
    return static_cast<int>(span > 0 ? min + offset : min - offset);
}

float RandomSource::Range(float min, float max) { return std::lerp(min, max, Value()); }

Vector2 RandomSource::InsideUnitCircle() {
    const float angle = Range(0.0f, 2.0f * Pi);
    // The square root spreads points evenly over the area; the plain value would crowd them at the
    // centre.
    return Vector2(std::cos(angle), std::sin(angle)) * std::sqrt(Value());
}

Vector3 RandomSource::InsideUnitSphere() {
    const Vector3 direction = OnUnitSphere();
    return direction * std::cbrt(Value());
}

Vector3 RandomSource::OnUnitSphere() {
    // Equal slices of height cover equal areas of a sphere, so an even height gives an even
    // direction.
    const float height = Range(-1.0f, 1.0f);
    const float angle = Range(0.0f, 2.0f * Pi);
    const float radius = std::sqrt(1.0f - height * height);
    return {radius * std::cos(angle), height, radius * std::sin(angle)};
}

Quaternion RandomSource::Rotation() {
    const Quaternion aim = LookRotation(OnUnitSphere());
    return aim * AngleAxis(Range(0.0f, 360.0f), Forward);
}

void Random::Seed(uint64_t seed) { *gameSource = RandomSource(seed); }

RandomSource& Random::Source() { return *gameSource; }

std::string Random::NewGuid() {
    // Takes two draws from the game's stream. The fixed 4 and the top bits 10 of the fourth group
    // mark version and variant.
    const uint64_t high = Source().NextBits();
    const uint64_t low = Source().NextBits();
    return fmt::format("{:08x}-{:04x}-4{:03x}-{:04x}-{:012x}", high >> 32, high >> 16 & 0xFFFF, high & 0xFFF,
                       0x8000 | low >> 50, low & 0xFFFF'FFFF'FFFF);
}

}  // namespace Engine
