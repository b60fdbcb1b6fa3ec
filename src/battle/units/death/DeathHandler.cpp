/*
 * Swaps a destroyed unit for its wreck and plays out what follows. Aircraft are handed over to
 * gravity, vehicles are held still and sink into the ground, and turrets can be thrown off before
 * they sink. The Death overrides call DeathHandler::Death first, then set up the physics and, for
 * ground units, a tween sequence that ends by hiding the remains. A body is kinematic while a
 * tween is meant to move it and free while physics is.
 */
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
// Added to hideDelay, so a train's tower is already frozen and its colliders are off when the
// sinking begins.
constexpr float SinkingPause = 0.1f;  ///< s

}  // namespace

REGISTER_TYPE(DeathHandler, Component);

void DeathHandler::Describe(Fields<DeathHandler>& fields) {
    fields.Add("forDisable", &DeathHandler::forDisable)
        .Add("forEnable", &DeathHandler::forEnable)
        .Add("disableRenderers", &DeathHandler::disableRenderers)
        .Add("wreckage", &DeathHandler::wreckage);
}

// The wreck may be left active in the scene data; it must not show before the unit dies.
void DeathHandler::OnCreated() {
    if (wreckage) wreckage->SetActive(false);
}

// Passing false reverses every switch, but does not move back parts that have sunk or flown off.
void DeathHandler::ShowWreck(bool isDead) {
    ExtensionMethods::SetActive(forDisable, !isDead);
    for (const auto& renderer : disableRenderers) renderer->SetEnabled(!isDead);
    ExtensionMethods::SetActive(forEnable, isDead);
    if (wreckage) wreckage->SetActive(isDead);
}

REGISTER_TYPE(AircraftDeathHandler, DeathHandler);

// A body that was kinematic in flight would hang in the air, so it is released to fall.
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
    fields.Add("parent", &VehicleDeathHandler::parent)
        .Add("hideHeight", &VehicleDeathHandler::hideHeight)
        .Add("hideDelay", &VehicleDeathHandler::hideDelay)
        .Add("hideDuration", &VehicleDeathHandler::hideDuration);
}

// With a hideDelay of 3 and a hideDuration of 2, the wreck starts to sink after 3 s and the parent
// is hidden at 5 s.
void VehicleDeathHandler::Death() {
    DeathHandler::Death();
    HoldStill();
    // Switched off, as on a flat car, it leaves the wreck where it stands.
    if (!IsEnabled()) return;
    TweenSequence(this).Insert(hideDelay, Sink(wreckage)).OnComplete(this, &VehicleDeathHandler::HideParent);
}

// Keeps physics from pushing the hull about while its wreck is shown and sunk.
void VehicleDeathHandler::HoldStill() {
    if (const auto body = Get<Rigidbody>()) body->SetKinematic(true);
}

// The move is relative to where the part is, so hideHeight is a depth and should be positive. A
// missing part gives no tween.
Tween VehicleDeathHandler::Sink(const Ref<SceneMember>& part) const {
    if (!part) return nullptr;
    return TweenMoveBy(part->GetTransform(), Down * hideHeight, hideDuration).SetEase(Ease::InSine);
}

void VehicleDeathHandler::HideParent() {
    if (parent) parent->SetActive(false);
}

REGISTER_TYPE(TurretDeathHandler, VehicleDeathHandler);

void TurretDeathHandler::Describe(Fields<TurretDeathHandler>& fields) {
    fields.Add("colliders", &TurretDeathHandler::colliders)
        .Add("tower", &TurretDeathHandler::tower)
        .Add("wreckedTower", &TurretDeathHandler::wreckedTower)
        .Add("forceChance", &TurretDeathHandler::forceChance)
        .Add("force", &TurretDeathHandler::force)
        .Add("torqueForce", &TurretDeathHandler::torqueForce);
}

// Turns the wrecked tower the way the intact one was aiming, so the swap does not show as a jump.
void TurretDeathHandler::AlignWreckedTower() {
    if (wreckedTower && tower) wreckedTower->GetTransform()->SetRotation(tower->Rotation());
}

void TurretDeathHandler::BlowTowerOff() {
    if (!wreckedTower) return;
    const float heading = Random::Range(0.0f, 360.0f);
    const float push = force * forceChance.Evaluate(Random::Value());

    AlignWreckedTower();
    // Once detached, the tower no longer moves or disappears with the unit, so the HideAll methods
    // have to deal with it separately.
    wreckedTower->GetTransform()->SetParent(nullptr);
    wreckedTower->SetKinematic(false);
    wreckedTower->SetUseGravity(true);
    wreckedTower->AddForceAtPosition(Euler(0, heading, 0) * (Up + Forward) * push, wreckedTower->Position());
    wreckedTower->AddTorque(Forward * torqueForce);
}

// Ends the flight: neither forces nor gravity move the tower from here on.
void TurretDeathHandler::FreezeTower() {
    if (!wreckedTower) return;
    wreckedTower->SetKinematic(true);
    wreckedTower->SetUseGravity(false);
}

void TurretDeathHandler::DisableColliders() {
    for (const auto& collider : colliders) collider->SetEnabled(false);
}

void TurretDeathHandler::InsertSinking(const TweenSequence& sequence) const {
    const float start = hideDelay + SinkingPause;
    sequence.Insert(start, Sink(wreckage)).Insert(start, Sink(wreckedTower));
}

REGISTER_TYPE(TankDeathHandler, TurretDeathHandler);

void TankDeathHandler::Describe(Fields<TankDeathHandler>& fields) {
    fields.Add("wreckedBody", &TankDeathHandler::wreckedBody)
        .Add("FlyTower", &TankDeathHandler::FlyTower)
        .Add("hideUnderground", &TankDeathHandler::hideUnderground);
}

// If the tower flies, the hull sags first and the colliders stay on until hideDelay has passed
// after the blast. With a wreckedBody and a hideDelay of 4, the blast comes at 0.2 s and the
// colliders go off at 4.2 s. If it does not fly, they go off at once.
void TankDeathHandler::Death() {
    DeathHandler::Death();
    AlignWreckedTower();
    HoldStill();

    const TweenSequence sequence(this);
    if (FlyTower) {
        if (wreckedBody) sequence.Append(TweenMoveBy(wreckedBody, Down * HullSag, HullSagTime));
        sequence.AppendCallback([this] { BlowTowerOff(); }).AppendInterval(hideDelay).AppendCallback([this] {
            FreezeTower();
        });
    }
    sequence.AppendCallback([this] { DisableColliders(); });
    // Otherwise the wreck stays in view, without the listed colliders.
    if (hideUnderground) {
        InsertSinking(sequence);
        sequence.OnComplete(this, &TankDeathHandler::HideAll);
    }
}

// A tower blown off is no longer below the parent, so hiding the parent would leave it visible.
void TankDeathHandler::HideAll() {
    HideParent();
    if (wreckedTower) wreckedTower->GetObject()->SetActive(false);
}

REGISTER_TYPE(TrainTowerDeathHandler, TurretDeathHandler);

// Unlike a tank's, this tower is always blown off and always sinks, with no sag before it.
// BlowTowerOff does the aligning.
void TrainTowerDeathHandler::Death() {
    DeathHandler::Death();
    HoldStill();

    const TweenSequence sequence(this);
    sequence.AppendCallback([this] { BlowTowerOff(); }).AppendInterval(hideDelay).AppendCallback([this] {
        FreezeTower();
        DisableColliders();
    });
    InsertSinking(sequence);
    sequence.OnComplete(this, &TrainTowerDeathHandler::HideAll);
}

// Puts the detached tower back under the wreckage, so from then on it moves and is switched on or
// off with it.
void TrainTowerDeathHandler::HideAll() {
    HideParent();
    if (wreckedTower && wreckage) wreckedTower->GetTransform()->SetParent(wreckage->GetTransform());
}

}  // namespace GameCore
