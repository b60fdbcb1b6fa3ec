#include "battle/units/movement/flight/Propeller.h"

#include "battle/units/movement/flight/MovementAircraft.h"
#include "engine/content/Fields.h"
#include "toolkit/motion/Rotators.h"

namespace GameCore {

using namespace Engine;

REGISTER_TYPE(Propeller, Component);

void Propeller::Describe(Fields<Propeller>& fields) {
    fields.Required("propeller", &Propeller::_propeller)
        .Add("minSpeed", &Propeller::_minSpeed)
        .Add("maxSpeed", &Propeller::_maxSpeed);
}

void Propeller::OnEnabled() {
    _movementAircraft = Get<MovementAircraft>();
    _movementAircraft->OnLanded.Subscribe(this, &Propeller::Idle);
    _movementAircraft->OnTakeoff.Subscribe(this, &Propeller::SpinUp);
}

void Propeller::OnStarted() { _movementAircraft->IsOnGround() ? Idle() : SpinUp(); }

void Propeller::OnDisabled() {
    Unsubscribe(_movementAircraft, &MovementAircraft::OnLanded, this, &Propeller::Idle);
    Unsubscribe(_movementAircraft, &MovementAircraft::OnTakeoff, this, &Propeller::SpinUp);
}

void Propeller::Idle() { _propeller->turnSpeed = static_cast<float>(_minSpeed); }

void Propeller::SpinUp() { _propeller->turnSpeed = static_cast<float>(_maxSpeed); }

}  // namespace GameCore
