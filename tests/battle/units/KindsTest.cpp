/*
 * Tries out shipped unit presets as whole vehicles: tanks crossing a river, plates and turrets
 * coming off, a mantlet, an exhaust and an aircraft's reaction to hits. Tests place a preset on a
 * Range, hit or kill it, let simulated time run and then read positions, parts and effects. The
 * river test is built from two helpers, which share scene names: PlaceTank refers to the routes
 * that PlaceRiver creates, so the river has to be placed first.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "battle/units/movement/flight/MovementController.h"
#include "battle/units/statics/StaticUnit.h"
#include "battle/units/statics/Structures.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "engine/render/effects/ParticleSystem.h"
#include "support/Range.h"

using namespace Engine;
using namespace GameCore;
using namespace Testing;

namespace {

/// Two banks 6 m above a dry river bed, a bridge between them, a ford 40 m to the east, and two routes from the south
/// bank to the town on the north one: over the bridge, which breaks when it falls, and round by the ford.
Ref<StaticUnit> PlaceRiver(Range& range) {
    // Each block is 6 m high and centred at y 3, so its top lies at 6. South ends at z -16 and
    // North begins at 16, leaving a gap of 32 m; the ford runs from -17 to 17 and overlaps both
    // banks by a metre, so there is no crack to fall into.
    range.Place("{name: South, layer: Ground, position: [0, 3, -58], BoxCollider: {size: [140, 6, 84]}}");
    range.Place("{name: North, layer: Ground, position: [0, 3, 48], BoxCollider: {size: [140, 6, 64]}}");
    range.Place("{name: Ford, layer: Ground, position: [42, 3, 0], BoxCollider: {size: [22, 6, 34]}}");
    const auto bridge = range.Place("{name: Bridge, use: statics/bridge, position: [0, 6, 0]}")->Get<StaticUnit>();
    // The names form a chain: BridgeDown watches /Bridge, and the route over the bridge has
    // /BridgeDown as its trigger. Renaming one object means changing its references too.
    range.Place("{name: BridgeDown, OnUnitDestroyed: {trigger: {unit: /Bridge}}}");
    range.Place(
        "{name: Routes, position: [0, 6, 0], children: [{name: Start, position: [0, 0, -60]}, "
        "{name: Ramp, position: [0, 0, -24]}, {name: Bank, position: [0, 0, 26]}, {name: Town, position: [0, 0, 62]}, "
        "{name: Crossing, position: [42, 0, 0]}, "
        "{name: Over, ScenePathway: {data: {path: [Start, Ramp, Bank, Town], checkPoint: Bank, trigger: "
        "/BridgeDown}}}, "
        "{name: Round, ScenePathway: {data: {path: [Start, Crossing, Town]}}}]}");
    return bridge;
}

Ref<Unit> PlaceTank(Range& range, float z) {
    // Both tanks get the bridge route first and the ford second, so the one that goes round does
    // so because of the fallen bridge and not because of its own setup.
    return range.Place(
        "units/medium-tank",
        {.hp = 500,
         .at = {0, 6, z},
         .with = "PathwayFollower: {pathways: [{scenePathway: /Routes/Over}, {scenePathway: /Routes/Round}]}"});
}

}  // namespace

TEST(RiverCrossing, AFallenBridgeDropsTheTankOnItAndSendsTheNextByTheFord) {
    Range range;
    const auto bridge = PlaceRiver(range);
    const auto first = PlaceTank(range, -58);
    const auto second = PlaceTank(range, -92);
    // The second tank starts 34 m behind, which keeps it off the bridge when the first one is near
    // the middle.
    ASSERT_TRUE(range.RunUntil([&] { return std::abs(first->GetTransform()->Position().z) < 6; }, 60))
        << "the first tank drives onto the bridge";

    // The shell comes in from the side at z -12, clear of the tank, which is within 6 m of the
    // middle. It must hit the bridge and not the vehicle.
    range.Shoot({-25, 8, -12}, {-2, 5.5f, -12}, {.damage = 1000});
    range.Run(3);
    EXPECT_TRUE(bridge->IsDead());
    EXPECT_TRUE(first->IsDead());
    EXPECT_LT(first->GetTransform()->Position().y, 3) << "it fell into the river bed";

    float farthestEast = 0;
    const Vector3 town(0, 6, 62);
    EXPECT_TRUE(range.RunUntil(
        [&] {
            // The condition also records the largest x on the way, because the position at the
            // town would not tell which route was taken. The ford spans x 31 to 53, so more than
            // 35 means the tank was on it.
            farthestEast = std::max(farthestEast, second->GetTransform()->Position().x);
            return Distance(second->GetTransform()->Position(), town) < 4;
        },
        120))
        << "the second tank reaches the town";
    EXPECT_GT(farthestEast, 35) << "by the ford";
    EXPECT_FALSE(second->IsDamaged());
}

TEST(PlatedTank, ASkirtSoftensHitsUntilItBreaksOff) {
    Range range;
    const auto tank =
        range.Place("units/plated-tank", {.hp = 1000, .plateHp = 70, .with = "BattleVehicleUnitType: {baseState: ~}"});
    // Body and Plates each have a child called LeftPlate, the fitted one and the loose one, so
    // both are looked up through their parent.
    const auto loose = PartOf(tank, "Plates")->GetTransform()->Find("LeftPlate")->GetObject();
    range.Shoot({-20, 1.2f, 0.5f}, {0, 0.9f, 0.5f}, {});
    EXPECT_EQ(tank->HP(), 990) << "a quarter of the hit gets through";
    EXPECT_FALSE(loose->IsActiveSelf());

    // It lands a metre along the same plate. Two hits of 40 exceed its 70, so it breaks, while the
    // right plate stays on.
    range.Shoot({-20, 1.2f, -0.5f}, {0, 0.9f, -0.5f}, {});
    range.Run(2);
    EXPECT_FALSE(PartOf(tank, "Body")->GetTransform()->Find("LeftPlate")->GetObject()->IsActiveSelf());
    EXPECT_TRUE(loose->IsActiveSelf());
    EXPECT_LT(loose->GetTransform()->Position().x, -3) << "it flies off to the side";
    EXPECT_TRUE(PartOf(tank, "Body")->GetTransform()->Find("RightPlate")->GetObject()->IsActiveSelf());
}

TEST(ArmouredCar, ItsDeathThrowsTheTurretOffAndTheWreckKeepsIt) {
    Range range;
    const auto car = range.Place("units/armoured-car", {.with = "BattleVehicleUnitType: {baseState: ~}"});
    const auto turret = PartOf(car, "Wreck/Turret")->GetTransform();
    const Vector3 start = turret->Position();
    car->Die();
    float highest = start.y;
    // The peak has to be sampled during the flight, here every 0.05 s for 3 s; the resting place
    // alone would not show that the turret flew.
    for (int frame = 0; frame < 60; ++frame) {
        range.Run(0.05f);
        highest = std::max(highest, turret->Position().y);
    }
    EXPECT_GT(highest, start.y + 0.5f) << "it flies";
    range.Run(2);
    EXPECT_EQ(turret->Parent(), PartOf(car, "Wreck")->GetTransform()) << "and goes down with the wreck";
    // The body is only there for the flight. Once down, the turret is an ordinary child of the
    // wreck again, but keeps the place where it landed.
    EXPECT_FALSE(turret->Get<Rigidbody>());
    EXPECT_GT(Distance(turret->Position(), start), 1) << "where it fell";
}

TEST(HeavyTank, ItsMantletTurnsThePlayersShellsAndFlashes) {
    Range range;
    const auto tank = range.Place("units/heavy-tank", {.hp = 1000, .with = "BattleVehicleUnitType: {baseState: ~}"});
    const auto flash = PartOf(tank, "Mantlet")->Get<Renderer>();
    EXPECT_FALSE(flash->IsEnabled());

    range.Shoot(tank, "Mantlet", {.damage = 100});
    EXPECT_EQ(tank->HP(), 1000);
    EXPECT_TRUE(flash->IsEnabled()) << "the armour shows where it turned the shell";
    range.Run(1);
    EXPECT_FALSE(flash->IsEnabled());

    range.Shoot(tank, "Mantlet", {.damage = 100, .byPlayer = false});
    EXPECT_LT(tank->HP(), 1000) << "an enemy's shell is not turned";
    range.Shoot(tank, "Zones/Hull", {.damage = 100});
    // The enemy's shell carried 100, which leaves 900 at full effect. Anything below that must
    // come from the player's shot at the hull.
    EXPECT_LT(tank->HP(), 900) << "below the mantlet the player's shell tells";
}

TEST(Vehicles, TheExhaustRunsOutAtDeath) {
    Range range;
    const auto lorry = range.Place("units/lorry", {.with = "BattleVehicleUnitType: {baseState: ~}"});
    const auto exhaust = PartOf(lorry, "Exhaust")->Get<ParticleSystem>();
    range.Run(1);
    EXPECT_GT(exhaust->ParticleCount(), 0);
    lorry->Die();
    range.Run(0.5f);
    // Death stops new smoke but not the particles already in the air, so the system counts as
    // playing until they are gone.
    EXPECT_TRUE(exhaust->IsPlaying()) << "its last puffs";
    range.Run(4);
    EXPECT_FALSE(exhaust->IsPlaying());
}

TEST(Aircraft, APlayersHitOpensTheThrottle) {
    Range range;
    const auto plane = range.Place("units/aircraft", {.hp = 1000});
    const auto movement = plane->Get<MovementController>();
    // The enemy's hit comes first, while the multiplier is still untouched; after the player's hit
    // a value of 1 could no longer be checked.
    range.Shoot(plane, "Fuselage", {.byPlayer = false});
    EXPECT_EQ(movement->SpeedMultiplier(), 1);
    range.Shoot(plane, "Fuselage", {});
    EXPECT_GT(movement->SpeedMultiplier(), 1.2f);
    EXPECT_GT(movement->RotationSpeedMultiplier(), 1.2f);
}
