/*
 * Holds one freeze switch for the whole run, read from the preferences when first needed, and
 * applies it to the units' rigid bodies. Changing the switch saves it and goes over the listed
 * units; the component covers units enabled later, except in production, where it does nothing.
 */
#include "admin/switches/AdminFreezeUnits.h"

#include "battle/units/Unit.h"
#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/storage/Preferences.h"
#include "game/flow/GameManager.h"
#include "game/profile/SavedRecord.h"

namespace GameCore::Admin {

REGISTER_TYPE(AdminFreezeUnits, Engine::Component);

namespace {

constexpr std::string_view PrefsKey = "AdminFreezeUnits";

// Empty until the switch is first read or set, which tells "not read yet" apart from "off".
Engine::Static<std::optional<bool>> _freezeUnits;

void ApplyToAll() {
    // Walks a copy of the list, so a change to the original during the loop cannot upset it.
    for (const Engine::Ref<Unit>& unit : std::vector(*Unit::List)) AdminFreezeUnits::ApplyFreezeToUnit(unit);
}

}  // namespace

bool AdminFreezeUnits::FreezeUnits() {
    if (!_freezeUnits->has_value()) *_freezeUnits = GameCore::SavedRecord::ReadFlag(PrefsKey);
    return **_freezeUnits;
}

void AdminFreezeUnits::SetFreezeUnits(bool freeze) {
    if (_freezeUnits->has_value() && **_freezeUnits == freeze) return;
    *_freezeUnits = freeze;
    Engine::Preferences::SetInt(PrefsKey, freeze ? 1 : 0);
    Engine::Preferences::Commit();
    Engine::Log::Info("Admin FreezeUnits changed to {0}", freeze ? "True" : "False");
    // Has to follow the assignment above, since ApplyFreezeToUnit() reads the switch through
    // FreezeUnits().
    ApplyToAll();
}

void AdminFreezeUnits::ApplyFreezeToUnit(Engine::Ref<Unit> unit) {
    if (!unit) return;
    const Engine::Ref<Engine::Rigidbody> body = unit->Get<Engine::Rigidbody>();
    if (!body) return;
    const Engine::Axes axes = FreezeUnits() ? Engine::Axes::All() : Engine::Axes{};
    body->SetFrozenPosition(axes);
    body->SetFrozenRotation(axes);
}

void AdminFreezeUnits::OnStarted() {
    if (GameManager::IsProduction()) return;
    Unit::OnUnitEnabled->Subscribe(this, [](Engine::Ref<Unit> unit) { ApplyFreezeToUnit(unit); });
    // The subscription covers units enabled from now on; this call covers those already there.
    ApplyToAll();
}

void AdminFreezeUnits::OnDestroyed() {
    if (!GameManager::IsProduction()) Unit::OnUnitEnabled->UnsubscribeAll(this);
}

}  // namespace GameCore::Admin
