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

/// Frames drawn at the scale a trial starts from, after frames were first late, before it steps down: their plain
/// mean is what the smaller picture has to beat (the running mean still remembers the frames before the load came).
constexpr int FramesBefore = 8;
/// Frames from the first step down until the smaller picture has been weighed, and how many of the last of them are
/// weighed.
constexpr int FramesAfter = 40;
constexpr int FramesWeighed = 20;
/// Frames drawn at the start scale again after that: the frames before were weighed because they were late, and the
/// load may have eased meanwhile; the smaller picture is weighed against the cheaper of the two.
constexpr int FramesBack = 20;
/// Pixels, as a share of those the trial started with, that the weighed frames must have been drawn with at most:
/// a smaller step says nothing clear against the frames' own unrest.
constexpr double FewerPixels = 0.81;
/// The share of the time that fewer pixels would save on a renderer bound by its pixels which a step down must save
/// at least to be worth a blurred picture.
constexpr double FairShare = 0.2;
/// How long the largest factor is held after a step down that made frames no cheaper; it doubles with each such step
/// in a row, up to the longest.
constexpr double FirstHold = 15.0;     // s
constexpr double LongestHold = 120.0;  // s
/// How long a step down that made frames cheaper is trusted: the load may have eased by chance while the smaller
/// picture was weighed, and it changes with the battle. Then a smaller picture is weighed against the largest again.
constexpr double TrustFor = 60.0;  // s

/// What the control knows of whether fewer pixels make frames cheaper here.
enum class Phase {
    Untried,  ///< not known: before the scale goes down, a trial weighs the frames before and after
    Before,   ///< frames were late: the trial weighs a few more at the scale it starts from
    After,    ///< the trial has stepped down and weighs the frames at the smaller scales
    Back,     ///< the trial weighs the frames at the start scale once more
    Helps,    ///< a step down made frames cheaper: the control follows the frame time for a while
    Held,     ///< a step down made frames no cheaper: the largest factor is kept for a while
};

struct State {
    bool enabled = false;
    float minFactor = 0.5f;
    float maxFactor = 1.0f;
    std::optional<double> meanFrame;  ///< s

    Phase phase = Phase::Untried;
    int frames = 0;               ///< in this phase
    float startScale = 1.0f;      ///< of the trial
    double before = 0.0;          ///< s, the frames' time at the start scale, summed, then their mean
    double after = 0.0;           ///< s, of the weighed frames, summed
    double pixels = 0.0;          ///< of the weighed frames against the start scale's, summed
    double back = 0.0;            ///< s, of the frames at the start scale again, summed
    float smaller = 1.0f;         ///< the scale that the control had reached when the trial went back
    double heldFor = 0.0;         ///< s, left, of the hold or the trust
    double nextHold = FirstHold;  ///< s
};

Static<State> state;

float& Scale() { return Quality::Current().renderScale; }

void Restart() {
    state->phase = Phase::Untried;
    state->frames = 0;
    state->nextHold = FirstHold;
}

void Enter(Phase phase) {
    state->phase = phase;
    state->frames = 0;
}

/// Whether the weighed frames of a trial were cheaper by a fair share of what their fewer pixels would save.
bool StepHelped() {
    const State& s = *state;
    const double pixels = s.pixels / FramesWeighed, after = s.after / FramesWeighed;
    const double full = std::min(s.before, s.back / FramesBack);
    return full - after >= FairShare * full * (1.0 - pixels);
}

/// The factors that the scale is kept within.
struct Range {
    float low = 0.0f;
    float high = 1.0f;
};

// Each phase takes the frame just timed, drawn at `drawn`, and gives whether the scale then follows the frame time.

bool Hold(double frameSeconds, Range range) {
    State& s = *state;
    s.heldFor -= frameSeconds;
    if (s.heldFor <= 0.0) Enter(Phase::Untried);
    Scale() = range.high;
    return false;
}

bool WeighBefore(double frameSeconds, double targetSeconds, float drawn) {
    State& s = *state;
    s.before += frameSeconds;
    Scale() = drawn;
    if (s.frames < FramesBefore) return false;
    s.before /= FramesBefore;
    if (s.before <= targetSeconds * SlowerThan) {
        // Only a few slow frames: nothing to weigh.
        Enter(Phase::Untried);
        return false;
    }
    Enter(Phase::After);
    s.after = s.pixels = 0.0;
    return true;
}

bool WeighAfter(double frameSeconds, float drawn) {
    State& s = *state;
    if (s.frames > FramesAfter - FramesWeighed) {
        const double share = drawn / s.startScale;
        s.after += frameSeconds;
        s.pixels += share * share;
    }
    if (s.frames < FramesAfter) return true;
    if (s.pixels / FramesWeighed > FewerPixels) {
        // Too small a step to tell yet. Later steps are weighed against the same start, so that small steps apart do
        // not add up to a small picture that was never weighed.
        if (drawn >= s.startScale) {
            Enter(Phase::Untried);
        } else {
            s.frames = FramesAfter - FramesWeighed;
            s.after = s.pixels = 0.0;
        }
        return true;
    }
    Enter(Phase::Back);
    s.back = 0.0;
    s.smaller = drawn;
    Scale() = s.startScale;
    return false;
}

bool WeighBack(double frameSeconds, Range range) {
    State& s = *state;
    s.back += frameSeconds;
    if (s.frames < FramesBack) return false;
    if (StepHelped()) {
        s.nextHold = FirstHold;
        s.heldFor = TrustFor;
        Enter(Phase::Helps);
        Scale() = std::clamp(s.smaller, range.low, range.high);
    } else {
        // Fewer pixels bought nothing here: a sharp picture at the same cost, and another try later.
        Enter(Phase::Held);
        s.heldFor = s.nextHold;
        s.nextHold = std::min(s.nextHold * 2.0, LongestHold);
        Scale() = range.high;
    }
    return false;
}

bool Trust(double frameSeconds, float drawn, Range range) {
    State& s = *state;
    s.heldFor -= frameSeconds;
    if (s.heldFor > 0.0) return true;
    if (drawn < range.high) {
        // A new trial from the top, which keeps the largest factor if frames are in time there.
        Enter(Phase::Before);
        s.startScale = range.high;
        s.before = 0.0;
        Scale() = range.high;
        return false;
    }
    Enter(Phase::Untried);
    return true;
}

/// Steps the scale towards the frame time's target, `lateness` being the mean frame's share of it; an untried control
/// starts a trial instead of stepping down.
void FollowFrameTime(double lateness, float drawn, Range range) {
    State& s = *state;
    float scale = drawn;
    // Most of a frame's cost on a busy renderer goes with its pixels, which go with the square of the scale.
    if (lateness > SlowerThan || lateness < FasterThan) {
        const auto wanted = static_cast<float>(std::sqrt(1.0 / lateness));
        scale *= std::clamp(wanted, 1.0f - LargestStep, 1.0f + LargestStep);
    }
    scale = std::clamp(scale, range.low, range.high);
    if (s.phase == Phase::Untried && scale < drawn) {
        // Before the first step down, weigh what the frames cost at this scale.
        Enter(Phase::Before);
        s.startScale = drawn;
        s.before = 0.0;
        return;
    }
    if (s.phase == Phase::Helps && scale >= range.high) Enter(Phase::Untried);
    Scale() = scale;
}

}  // namespace

bool IsSupported() { return true; }

bool Enabled() { return state->enabled; }

void Enable() {
    if (!IsSupported()) return;
    state->enabled = true;
    state->meanFrame.reset();
    Restart();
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
    State& s = *state;
    if (!s.enabled || frameSeconds <= 0.0 || targetSeconds <= 0.0) return;
    double& mean = s.meanFrame.emplace(s.meanFrame.value_or(frameSeconds));
    mean += (frameSeconds - mean) * MeanWeight;

    const Range range{std::min(s.minFactor, s.maxFactor), s.maxFactor};
    // The scale that the frame just timed was drawn at.
    const float drawn = std::clamp(Scale(), range.low, range.high);
    s.frames++;
    bool follows = true;
    switch (s.phase) {
        case Phase::Held: follows = Hold(frameSeconds, range); break;
        case Phase::Before: follows = WeighBefore(frameSeconds, targetSeconds, drawn); break;
        case Phase::After: follows = WeighAfter(frameSeconds, drawn); break;
        case Phase::Back: follows = WeighBack(frameSeconds, range); break;
        case Phase::Helps: follows = Trust(frameSeconds, drawn, range); break;
        case Phase::Untried: break;
    }
    if (follows) FollowFrameTime(mean / targetSeconds, drawn, range);
}

}  // namespace Engine::DynamicResolution
