/*
 * Puts units on a test range, lets their shooters fight, and checks aim, shot counts, damage and
 * how a fight ends. Arm places the unit under test and must run before the shooter is used, since
 * it fills the shooter, the turret and the shot subscription that the checks rely on. A test then
 * starts a fight on the range and moves time on by seconds, by frames or until a condition holds.
 * The shot count is never reset, so it adds up over all units that one test arms.
 */
#include <gtest/gtest.h>

#include "battle/units/PlayerUnit.h"
#include "battle/units/weapons/GunController.h"
#include "battle/units/weapons/ShellingBehaviour.h"
#include "battle/units/weapons/TankTowerController.h"
#include "battle/units/weapons/Tower.h"
#include "support/Range.h"

using namespace Engine;
using namespace GameCore;
using namespace Testing;
using ::Vuroza::UnitComponents::TankTowerController;

namespace {

class Shooter : public testing::Test, public Receiver {
protected:
    /// It does 25 a hit, and misses only when its target says so.
    void Arm(std::string_view kind, std::string with = "") {
        // The text in `with` changes parts of the unit as it is placed, so a test can slow, limit
        // or re-gun a standard vehicle.
        const auto unit = range.Place(kind, {.damage = 25, .with = std::move(with)});
        shooter = unit->Get<TankTowerController>();
        // A test that wants misses has to set its own chance after Arm, as this line overwrites
        // it.
        shooter->DefaultMissChance = 0;
        turret = unit->GetInChildren<TankTower>();
        unit->GetInChildren<GunController>()->ShotEvent.Subscribe(this, [this] { ++shots; });
    }

    Ref<Unit> PlaceLorry(Vector3 at, int hp = 100) { return range.Place("units/lorry", {.hp = hp, .at = at}); }
    // Signed, so a turret turned to 225 degrees reads as -135 and a left turn compares as a
    // negative number.
    float Yaw() const { return DeltaAngle(0, turret->GetTransform()->LocalEulerAngles().y); }

    Range range;
    Ref<TankTowerController> shooter;
    Ref<TankTower> turret;
    int shots = 0;
};

TEST_F(Shooter, ATankDestroysItsTargetAndTurnsItsTurretHome) {
    Arm("units/light-tank");
    const auto lorry = PlaceLorry({-100, 0, -100});
    const auto fight = range.Start(shooter->ShootUntilDestroyed(lorry, {}));

    ASSERT_TRUE(range.RunUntil([&] { return !fight.IsRunning(); }));
    EXPECT_TRUE(lorry->IsDead());
    EXPECT_EQ(lorry->LastDamage()->DamageDealer, shooter->Get<Unit>());
    // The lorry has 100 hit points and each hit takes 25, so four shots without a miss destroy it.
    EXPECT_EQ(shots, 4);
    // The lorry stands equally far to the left and behind, which is a bearing of -135 degrees.
    EXPECT_NEAR(Yaw(), -135, 1);
    EXPECT_FALSE(shooter->HaveTarget());
    range.Run(4);
    EXPECT_NEAR(Yaw(), 0, 0.1f);
}

TEST_F(Shooter, CannonsAndMachineGunsMissThePlayerThreeTimesAndThenHurt) {
    for (const char* kind : {"units/light-tank", "units/armoured-car"}) {
        SCOPED_TRACE(kind);
        Arm(kind);
        const auto player = range
                                .Place(R"({layer: Player, position: [30, 12, 130], BoxCollider: {size: [3.4, 2.2, 3.4]},
            PlayerUnit: {team: {id: 1}, size: 2, shellingBehaviour: .}, ShellingBehaviour: {missCount: 3}})")
                                ->Get<PlayerUnit>();
        // One hit of 25 must hurt the player without killing it, hence the large reserve.
        player->SetMaxHP(1000);
        player->SetHP(1000);
        range.Start(shooter->ShootUntilDestroyed(player, {}));

        EXPECT_TRUE(range.RunUntil([&] { return player->IsDamaged(); }, 60));
        // With a missCount of 3, shots one to three go wide and the fourth is the first to do
        // damage.
        EXPECT_EQ(player->Get<ShellingBehaviour>()->CurrentShots, 4);
        // Both go before the next kind is placed, or the old pair would still stand on the same
        // spots.
        DestroyNow(shooter->GetObject());
        DestroyNow(player->GetObject());
    }
}

TEST_F(Shooter, ARocketTurretLobsItsBarrageOnTheTarget) {
    Arm("units/lorry",
        "TankTowerController: {tower: Turret, gun: Gun},"
        "Body: {children: [{name: Turret, use: units/parts/rocket-turret, position: [0, 3.4, -1]}]}");
    const auto lorry = PlaceLorry({90, 0, 110});
    range.Start(shooter->ShootUntilDestroyed(lorry, {}));
    EXPECT_TRUE(range.RunUntil([&] { return lorry->IsDamaged(); }, 8));
}

TEST_F(Shooter, ASureMissNeverHits) {
    // With no reload time and no random delay many shots fit into three seconds, and showLog makes
    // each one's miss chance countable in the log.
    Arm("units/light-tank",
        "Body/Turret/Gun: {HunterTankCannonController: {reloadTimer: {seconds: 0}}},"
        "TankTowerController: {useRandomDelayBetweenShots: false, showLog: true}");
    shooter->DefaultMissChance = 100;
    const auto lorry = PlaceLorry({0, 0, 100});
    range.Start(shooter->ShootUntilDestroyed(lorry, {}));
    range.Run(3);
    EXPECT_GT(range.Logged("Shooting with miss chance 100"), 10);
    EXPECT_FALSE(lorry->IsDamaged());
}

TEST_F(Shooter, HoldingFireStillAimsAndASingleShotWaitsForItsBurst) {
    Arm("units/armoured-car");
    shooter->SetDontShoot(true);
    // A lorry of 1000 hit points outlives the burst, so the shot cannot end early because its
    // target died.
    const auto shot = range.Start(shooter->ShootOnce(PlaceLorry({60, 0, 0}, 1000), {}));
    range.Run(3);
    EXPECT_NEAR(Yaw(), 90, 1);
    EXPECT_EQ(shots, 0);

    shooter->SetDontShoot(false);
    // The turret already points at the lorry, so the first shot follows at once; the other two of
    // the burst come while the shot is still running.
    range.RunFrames();
    EXPECT_EQ(shots, 1);
    ASSERT_TRUE(range.RunUntil([&] { return !shot.IsRunning(); }, 1));
    EXPECT_EQ(shots, 3);
    // Eight more seconds without a shot show that ShootOnce does not begin a second burst.
    range.Run(8);
    EXPECT_EQ(shots, 3);
}

TEST_F(Shooter, ItStopsAtItsLimitsAndHoldsFire) {
    struct Case {
        const char* tower;
        float yaw;
    };
    const auto lorry = PlaceLorry({50, 0, 50});
    for (auto [tower, yaw] :
         {Case{"towerScopes: [-30, 30]", 30}, {"towerScopes: [-10, 60]", 10}, {"fixedTower: true", 0}}) {
        // Doubled braces are literal ones to fmt, so the first case becomes `Body/Turret:
        // {TankTower: {towerScopes: [-30, 30]}}`. The lorry's bearing is 45 degrees, so that
        // turret stops at 30, short of its target, and holds fire.
        Arm("units/light-tank", fmt::format("Body/Turret: {{TankTower: {{{}}}}}", tower));
        range.Start(shooter->ShootUntilDestroyed(lorry, {}));
        range.Run(2);
        EXPECT_NEAR(Yaw(), yaw, 0.1f);
        EXPECT_EQ(shots, 0);
        DestroyNow(shooter->GetObject());
    }
}

TEST_F(Shooter, ItLeavesADeadOrDestroyedTargetAloneEvenIfTheFightWasAbandoned) {
    Arm("units/light-tank");
    for (bool isDestroyed : {false, true}) {
        const auto lorry = PlaceLorry({isDestroyed ? 40 : -40, 0, 40});
        // The fight is stopped as soon as it starts, so the shooter may still hold the target when
        // the lorry dies or vanishes a few frames later.
        range.Start(shooter->ShootUntilDestroyed(lorry, {})).Stop();
        range.RunFrames(5);
        isDestroyed ? DestroyNow(lorry->GetObject()) : lorry->Die();
        range.Run(3);
        EXPECT_EQ(shots, 0);
    }
}

TEST_F(Shooter, ANewTargetEndsTheOldFightAndAWallHidesIt) {
    Arm("units/light-tank");
    const auto first = PlaceLorry({40, 0, 0});
    const auto second = PlaceLorry({-40, 0, 0});
    const auto firstFight = range.Start(shooter->ShootUntilDestroyed(first, {}));
    bool stop = false;
    // The second fight takes the shooter over from the first; its callback is asked while it runs
    // and ends it once it returns true.
    range.Start(shooter->ShootUntilDestroyed(second, [&] { return stop; }));
    range.RunFrames(2);
    EXPECT_FALSE(firstFight.IsRunning());
    EXPECT_EQ(shooter->CurrentTarget(), second);
    stop = true;
    range.RunFrames();
    EXPECT_FALSE(shooter->HaveTarget());

    // The box is 8 wide around x = -20, so it covers -24 to -16, between the tank and the second
    // lorry at -40. The first lorry, at +40, stays in view.
    range.Place("{layer: Ground, position: [-20, 0, 0], BoxCollider: {size: 8}}");
    EXPECT_TRUE(shooter->IsVisible(first->GetTransform()));
    EXPECT_FALSE(shooter->IsVisible(second->GetTransform()));
}

TEST_F(Shooter, ARocketTowerTakesTheShorterWayRound) {
    const auto tower = range.Place("{rotation: [0, 170, 0], RocketTower: {towerSpeed: 30}}")->Get<RocketTower>();
    const auto target = range.Place("{position: [-10, 5, -50]}")->GetTransform();
    int frames = 0;
    // The target's bearing is about -169 degrees, 21 degrees on from 170 across the half turn. At
    // 30 degrees a second and 60 frames a second that takes some 41 frames; the long way, 339
    // degrees, would run into the limit of 100.
    for (; frames < 100 && !tower->CheckFocus(target); ++frames) {
        range.RunFrames();
        tower->FocusOn(target);
    }
    EXPECT_NEAR(frames, 41, 1);
}

}  // namespace
