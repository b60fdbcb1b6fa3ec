/*
 * Keeps the target, radius and speed factors for a concrete movement to read, and leaves the
 * moving itself to it. Death and revival just switch the component off and on.
 */
#include "battle/units/movement/flight/MovementController.h"

#include <stdexcept>

#include "engine/content/Fields.h"
#include "engine/core/Time.h"
#include "engine/render/DebugDraw.h"

using namespace Engine;

namespace GameCore {

REGISTER_TYPE(MovementController, Component);

void MovementController::Describe(Fields<MovementController>& fields) {
    fields.Add("Target", &MovementController::_target)
        .Add("Radius", &MovementController::_radius)
        .Add("AllowBackwardsMoving", &MovementController::AllowBackwardsMoving)
        .Add("DefaultAngleChangingDirection", &MovementController::DefaultAngleChangingDirection);
}

bool MovementController::IsDestinationReached() const {
    // Without a target nothing is reached. The distance includes height, and exactly at the radius
    // does not count yet.
    return _target && Distance(GetTransform()->Position(), _target->Position()) < Radius();
}

bool MovementController::IsDestinationObstructed() const {
    throw std::logic_error("A movement controller cannot tell whether its destination is obstructed");
}

void MovementController::AffectSpeedMultiplierByTime(float multiplier, float time) {
    StartRoutine(HoldSpeedMultiplier(multiplier, time));
}

Routine MovementController::HoldSpeedMultiplier(float multiplier, float time) {
    while (time > 0) {
        // Written anew each frame, so a factor set meanwhile does not last. A time of 0 or less
        // skips the loop and only puts the factor back to 1.
        _speedMultiplier = multiplier;
        time -= Time::Delta();
        co_await NextFrame;
    }
    _speedMultiplier = 1;
}

void MovementController::OnLateFrame() {
    if (_target) DebugDraw::Line(GetTransform()->Position() + Up * 0.5f, _target->Position(), {0, 1, 1});
}

}  // namespace GameCore
