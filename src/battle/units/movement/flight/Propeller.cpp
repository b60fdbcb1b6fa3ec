/*
 * Sets the turn speed of a separate rotator from the aircraft's landing and take-off events.
 * Nothing runs per frame here: the speed stays until the next event.
 */
#include "battle/units/movement/flight/Propeller.h"

#include "battle/units/movement/flight/MovementAircraft.h"
#include "engine/content/Fields.h"
#include "toolkit/motion/Rotators.h"

namespace GameCore {

using namespace Engine;

REGISTER_TYPE(Propeller, Component);

void Propeller::Describe(Fields<Propeller>& fields) {
    fields.Required("propeller", &Propeller::propeller)
        .Add("minSpeed", &Propeller::minSpeed)
        .Add("maxSpeed", &Propeller::maxSpeed);
}

void Propeller::OnEnabled() {
    movementAircraft = Get<MovementAircraft>();
    movementAircraft->OnLanded.Subscribe(this, &Propeller::Idle);
    movementAircraft->OnTakeoff.Subscribe(this, &Propeller::SpinUp);
}

// The events tell only of changes, and an aircraft that begins in the air raises none, so the
// first speed is taken from its state.
void Propeller::OnStarted() { movementAircraft->IsOnGround() ? Idle() : SpinUp(); }

void Propeller::OnDisabled() {
    Unsubscribe(movementAircraft, &MovementAircraft::OnLanded, this, &Propeller::Idle);
    Unsubscribe(movementAircraft, &MovementAircraft::OnTakeoff, this, &Propeller::SpinUp);
}

void Propeller::Idle() { propeller->turnSpeed = static_cast<float>(minSpeed); }

void Propeller::SpinUp() { propeller->turnSpeed = static_cast<float>(maxSpeed); }

}  // namespace GameCore
