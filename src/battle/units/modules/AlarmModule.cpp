/*
 * Turns a signal from a scene trigger into a delayed action: the signal shows a mission message
 * and starts a routine, which runs the warning icon over the unit and then calls the subclass's
 * `Alarm()`.
 */
#include "battle/units/modules/AlarmModule.h"

#include "battle/units/Unit.h"
#include "battle/units/modules/AlarmIco.h"
#include "engine/content/Fields.h"
#include "missions/events/GameEvents.h"
#include "missions/events/MissionMessage.h"

namespace GameCore::UnitModules {

using namespace Engine;

REGISTER_TYPE(AlarmModule, UnitModule);

void AlarmModule::Describe(Fields<AlarmModule>& fields) {
    fields.Required("ownerUnit", &AlarmModule::_ownerUnit)
        .Add("delay", &AlarmModule::_delay)
        .Add("trigger", &AlarmModule::_trigger)
        .Add("icoOffset", &AlarmModule::_icoOffset);
}

void AlarmModule::OnEnabled() {
    if (_trigger) _trigger->OnSend.Subscribe(this, &AlarmModule::StartCountdown);
}

void AlarmModule::OnDisabled() {
    Unsubscribe(_trigger, &SceneEventTrigger::OnSend, this, &AlarmModule::StartCountdown);
}

void AlarmModule::StartCountdown() {
    MissionMessage::ShowMessage("UI/Puma.Ability");
    StartRoutine(Countdown());
}

Routine AlarmModule::Countdown() {
    // Made at the first countdown and kept for later ones, which is why `CountDown` rewinds it.
    if (!_alarmIco) _alarmIco = UI::AlarmIco::Create(_ownerUnit->HUDPoint(), _icoOffset);
    co_await _alarmIco->CountDown(_delay);
    _alarmIco->Hide();
    Alarm();
}

}  // namespace GameCore::UnitModules
