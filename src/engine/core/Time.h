#pragma once

/// The frame's clocks, in seconds. They are constant within a frame, and neither runs while the application is paused.
namespace Engine::Time {

inline constexpr float PhysicsStep = 0.02f;

float Now();          ///< scaled, since the start
float UnscaledNow();  ///< real, since the start
float Delta();        ///< scaled length of this frame; `PhysicsStep` inside a physics step
float UnscaledDelta();

inline float Now(bool unscaled) { return unscaled ? UnscaledNow() : Now(); }
inline float Delta(bool unscaled) { return unscaled ? UnscaledDelta() : Delta(); }

/// For deadlines that must stay exact after hours of play.
double PreciseNow(bool unscaled);

/// A change takes effect from the next frame.
float Scale();
void SetScale(float scale);

/// Counts from 1; 0 before the first frame.
int Frame();

/// How far the frame has got from the last physics step towards the next, 0 to 1.
float PhysicsBlend();

/// The frame loop's side.
void BeginFrame(float realSeconds);
bool BeginPhysicsStep();  ///< false when this frame owes no more steps

}  // namespace Engine::Time
