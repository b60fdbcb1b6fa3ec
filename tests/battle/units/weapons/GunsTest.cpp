/*
 * Fires machine guns, tank cannons and rocket launchers and checks their timing, the barrel each
 * shot leaves from, the aim, the damage and the reload. Most guns are built by PlaceGun() from a
 * line of component text and fired with Shot(), which takes a target or null. The tests then run
 * the range and read the projectiles through InFlight(), or listen to the events of the gun or the
 * target. The last two use a whole tank for the recoil and a pooled bullet without a gun.
 */
#include <gtest/gtest.h>

#include "battle/cannon/bullets/PhysicsBullet.h"
#include "battle/units/weapons/Bullet.h"
#include "battle/units/weapons/BulletGuns.h"
#include "battle/units/weapons/RocketLauncherController.h"
#include "engine/core/Time.h"
#include "engine/physics/Contact.h"
#include "engine/physics/Rigidbody.h"
#include "support/Near.h"
#include "support/Range.h"

using namespace Engine;
using namespace GameCore;
using namespace Testing;

namespace {

class Guns : public testing::Test, public Receiver {
protected:
    /// A gun 2 m up that points along z, with the tubes or barrels A and B raised by `elevation`.
    Ref<GunController> PlaceGun(std::string_view component, int elevation = 0) {
        // A negative turn about x lifts the muzzle, so an elevation of 30 goes in as -30. A sits
        // at x -1 and B at x 1, which lets a test tell from a projectile's x where it came from;
        // `source: .` is the gun itself, at x 0.
        return range
            .Place(fmt::format(
                "{{position: [0, 2, 0], {0}, children: [{{name: A, position: [-1, 0, 0], rotation: [{1}, 0, 0]}},"
                "{{name: B, position: [1, 0, 0], rotation: [{1}, 0, 0]}}]}}",
                component, -elevation))
            ->Get<GunController>();
    }

    Ref<Unit> PlaceLorry(Vector3 at) { return range.Place("units/lorry", {.hp = 100, .at = at}); }

    /// The bodies of the projectiles of a class that are in the air.
    template <class T>
    std::vector<Ref<Rigidbody>> InFlight() const {
        // Bodies keep the order in which FindAll gives the projectiles, and the tests below read
        // that as the order of firing.
        std::vector<Ref<Rigidbody>> bodies;
        for (const auto& projectile : Scenes::FindAll<T>()) bodies.push_back(projectile->template Get<Rigidbody>());
        return bodies;
    }

    Range range;
};

TEST_F(Guns, ABurstTakesItsBarrelsInTurnAndThenReloads) {
    const auto gun =
        PlaceGun("ShipMachineGunController: {source: ., sources: [A, B], burstCount: 3, scatterRadius: 0}");
    std::vector<float> times;
    gun->ShotEvent.Subscribe(this, [&] { times.push_back(Time::Now()); });
    gun->Shot(nullptr);
    // A second call during the burst must add nothing: three shots are expected, not six.
    gun->Shot(nullptr);

    range.Run(0.25f);
    EXPECT_TRUE(gun->IsFiring());
    ASSERT_EQ(times.size(), 3u);
    EXPECT_NEAR(times[2] - times[0], 0.2f, 0.04f);
    std::vector<float> lanes;
    for (const auto& bullet : InFlight<PhysicsBullet>()) lanes.push_back(bullet->Position().x);
    // The turn goes through A and B and then the gun's own `source` at x 0.
    EXPECT_EQ(lanes, (std::vector<float>{-1, 1, 0}));

    // The burst began 0.25 s before this, so the gun is still reloading at 2.25 s and ready again
    // by 2.4 s.
    range.Run(2);
    EXPECT_FALSE(gun->IsReady());
    range.Run(0.15f);
    EXPECT_TRUE(gun->IsReady());
}

TEST_F(Guns, ABurstEndsWithItsTargetItsOwnerOrItsObject) {
    // With 50 shots to a burst and no reload time, a gun that is ready after 0.3 s can only have
    // broken off its burst.
    const auto gun = PlaceGun("MachinegunController: {source: ., burstCount: 50, reloadTimer: {seconds: 0}}");
    int shots = 0;
    gun->ShotEvent.Subscribe(this, [&] { ++shots; });
    const auto lorry = PlaceLorry({30, 0, 0});
    // Switching the object off comes last because nothing in the loop switches it on again,
    // whereas Revive() undoes the two deaths.
    const std::function<void()> endings[] = {[&] { lorry->Die(); }, [&] { gun->Death(); },
                                             [&] { gun->GetObject()->SetActive(false); }};
    for (const auto& end : endings) {
        lorry->Revive();
        gun->Revive();
        shots = 0;
        // The first shot leaves within this call, before the ending is applied, which is why one
        // shot is expected and not none.
        gun->Shot(lorry);
        end();
        range.Run(0.3f);
        EXPECT_EQ(shots, 1);
        EXPECT_TRUE(gun->IsReady());
    }
}

TEST_F(Guns, ACannonFiresAlongItsMuzzleUnlessItHuntsATarget) {
    const auto lorry = PlaceLorry({20, 0, 150});
    // The lorry stands 20 m to the side, yet the shell must fly straight along z: this cannon
    // ignores the target's place. The hunter below does the same only because it is given no
    // target.
    PlaceGun("TankCannonController: {source: A, shotDistance: 100}")->Shot(lorry);
    PlaceGun("HunterTankCannonController: {source: B, shotDistance: 100}")->Shot(nullptr);
    ASSERT_EQ(InFlight<PhysicsBullet>().size(), 2u);
    for (const auto& shell : InFlight<PhysicsBullet>()) EXPECT_THAT(shell->Velocity(), IsNear({0, 0, 237.1f}, 0.1f));

    const auto hunter = PlaceGun("HunterTankCannonController: {source: .}");
    hunter->GetDamageData().baseDamage = 30;
    hunter->Shot(lorry);
    ASSERT_TRUE(range.RunUntil([&] { return lorry->IsDamaged(); }, 2));
    EXPECT_NEAR(lorry->LastDamage()->LastCollision->point.y, lorry->TargetPoint()->Position().y, 0.2f);
    EXPECT_EQ(hunter->GetDamageData().FlightDistance, 0) << "the shell wrote into the gun's own record";
}

TEST_F(Guns, ABarrageComesDownOnItsTargetFromEachTubeInTurn) {
    const auto lorry = PlaceLorry({0, 0, 90});
    const auto launcher = PlaceGun(
        "RocketLauncherController: {sources: [A, B], launchCount: 3, scatterRadius: 0, maxSpeed: 60, aoeRange: 5}", 30);
    // The area damage of 10.9 is cut to a whole number and not rounded, so each blast below counts
    // 10.
    launcher.As<IUnitPart>()->Init({.AoeDamage = 10.9f});
    launcher->Shot(lorry);
    // The first rocket does not leave within the call. After 0.5 s all three are in the air, from
    // A, B and A again.
    EXPECT_TRUE(InFlight<Rocket>().empty());

    range.Run(0.5f);
    std::vector<float> lanes;
    for (const auto& rocket : InFlight<Rocket>()) lanes.push_back(rocket->Position().x);
    EXPECT_EQ(lanes, (std::vector<float>{-1, 1, -1}));
    EXPECT_FALSE(launcher->IsReady());

    std::vector<int> blasts;
    lorry->OnUnitDamaged.Subscribe(this, [&](const Ref<Unit>&, const DamagePtr& damage) {
        // Keeps the blasts apart from other kinds of damage the lorry may take, so the list holds
        // one entry for each rocket.
        if (damage->CurrentDamageType == DamageType::Explosive) blasts.push_back(damage->baseDamage);
    });
    range.Run(4);
    EXPECT_EQ(blasts, (std::vector{10, 10, 10}));
}

TEST_F(Guns, ARocketsSpeedStaysWithinTheLaunchersLimits) {
    struct Case {
        int elevation;
        Vector3 target;
        float speed;
        bool isInRange;
    };
    for (auto [elevation, target, speed, isInRange] : {
             // At 45 degrees a range R needs a speed of about the root of 9.81 x R. The target at
             // 5 m is inside the minimum of 20 m, so the speed is that for 20 m, the root of 196,
             // or 14. The one at 190 m would need about 43 and gets the upper limit, 30. A level
             // tube cannot reach a higher target, and gets 30 too.
             Case{45, {0, 0.4f, 5}, 14, false},  // as for the minimum range
             {45, {0, 0, 190}, 30, true},
             {0, {0, 9, 50}, 30, true},  // no speed would do
         }) {
        const auto launcher =
            PlaceGun("TurretRocketLauncherController: {sources: [A], minRange: 20, scatterRadius: 0, launchDelay: 0}",
                     elevation);
        const auto lorry = PlaceLorry(target);
        EXPECT_EQ(launcher->InRange(lorry), isInRange);
        // Fires even at the target that is out of range, as InRange() only reports.
        launcher->Shot(lorry);
        range.RunFrames();
        // Rockets of the earlier cases may still be in the air, so the newest is taken from the
        // end of the list.
        EXPECT_NEAR(Length(InFlight<Rocket>().back()->Velocity()), speed, 0.2f);
    }
}

TEST_F(Guns, AHomingRocketFindsATargetOffItsLine) {
    // The rocket leaves at x -1 along z and would pass some 41 m beside the lorry, far outside its
    // blast range of 3 m, so damage proves that it turned.
    const auto lorry = PlaceLorry({40, 0, 90});
    const auto launcher = PlaceGun(
        "RocketLauncherController: {sources: [A], maxSpeed: 60, aoeRange: 3, aoeDamage: {baseDamage: 10}, "
        "useHomingBehaviour: true,"
        "homingData: {distance: 70, rotationSpeed: 120}}",
        30);
    launcher->Shot(lorry);
    EXPECT_TRUE(range.RunUntil([&] { return lorry->IsDamaged(); }, 6));
}

TEST_F(Guns, AShotThrowsTheBarrelBackAndRocksTheTank) {
    const auto tank = range.Place("units/light-tank", {});
    const auto barrel = PartOf(tank, "Barrel")->GetTransform();
    range.Run(1);
    tank->GetInChildren<GunController>()->Shot(nullptr);
    // The tank is pushed back along -z, against the shot, within the call itself.
    EXPECT_LT(tank->Get<Rigidbody>()->Velocity().z, -0.3f);

    range.RunFrames(3);
    EXPECT_NEAR(barrel->LocalPosition().z, -0.3f, 0.01f);
    range.Run(0.4f);
    // Half of the 0.3 m recoil is left at this point. The last check asks for exactly 0, so the
    // barrel has to end at its rest position and not merely close to it.
    EXPECT_NEAR(barrel->LocalPosition().z, -0.15f, 0.02f);
    range.Run(0.5f);
    EXPECT_EQ(barrel->LocalPosition().z, 0);
}

TEST_F(Guns, AFakeBulletReportsOnceAndGoesBackToItsPool) {
    const auto template_ = Bullet::GetTemplate("dummy");
    const auto bullet = Bullet::Pool->Get(template_);
    int hits = 0;
    bullet->HitAction = [&] { ++hits; };
    bullet->Shot();
    range.Run(0.45f);
    EXPECT_EQ(hits, 0);
    range.Run(0.1f);

    // The pool hands out the same object, which shows that the bullet went back after its hit,
    // between 0.45 s and 0.55 s.
    EXPECT_EQ(Bullet::Pool->Get(template_), bullet);
    // HitAction is not set again, so the count staying at 1 shows that the bullet kept no callback
    // from its first use.
    bullet->Shot();
    range.Run(1);
    EXPECT_EQ(hits, 1);
}

}  // namespace
