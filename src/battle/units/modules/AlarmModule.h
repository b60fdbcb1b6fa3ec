#pragma once

#include "battle/units/modules/UnitModule.h"

namespace GameCore {

class SceneEventTrigger;
class Unit;

namespace UI {
class AlarmIco;
}

namespace UnitModules {

/// Each time that its trigger sends, counts down over its unit and then raises the alarm, dead or not.
class AlarmModule : public UnitModule {
public:
    static void Describe(Engine::Fields<AlarmModule>& fields);

protected:
    void OnEnabled() override;
    void OnDisabled() override;

    virtual void Alarm() = 0;

    Engine::Ref<Unit> _ownerUnit;

private:
    void StartCountdown();
    Engine::Routine Countdown();

    float _delay = 0;  ///< s
    Engine::Ref<SceneEventTrigger> _trigger;
    Engine::Vector3 _icoOffset;  ///< m from the unit's bar point, along the world's axes
    Engine::Ref<UI::AlarmIco> _alarmIco;
};

}  // namespace UnitModules
}  // namespace GameCore
