#pragma once

#include <optional>

#include "engine/core/Static.h"
#include "engine/scene/Component.h"

namespace GameCore {
class Unit;
}

namespace GameCore::Admin {

/// Freezes the bodies of all units, for testers looking at a still battle. The switch is kept in the preferences.
class AdminFreezeUnits : public Engine::Component {
public:
    static bool FreezeUnits();
    /// Applies itself to every enabled unit; does nothing when unchanged.
    static void SetFreezeUnits(bool freeze);

    /// Freezes every axis of the unit's body while the switch is on, and frees them all otherwise.
    static void ApplyFreezeToUnit(Engine::Ref<Unit> unit);

protected:
    void OnStarted() override;
    void OnDestroyed() override;
};

}  // namespace GameCore::Admin
