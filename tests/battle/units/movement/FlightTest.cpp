/*
 * Flies the aircraft template over flat ground and checks its turns, landing, takeoff and fall,
 * along with the sound of a kill, the speed factors and the path of a bomber. Tests on the Flight
 * fixture call Start first, which builds the scene at the height they need and fills the shared
 * references. They then give the movement a target or a route, let the world run, and read the
 * result from the pose, the gear and the events.
 */
#include <gtest/gtest.h>

#include "battle/units/Unit.h"
#include "battle/units/movement/flight/BomberMovement.h"
#include "battle/units/movement/flight/MovementAircraft.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Scenes.h"
#include "support/Routes.h"

using namespace Engine;
using namespace GameCore;
using namespace Testing;

namespace {

class Flight : public testing::Test, public Receiver {
protected:
    // The references below are null until this has run. The aircraft starts at z = -200 facing +z,
    // and height 0 puts it on the ground. The land reaches 240 m each way, so the route's last
    // point at z = 220 is still above it.
    void Start(float height) {
        world.Place("{use: managers/poolables}");
        aircraft = world.Place(fmt::format(
            "{{use: units/aircraft, position: [0, {}, -200], BattleVehicleUnitType: {{baseState: ~}}}}", height));
        world.Place(
            "{layer: Ground, TerrainCollider: {}, Terrain: {landscape: {center: [0, 0], size: [480, 480], roll: 0, "
            "bumps: 0}}}");
        pose = aircraft->GetTransform();
        movement = aircraft->Get<MovementAircraft>();
    }

    /// Degrees by which the right wing hangs.
    float Bank() const { return Angle(pose->Right(), Up) - 90; }
    // The gear counts as down while its feet are switched on.
    bool IsGearDown() const { return pose->Find("Body/Gear/Feet")->GetObject()->IsActiveSelf(); }

    World world;
    Ref<SceneObject> aircraft;
    Ref<Transform> pose;
    Ref<MovementAircraft> movement;
};

TEST_F(Flight, BanksIntoATurnAndLevelsOut) {
    Start(40);
    // The point is far off to the right, so the aircraft has to turn by about 90 degrees from +z
    // to +x.
    movement->SetTarget(world.Place("{position: [900, 40, -200]}")->GetTransform());
    world.Run(1);
    EXPECT_GT(Bank(), 25);
    world.Run(7);
    EXPECT_NEAR(Bank(), 0, 1);
    EXPECT_GT(pose->Forward().x, 0.99f);
}

TEST_F(Flight, LandsRollsAndTakesOffAgain) {
    Start(25);
    // The heights make the story: the first and last points are in the air, the two between them
    // on the ground.
    Journey journey(world, aircraft, PlaceRoute(world, {{0, 20, -160}, {0, 0, -30}, {5, 0, 70}, {0, 30, 220}}));
    // One string holds the order and the number of the events, so a second landing or an early
    // takeoff would spoil the comparison.
    std::string story;
    movement->OnStartLanding.Subscribe(this, [&] { story += "approach "; });
    movement->OnLanded.Subscribe(this, [&] { story += "landed "; });
    movement->OnTakeoff.Subscribe(this, [&] { story += "off"; });
    EXPECT_FALSE(IsGearDown());

    // At z = 40 the aircraft is between the two ground points, so it must be rolling with its gear
    // down.
    ASSERT_TRUE(world.RunUntil([&] { return pose->Position().z > 40; }));
    EXPECT_EQ(story, "approach landed ");
    EXPECT_TRUE(IsGearDown());
    EXPECT_NEAR(pose->Position().y, 0, 0.15f);
    EXPECT_LT(Angle(pose->Up(), Up), 3);

    ASSERT_TRUE(world.RunUntil([&] { return journey.IsOver(); }));
    EXPECT_EQ(story, "approach landed off");
    EXPECT_FALSE(IsGearDown());
    EXPECT_GT(pose->Position().y, 25);
}

TEST_F(Flight, OneOnTheRunwayStartsFromAStandstill) {
    Start(0);
    movement->SetTarget(world.Place("{position: [0, 0, 0]}")->GetTransform());
    world.Run(1);
    EXPECT_TRUE(movement->IsOnGround());
    // It has gone 2.5 m in the first second, as a steady 5 m/s² from rest would give. One that
    // started at flying speed would be much farther on.
    EXPECT_NEAR(pose->Position().z, -197.5f, 0.5f);
}

TEST_F(Flight, AWreckFallsInAnArc) {
    Start(40);
    movement->SetTarget(world.Place("{position: [0, 40, 900]}")->GetTransform());
    world.Run(1);
    aircraft->Get<Unit>()->Die();
    const float shotAt = pose->Position().z;
    ASSERT_TRUE(world.RunUntil([&] { return pose->Position().y < 1; }, 5));
    // The wreck has to keep its forward speed as it falls; one that dropped straight down would
    // land near the place where it was shot.
    EXPECT_GT(pose->Position().z, shotAt + 40);
}

TEST(AKill, IsHeardAsOneLargeExplosion) {
    // The troop carrier places its wreck's blast afresh, and must not bring back the sound that the fighter's drops; a
    // tank, which has no explosion of its own, is still heard from its wreck's blast.
    for (const char* unit : {"units/aircraft", "units/dropship", "units/light-tank"}) {
        World world;
        world.Place("{use: managers/poolables}");
        const Ref<SceneObject> aircraft = world.Place(fmt::format("{{use: {}, position: [0, 40, -200]}}", unit));
        world.RunFrames();
        aircraft->Get<Unit>()->Die();
        world.RunFrames();
        // The same sound started twice in one frame would play in step, at twice the loudness of one.
        int explosions = 0;
        for (const auto& source : Scenes::FindAll<AudioSource>()) {
            // The clip is checked before its name is read, as a source may have none.
            if (source->IsPlaying() && source->Clip() && source->Clip()->Name() == "explosions/large") ++explosions;
        }
        EXPECT_EQ(explosions, 1) << unit;
    }
}

TEST_F(Flight, APassingSpeedFactorScalesTheLastingOneAndEnds) {
    Start(40);
    movement->BaseSpeedMultiplier = 2;
    // The two factors multiply: 2 × 0.25 = 0.5 while the passing one lasts. At 0.9 s it still
    // holds, at 1.1 s it has ended, and the lasting 2 is back unchanged.
    movement->AffectSpeedMultiplierByTime(0.25f, 1);
    world.Run(0.9f);
    EXPECT_EQ(movement->SpeedMultiplier(), 0.5f);
    world.Run(0.2f);
    EXPECT_EQ(movement->SpeedMultiplier(), 2);
}

TEST(BomberMovement, FliesLevelUntilItsCurveDips) {
    World world;
    const auto bomber =
        world.Place("{BomberMovement: {speed: 50, distance: 100, curve: [[0, 1], [0.5, 1], [1, 0]]}}")->GetTransform();
    // At 50 m/s the 100 m take 2 s. After 0.9 s the bomber is at 45 m, just before the curve's key
    // at 0.5 where the dip begins.
    world.Run(0.9f);
    EXPECT_EQ(bomber->Position().y, 0);
    EXPECT_NEAR(bomber->Position().z, 45, 1);
    world.Run(0.6f);
    // After 1.5 s it is three quarters through, midway between the keys at 1 and 0, with its nose
    // 45 degrees down.
    EXPECT_NEAR(bomber->EulerAngles().x, 45, 0.5f);
}

}  // namespace
