/*
 * Jammers hide health bars across the battle, and a breakable antenna or a mission action can
 * switch them. A source keeps its switch apart from its death and enabled state, and IsJamming
 * combines them when asked. Its event only prompts clients to ask again: each client scans its
 * cached sources and sets its unit's bar. A separate component at the end waits for a unit to be
 * detected and then fires its bindings.
 */
#include "battle/units/auras/AntiRadar.h"

#include "battle/cannon/hud/bars/HealthBar.h"
#include "battle/units/damage/DamageZone.h"
#include "engine/content/Fields.h"
#include "engine/core/Time.h"

using namespace Engine;
using namespace GameCore;

namespace Vuroza::UnitComponents::AntiRadar {

REGISTER_TYPE(AntiRadar_Source, Component);

void AntiRadar_Source::Describe(Fields<AntiRadar_Source>& fields) {
    fields.Add("isJamming", &AntiRadar_Source::_isJamming);
}

bool AntiRadar_Source::IsJamming() const {
    // Clients ask when its unit is enabled, which comes before this component's turn.
    return _isJamming && !_isDead && IsEnabled() && GetObject()->IsActiveInHierarchy();
}

void AntiRadar_Source::SetJamming(bool enable) {
    // Looks only at the object's own switch. With a parent off the flag can still become true,
    // while IsJamming answers false until the parent is on.
    const bool isJamming = enable && GetObject()->IsActiveSelf();
    if (std::exchange(_isJamming, isJamming) != isJamming) JammingChangedEvent.Raise(this);
}

// The switch itself is left as it was; the death flag alone makes IsJamming false. It must be set
// before the event, because listeners query the source from their handlers.
void AntiRadar_Source::Death() {
    _isDead = true;
    if (_isJamming) JammingChangedEvent.Raise(this);
}

void AntiRadar_Source::OnDisabled() {
    // The switch survives being disabled, so jamming resumes on enabling. After a death nothing is
    // raised here, as Death has already told the listeners.
    if (_isJamming && !_isDead) JammingChangedEvent.Raise(this);
}

REGISTER_TYPE(AntiRadar_Client, Component);

void AntiRadar_Client::OnCreated() { _jammersAround.ChangedEvent.Subscribe(this, &AntiRadar_Client::UpdateIsJammed); }

void AntiRadar_Client::OnEnabled() {
    _jammersAround.StartCheckingUnitList();
    // Sets the bar on every enabling, even if no change event arrives.
    UpdateIsJammed();
}

void AntiRadar_Client::UpdateIsJammed() {
    const bool isJammed =
        std::ranges::any_of(_jammersAround, [](const auto& entry) { return entry.second->IsJamming(); });
    // The event marks changes only, whereas the bar below is set on every update. Listeners run
    // before the bar is switched.
    if (std::exchange(_isJammed, isJammed) != isJammed) JamStatusChangedEvent.Raise(this);
    if (const auto unit = Unit()) {
        if (const auto bar = unit->GetHPBar()) bar->GetObject()->SetActive(!_isJammed);
    }
}

Ref<Unit> AntiRadar_Client::Unit() {
    // A failed lookup is not remembered, so it is tried again on the next call.
    if (!_unitCache) _unitCache = Get<GameCore::Unit>();
    return _unitCache;
}

REGISTER_TYPE(AntiRadar_Antenna, Component);

void AntiRadar_Antenna::Describe(Fields<AntiRadar_Antenna>& fields) {
    fields.Required("antiRadarDamageZone", &AntiRadar_Antenna::_antiRadarDamageZone)
        .Required("antiRadar", &AntiRadar_Antenna::_antiRadar)
        .Required("model", &AntiRadar_Antenna::_model)
        .Required("wreckedModel", &AntiRadar_Antenna::_wreckedModel)
        .Required("rotationRoot", &AntiRadar_Antenna::_rotationRoot)
        .Add("rotationSpeedDeg", &AntiRadar_Antenna::_rotationSpeedDeg);
}

void AntiRadar_Antenna::OnCreated() { _antiRadarDamageZone->HitEvent.Subscribe(this, &AntiRadar_Antenna::Break); }

void AntiRadar_Antenna::Break() {
    // Lets only the first hit through. Death sets the same flag, so a hit on a dead unit's antenna
    // does not swap the models.
    if (std::exchange(_isDestroyed, true)) return;
    _antiRadar->SetJamming(false);
    _model->SetActive(false);
    _wreckedModel->SetActive(true);
}

void AntiRadar_Antenna::OnFrame() {
    // Scaling by frame time keeps the speed independent of frame rate: 90 degrees a second over a
    // 0.02 s frame is 1.8 degrees.
    if (!_isDestroyed) _rotationRoot->Rotate(Up * _rotationSpeedDeg * Time::Delta());
}

REGISTER_TYPE(EnableAntiRadarAction, GameAction);

void EnableAntiRadarAction::Describe(Fields<EnableAntiRadarAction>& fields) {
    fields.Add("antiRadar", &EnableAntiRadarAction::antiRadar)
        .Add("IsJammingValue", &EnableAntiRadarAction::IsJammingValue);
}

Routine EnableAntiRadarAction::ActionHandler(EventArgsPtr) {
    if (antiRadar) antiRadar->SetJamming(IsJammingValue);
    return {};
}

}  // namespace Vuroza::UnitComponents::AntiRadar

namespace Vuroza::UnitComponents::Tools {

REGISTER_TYPE(UnitDetectedAction, Component);

void UnitDetectedAction::Describe(Fields<UnitDetectedAction>& fields) {
    fields.Add("unit", &UnitDetectedAction::_unit).Add("OnUnitDetected", &UnitDetectedAction::OnUnitDetected);
}

void UnitDetectedAction::OnStarted() {
    if (!_unit) _unit = Get<Unit>();
    StartRoutine(AwaitDetection());
}

Routine UnitDetectedAction::AwaitDetection() {
    // Without a unit the condition stays false and the routine keeps waiting. Once it holds, the
    // routine runs to its end, so the bindings fire a single time.
    co_await Until([this] { return _unit && _unit->IsDetected(); });
    OnUnitDetected.Invoke();
}

}  // namespace Vuroza::UnitComponents::Tools
