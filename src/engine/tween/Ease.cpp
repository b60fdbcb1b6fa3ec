#include "engine/tween/Ease.h"

#include "engine/core/Maths.h"

namespace Engine {
namespace {

// Each shape is the `In` form of its family.

float Sine(float t) { return 1.0f - std::cos(t * Pi / 2.0f); }
float Quad(float t) { return t * t; }
float Cubic(float t) { return t * t * t; }
float Quart(float t) { return t * t * t * t; }
float Expo(float t) { return std::exp2(10.0f * (t - 1.0f)); }
float Circ(float t) { return 1.0f - std::sqrt(1.0f - t * t); }

float Backing(float t) {
    constexpr float Pull = 1.70158f;  // Backs up by a tenth of the way.
    return t * t * ((Pull + 1.0f) * t - Pull);
}

float Elastic(float t) {
    constexpr float Period = 0.3f;
    return Expo(t) * std::cos((1.0f - t) * 2.0f * Pi / Period);
}

/// A dropped ball played backwards. Each hop is half as long as the one before; lengths are in times of the first fall.
float Bounce(float t) {
    constexpr float WholeLength = 2.75f;
    float time = (1.0f - t) * WholeLength + 1.0f;
    float hopLength = 2.0f;
    while (time > hopLength && hopLength > 0.25f) {
        time -= hopLength;
        hopLength /= 2.0f;
    }
    return time * (hopLength - time);
}

using Shape = float (*)(float);

/// In the order of `Ease`, where each family takes three members: in, out, in-out.
constexpr Shape Families[] = {Sine, Quad, Cubic, Quart, Expo, Circ, Backing, Elastic, Bounce};
constexpr int FormsInFamily = 3;
static_assert(std::size(Families) * FormsInFamily == static_cast<int>(Ease::InOutBounce));

}  // namespace

float Evaluate(Ease ease, float progress) {
    if (progress <= 0.0f || progress >= 1.0f || ease == Ease::Linear) return Clamp01(progress);

    const int index = static_cast<int>(ease) - static_cast<int>(Ease::InSine);
    const Shape in = Families[index / FormsInFamily];
    switch (index % FormsInFamily) {
        case 0: return in(progress);
        case 1: return 1.0f - in(1.0f - progress);
        default: return progress < 0.5f ? in(2.0f * progress) / 2.0f : 1.0f - in(2.0f - 2.0f * progress) / 2.0f;
    }
}

}  // namespace Engine
