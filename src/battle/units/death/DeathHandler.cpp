#include "battle/units/death/DeathHandler.h"

#include "battle/cannon/effects/Effects.h"
#include "engine/content/Fields.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "engine/tween/TransformTweens.h"
#include "toolkit/extensions/ExtensionMethods.h"

namespace GameCore {

using namespace Engine;

namespace {

constexpr float HullSag = 0.2f;       ///< m
constexpr float HullSagTime = 0.2f;   ///< s
constexpr float SinkingPause = 0.1f;  ///< s

}  // namespace

REGISTER_TYPE(DeathHandler, Component);

void DeathHandler::Describe(Fields<DeathHandler>& fields) {
    fields.Add("forDisable", &DeathHandler::_forDisable)
        .Add("forEnable", &DeathHandler::_forEnable)
        .Add("disableRenderers", &DeathHandler::_disableRenderers)
        .Add("wreckage", &DeathHandler::_wreckage);
}

void DeathHandler::OnCreated() {
    if (_wreckage) _wreckage->SetActive(false);
}

void DeathHandler::ShowWreck(bool isDead) {
    ExtensionMethods::SetActive(_forDisable, !isDead);
    for (const auto& renderer : _disableRenderers) renderer->SetEnabled(!isDead);
    ExtensionMethods::SetActive(_forEnable, isDead);
    if (_wreckage) _wreckage->SetActive(isDead);
}

REGISTER_TYPE(AircraftDeathHandler, DeathHandler);

void AircraftDeathHandler::Death() {
    DeathHandler::Death();
    Effects::ShowEffect("AircraftExplosion", GetTransform()->Position());
    if (const auto body = Get<Rigidbody>()) {
        body->SetKinematic(false);
        body->SetUseGravity(true);
    }
}

REGISTER_TYPE(VehicleDeathHandler, DeathHandler);

void VehicleDeathHandler::Describe(Fields<VehicleDeathHandler>& fields) {
    fields.Add("parent", &VehicleDeathHandler::_parent)
        .Add("hideHeight", &VehicleDeathHandler::_hideHeight)
        .Add("hideDelay", &VehicleDeathHandler::_hideDelay)
        .Add("hideDuration", &VehicleDeathHandler::_hideDuration);
}

void VehicleDeathHandler::Death() {
    DeathHandler::Death();
    HoldStill();
    // Switched off, as on a flat car, it leaves the wreck where it stands.
    if (!IsEnabled()) return;
    TweenSequence(this).Insert(_hideDelay, Sink(_wreckage)).OnComplete(this, &VehicleDeathHandler::HideParent);
}

void VehicleDeathHandler::HoldStill() {
    if (const auto body = Get<Rigidbody>()) body->SetKinematic(true);
}

Tween VehicleDeathHandler::Sink(const Ref<SceneMember>& part) const {
    if (!part) return nullptr;
    return TweenMoveBy(part->GetTransform(), Down * _hideHeight, _hideDuration).SetEase(Ease::InSine);
}

void VehicleDeathHandler::HideParent() {
    if (_parent) _parent->SetActive(false);
}

REGISTER_TYPE(TurretDeathHandler, VehicleDeathHandler);

void TurretDeathHandler::Describe(Fields<TurretDeathHandler>& fields) {
    fields.Add("colliders", &TurretDeathHandler::_colliders)
        .Add("tower", &TurretDeathHandler::_tower)
        .Add("wreckedTower", &TurretDeathHandler::_wreckedTower)
        .Add("forceChance", &TurretDeathHandler::_forceChance)
        .Add("force", &TurretDeathHandler::_force)
        .Add("torqueForce", &TurretDeathHandler::_torqueForce);
}

void TurretDeathHandler::AlignWreckedTower() {
    if (_wreckedTower && _tower) _wreckedTower->GetTransform()->SetRotation(_tower->Rotation());
}

void TurretDeathHandler::BlowTowerOff() {
    if (!_wreckedTower) return;
    const float heading = Random::Range(0.0f, 360.0f);
    const float force = _force * _forceChance.Evaluate(Random::Value());

    AlignWreckedTower();
    _wreckedTower->GetTransform()->SetParent(nullptr);
    _wreckedTower->SetKinematic(false);
    _wreckedTower->SetUseGravity(true);
    _wreckedTower->AddForceAtPosition(Euler(0, heading, 0) * (Up + Forward) * force, _wreckedTower->Position());
    _wreckedTower->AddTorque(Forward * _torqueForce);
}

void TurretDeathHandler::FreezeTower() {
    if (!_wreckedTower) return;
    _wreckedTower->SetKinematic(true);
    _wreckedTower->SetUseGravity(false);
}

void TurretDeathHandler::DisableColliders() {
    for (const auto& collider : _colliders) collider->SetEnabled(false);
}

void TurretDeathHandler::InsertSinking(const TweenSequence& sequence) const {
    const float start = _hideDelay + SinkingPause;
    sequence.Insert(start, Sink(_wreckage)).Insert(start, Sink(_wreckedTower));
}

REGISTER_TYPE(TankDeathHandler, TurretDeathHandler);

void TankDeathHandler::Describe(Fields<TankDeathHandler>& fields) {
    fields.Add("wreckedBody", &TankDeathHandler::_wreckedBody)
        .Add("FlyTower", &TankDeathHandler::FlyTower)
        .Add("hideUnderground", &TankDeathHandler::hideUnderground);
}

void TankDeathHandler::Death() {
    DeathHandler::Death();
    AlignWreckedTower();
    HoldStill();

    const TweenSequence sequence(this);
    if (FlyTower) {
        if (_wreckedBody) sequence.Append(TweenMoveBy(_wreckedBody, Down * HullSag, HullSagTime));
        sequence.AppendCallback([this] { BlowTowerOff(); }).AppendInterval(_hideDelay).AppendCallback([this] {
            FreezeTower();
        });
    }
    sequence.AppendCallback([this] { DisableColliders(); });
    if (hideUnderground) {
        InsertSinking(sequence);
        sequence.OnComplete(this, &TankDeathHandler::HideAll);
    }
}

void TankDeathHandler::HideAll() {
    HideParent();
    if (_wreckedTower) _wreckedTower->GetObject()->SetActive(false);
}

REGISTER_TYPE(TrainTowerDeathHandler, TurretDeathHandler);

void TrainTowerDeathHandler::Death() {
    DeathHandler::Death();
    HoldStill();

    const TweenSequence sequence(this);
    sequence.AppendCallback([this] { BlowTowerOff(); }).AppendInterval(_hideDelay).AppendCallback([this] {
        FreezeTower();
        DisableColliders();
    });
    InsertSinking(sequence);
    sequence.OnComplete(this, &TrainTowerDeathHandler::HideAll);
}

void TrainTowerDeathHandler::HideAll() {
    HideParent();
    if (_wreckedTower && _wreckage) _wreckedTower->GetTransform()->SetParent(_wreckage->GetTransform());
}

}  // namespace GameCore
