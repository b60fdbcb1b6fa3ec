/*
 * Scenery that gives way to vehicles: a tree that falls by physics and a fence that bursts when
 * driven into. Both put their effects in OnDied, which StaticUnit::Die calls, so a shot and a
 * collision end the same way. The tree goes on in a routine that hands its body to physics and
 * later takes it back.
 */
#include "battle/units/statics/Obstacles.h"

#include "battle/cannon/effects/Effects.h"
#include "battle/units/Unit.h"
#include "engine/content/Fields.h"
#include "engine/core/Random.h"
#include "engine/navigation/NavigationObstacle.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"

namespace GameCore {

using namespace Engine;

namespace {

constexpr float TreePush = 100;    ///< N s
constexpr float TreeFallTime = 5;  ///< s

bool IsSoldier(const Unit& unit) {
    return unit.CurrentUnitName() == UnitName::Soldier_Rifle || unit.CurrentUnitName() == UnitName::Soldier_AT;
}

}  // namespace

REGISTER_TYPE(Tree, StaticUnit);

void Tree::Describe(Fields<Tree>& fields) {
    fields.Required("trunkCollider", &Tree::trunkCollider)
        .Add("colliders", &Tree::colliders)
        .Add("obstacle", &Tree::obstacle)
        .Add("destroyEffectName", &Tree::destroyEffectName)
        .Add("removeNoiseOnFallDown", &Tree::removeNoiseOnFallDown)
        .Add("noiseProperty", &Tree::noiseProperty);
}

void Tree::OnDied() {
    if (obstacle) obstacle->SetEnabled(false);
    // These go off before the push so that they can't hold the tree up; trunkCollider stays on to
    // meet the ground.
    for (const auto& collider : colliders) collider->SetEnabled(false);
    if (removeNoiseOnFallDown) {
        for (const auto& mesh : GetAllInChildren<Mesh>()) mesh->SetProperty(noiseProperty, 0.0f);
    }
    if (RigidBody()) StartRoutine(Topple());
    if (!destroyEffectName.empty()) Effects::ShowEffect(destroyEffectName, GetTransform()->Position());
}

Routine Tree::Topple() {
    const auto body = RigidBody();
    // Physics ignores forces on a kinematic body, so this has to come before the push.
    body->SetKinematic(false);
    body->SetUseGravity(true);
    // Turning Forward about the vertical axis keeps the push level: 0 degrees pushes along
    // Forward, 180 straight back.
    const Vector3 direction = Euler(0, static_cast<float>(Random::Range(0, 360)), 0) * Forward;
    body->AddForceAtPosition(direction * TreePush, GetTransform()->Position(), ForceMode::Impulse);

    co_await Seconds(TreeFallTime);
    // The body is frozen before its trunk collider goes, or the log would sink through the ground.
    body->SetKinematic(true);
    body->SetUseGravity(false);
    trunkCollider->SetEnabled(false);
}

REGISTER_TYPE(DemolishedByUnits, StaticUnit);

void DemolishedByUnits::Describe(Fields<DemolishedByUnits>& fields) {
    fields.Add("destroyEffectName", &DemolishedByUnits::destroyEffectName);
}

void DemolishedByUnits::OnTriggerEnter(const Ref<Collider>& other) {
    const auto unit = Unit::Owning(other);
    // Kills outright, whatever health is left.
    if (unit && !IsSoldier(*unit)) Die();
}

void DemolishedByUnits::OnDied() {
    if (!destroyEffectName.empty()) Effects::ShowEffect(destroyEffectName, GetTransform()->Position());
}

}  // namespace GameCore
