/*
 * Turns the aircraft's events into gear movements: the start of an approach lowers the legs and
 * switches the extra objects on, and a take-off does the reverse. The events are heard only while
 * the component is enabled. The legs sit behind an interface, here one that sets animator
 * triggers.
 */
#include "battle/units/movement/flight/LandingGear.h"

#include "battle/units/movement/flight/MovementAircraft.h"
#include "engine/animation/Animator.h"
#include "engine/content/Fields.h"

using namespace Engine;

namespace GameCore {

REGISTER_TYPE(AnimatorChassis, Component);

void AnimatorChassis::Describe(Fields<AnimatorChassis>& fields) { fields.Add("animator", &AnimatorChassis::_animator); }

void AnimatorChassis::ReleaseChassis() {
    if (_animator) _animator->SetTrigger("Release");
}

void AnimatorChassis::RemoveChassis() {
    if (_animator) _animator->SetTrigger("Remove");
}

REGISTER_TYPE(LandingGear, Component);

void LandingGear::Describe(Fields<LandingGear>& fields) {
    fields.Required("chassis", &LandingGear::_chassis)
        .Add("elements", &LandingGear::_elements)
        .Add("removeOnStart", &LandingGear::removeOnStart);
}

void LandingGear::OnCreated() {
    _movementAircraft = Get<MovementAircraft>();
    // An aircraft that starts in the air raises no take-off event, since nothing changes for it,
    // so this flag is what raises its gear at the start.
    if (removeOnStart) Retract();
}

void LandingGear::OnEnabled() {
    _movementAircraft->OnStartLanding.Subscribe(this, &LandingGear::Release);
    _movementAircraft->OnTakeoff.Subscribe(this, &LandingGear::Retract);
}

void LandingGear::OnDisabled() {
    Unsubscribe(_movementAircraft, &MovementAircraft::OnStartLanding, this, &LandingGear::Release);
    Unsubscribe(_movementAircraft, &MovementAircraft::OnTakeoff, this, &LandingGear::Retract);
}

void LandingGear::Release() {
    _chassis->ReleaseChassis();
    for (const auto& element : _elements) element->SetActive(true);
}

void LandingGear::Retract() {
    _chassis->RemoveChassis();
    for (const auto& element : _elements) element->SetActive(false);
}

}  // namespace GameCore
