#pragma once

/// Moves the quality's render scale between a smallest and a largest factor, so that a frame takes about as long as
/// the target frame rate allows: lower when frames are late, back up when there is time to spare. Where frames are
/// bound by something other than their pixels, a smaller picture is no cheaper: so when it first goes down it weighs
/// the frames before, during and after the first steps, and where the smaller ones were not cheaper by a fair share of
/// the pixels saved it goes back to the largest factor and keeps it for a while before it tries again. Off at first;
/// it keeps its choices for the run.
namespace Engine::DynamicResolution {

/// Whether this platform can change the size of the world's picture from frame to frame.
bool IsSupported();

bool Enabled();
void Enable();
/// Also puts the render scale back to the largest factor.
void Disable();

float MinScaleFactor();  ///< 0.5 at first
void SetMinScaleFactor(float factor);
float MaxScaleFactor();  ///< 1 at first
void SetMaxScaleFactor(float factor);

/// One step of the control, after a frame that took `frameSeconds` where `targetSeconds` were allowed. The drawing
/// takes it after every frame drawn right after another; it does nothing while off.
void Update(double frameSeconds, double targetSeconds);

}  // namespace Engine::DynamicResolution
