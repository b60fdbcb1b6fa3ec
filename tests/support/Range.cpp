/*
 * Sets up flat ground and lets tests place units with fixed stats, shoot at them and set off
 * blasts. A shot at a target first finds the part's collider, then a clear firing point, and then
 * goes through the same point-to-point Shoot that tests can call directly. That call runs the
 * world until the shell has stopped, so its effects can be checked on return. Failed searches and
 * shells that never land throw.
 */
#include "support/Range.h"

#include <deque>
#include <stdexcept>

#include "battle/cannon/bullets/PhysicsBullet.h"
#include "battle/units/explosions/ExplodingBaseBehaviour.h"
#include "engine/physics/Physics.h"
#include "game/GameTagsAndLayers.h"

namespace Testing {

using namespace Engine;
using namespace GameCore;

namespace {

constexpr float ShellSpeed = 400;   ///< m/s
constexpr float ShellWidth = 0.1f;  ///< m, the radius of the way that it needs
constexpr float Clearance = 3;      ///< m between the muzzle and the bounds of the part

/// A place from which the first thing on the way to the collider's middle is that collider.
Vector3 FindFiringPoint(const Ref<Collider>& collider) {
    const Bounds bounds = collider->GetBounds();
    // Half the diagonal reaches the furthest corner from the middle, so the start lies outside the
    // bounds at any angle. For a size of 2 by 2 by 1 the diagonal is 3, giving 1.5 + 3 = 4.5 m.
    const float distance = Length(bounds.size) / 2 + Clearance;
    // Level directions are tried first, then steeper ones, with eight headings each: 24 tries in
    // all.
    for (const float elevation : {0.0f, 30.0f, 80.0f}) {
        for (float heading = 0; heading < 360; heading += 45) {
            const Vector3 from = bounds.center + Euler(-elevation, heading, 0) * Forward * distance;
            // The cast is as wide as the shell's way, so a gap too narrow for it does not count as
            // clear.
            const auto hit = Physics::SphereCast(Ray(from, bounds.center - from), ShellWidth, distance);
            if (hit && hit->collider == collider) return from;
        }
    }
    throw std::runtime_error(collider->GetObject()->Path() + " cannot be hit from any side");
}

}  // namespace

Range::Range(std::uint64_t seed) : World(seed) {
    Place("{use: managers/poolables}");
    // The box is 2 m thick and centred at -1, which puts its top at height 0. It reaches 200 m
    // each way from the origin.
    Place("{name: Ground, layer: Ground, BoxCollider: {size: [400, 2, 400], center: [0, -1, 0], material: grass}}");
}

Ref<Unit> Range::Place(std::string_view templatePath, const Stats& stats) {
    const auto [x, y, z] = std::tuple(stats.at.x, stats.at.y, stats.at.z);
    const auto unit =
        Place(fmt::format("{{use: {}, position: [{}, {}, {}], {}}}", templatePath, x, y, z, stats.with))->Get<Unit>();
    unit->SetData({.unitName = unit->CurrentUnitName(),
                   .damage = static_cast<float>(stats.damage),
                   .hp = static_cast<float>(stats.hp),
                   .fullArmor = static_cast<float>(stats.armor),
                   .UnitPartsData = UnitPartsData{.ArmorPlateHp = static_cast<float>(stats.plateHp)}});
    RunFrames();
    return unit;
}

DamagePtr Range::Shoot(const Ref<SceneMember>& target, std::string_view part, const Shot& shot) {
    const auto collider = (part.empty() ? target->GetObject() : PartOf(target, part))->Get<Collider>();
    // Aims at the same middle that the firing point was tested against; another aim could meet
    // something else first.
    return Shoot(FindFiringPoint(collider), collider->GetBounds().center, shot);
}

DamagePtr Range::Shoot(Vector3 from, Vector3 at, const Shot& shot) {
    // The shell is given the same damage object that the caller gets back.
    const auto damage = std::make_shared<DamageData>();
    damage->baseDamage = shot.damage;
    damage->basePenetration = static_cast<float>(shot.penetration);
    damage->damageArmorType = shot.weapon;
    damage->IsPlayer = shot.byPlayer;
    damage->CannotBeRicocheted = !shot.mayRicochet;

    // The two points must differ, or there is no direction to fly in.
    const Vector3 direction = Normalized(at - from);
    const auto shell =
        PhysicsBullet::Take(shot.byPlayer ? "CannonBullet" : "TankBullet", from, LookRotation(direction));
    // The layer is set before the shot, so the shell has it from the start of its flight.
    if (shot.byPlayer) shell->GetObject()->SetLayer(GameTagsAndLayers::PLAYER_BULLET_LAYER);
    shell->Shot(damage, {.velocity = direction * ShellSpeed});
    if (!RunUntil([&] { return !shell->IsFlying(); })) throw std::runtime_error("The shell never landed");
    return damage;
}

void Range::Explode(Vector3 at, float radius, int damage, bool byPlayer, int force) {
    const auto blast = Make<ExplodingBaseBehaviour>("Blast");
    blast->GetTransform()->SetPosition(at);
    blast->SetRange(radius);
    blast->SetForce(force);
    blast->Damage()->baseDamage = damage;
    blast->Damage()->IsPlayer = byPlayer;
    // Comes last, so that the blast goes off with the place, range, force and damage set above.
    blast->Detonate();
}

Ref<SceneObject> PartOf(const Ref<SceneMember>& whole, std::string_view name) {
    // Goes level by level from the root, so of two parts with the same name the shallower is found
    // first.
    for (std::deque open{whole->GetTransform()}; !open.empty(); open.pop_front()) {
        if (const auto part = open.front()->Find(name)) return part->GetObject();
        for (const auto& child : open.front()->Children()) open.push_back(child);
    }
    throw std::runtime_error(fmt::format("{} has no {}", whole->GetObject()->Name(), name));
}

}  // namespace Testing
