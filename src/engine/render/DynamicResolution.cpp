#include "engine/render/DynamicResolution.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/Static.h"
#include "engine/render/Quality.h"

namespace Engine::DynamicResolution {

namespace {

/// Of a new frame's time in the running mean: one slow frame alone moves nothing much.
constexpr double MeanWeight = 0.2;
/// The mean may be this much off the target before the scale moves.
constexpr double SlowerThan = 1.05;
constexpr double FasterThan = 0.85;
/// The most that one step changes the scale by, as a share of it.
constexpr float LargestStep = 0.05f;
/// Below this the world is a blur, whatever the factors say.
constexpr float SmallestFactor = 0.1f;

struct State {
    bool enabled = false;
    float minFactor = 0.5f;
    float maxFactor = 1.0f;
    std::optional<double> meanFrame;  ///< s
};

Static<State> state;

float& Scale() { return Quality::Current().renderScale; }

}  // namespace

bool IsSupported() { return true; }

bool Enabled() { return state->enabled; }

void Enable() {
    if (!IsSupported()) return;
    state->enabled = true;
    state->meanFrame.reset();
}

void Disable() {
    if (!IsSupported()) return;
    state->enabled = false;
    Scale() = state->maxFactor;
}

float MinScaleFactor() { return state->minFactor; }

void SetMinScaleFactor(float factor) { state->minFactor = std::max(factor, SmallestFactor); }

float MaxScaleFactor() { return state->maxFactor; }

void SetMaxScaleFactor(float factor) { state->maxFactor = std::max(factor, SmallestFactor); }

void Update(double frameSeconds, double targetSeconds) {
    if (!state->enabled || frameSeconds <= 0.0 || targetSeconds <= 0.0) return;
    double& mean = state->meanFrame.emplace(state->meanFrame.value_or(frameSeconds));
    mean += (frameSeconds - mean) * MeanWeight;

    const float low = std::min(state->minFactor, state->maxFactor), high = state->maxFactor;
    const double lateness = mean / targetSeconds;
    float scale = std::clamp(Scale(), low, high);
    // Most of a frame's cost on a busy renderer goes with its pixels, which go with the square of the scale.
    if (lateness > SlowerThan || lateness < FasterThan) {
        const auto wanted = static_cast<float>(std::sqrt(1.0 / lateness));
        scale *= std::clamp(wanted, 1.0f - LargestStep, 1.0f + LargestStep);
    }
    Scale() = std::clamp(scale, low, high);
}

}  // namespace Engine::DynamicResolution
