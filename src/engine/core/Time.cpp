/*
 * Keeps scaled and real time in one shared clock. BeginFrame advances it, then BeginPhysicsStep is
 * called until it returns false; in between, Delta gives the fixed step instead of the frame's
 * length.
 */
#include "engine/core/Time.h"

#include <algorithm>

#include "engine/core/Static.h"

namespace Engine::Time {
namespace {

/// A long stall slows the game down instead of making it leap.
constexpr float LongestScaledFrame = 0.1f;

struct Clock {
    double scaled = 0;
    double unscaled = 0;
    double owedToPhysics = 0;
    float delta = 0;
    float unscaledDelta = 0;
    float scale = 1;
    int frame = 0;
    bool inPhysicsStep = false;
};

Static<Clock> clock;

}  // namespace

float Now() { return static_cast<float>(clock->scaled); }
float UnscaledNow() { return static_cast<float>(clock->unscaled); }
float Delta() { return clock->inPhysicsStep ? PhysicsStep : clock->delta; }
float UnscaledDelta() { return clock->unscaledDelta; }
double PreciseNow(bool unscaled) { return unscaled ? clock->unscaled : clock->scaled; }
float Scale() { return clock->scale; }
void SetScale(float scale) { clock->scale = std::max(0.0f, scale); }
int Frame() { return clock->frame; }
float PhysicsBlend() { return std::clamp(static_cast<float>(clock->owedToPhysics / PhysicsStep), 0.0f, 1.0f); }

void BeginFrame(float realSeconds) {
    Clock& now = *clock;
    ++now.frame;
    now.unscaledDelta = realSeconds;
    // The cap comes before the scale: a real frame of 0.5 at scale 2 adds 0.2 to scaled time, but
    // the full 0.5 to unscaled time.
    now.delta = std::min(realSeconds, LongestScaledFrame) * now.scale;
    now.unscaled += now.unscaledDelta;
    now.scaled += now.delta;
    now.owedToPhysics += now.delta;
}

bool BeginPhysicsStep() {
    // A debt of 0.05 pays for two steps and leaves about 0.01 to the next frame. The call that
    // returns false also clears the flag.
    clock->inPhysicsStep = clock->owedToPhysics >= PhysicsStep;
    if (clock->inPhysicsStep) clock->owedToPhysics -= PhysicsStep;
    return clock->inPhysicsStep;
}

}  // namespace Engine::Time
