/*
 * Fires the gun at known points and checks flight, damage, ammunition and the landing marker, then
 * which unit the gun answers for and what upgrades change. The tests aim a Battery, shoot through
 * Fire or TryShot and either land the shell or step time through the reload. The events of
 * CannonFire are static, so a test subscribes before the action whose reports it collects. The
 * last tests swap the player's unit or build every artillery gun of the catalogue.
 */
#include "battle/cannon/bullets/PhysicsBullet.h"
#include "battle/cannon/effects/Effect.h"
#include "battle/cannon/gun/CannonFactory.h"
#include "battle/cannon/gun/HangarCannonController.h"
#include "battle/cannon/records/CannonCollection.h"
#include "battle/units/PlayerUnit.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/configs/CannonConfigs.h"
#include "support/Battery.h"
#include "support/Near.h"

namespace {

using namespace Engine;
using namespace GameCore;
using namespace Testing;
using testing::ElementsAre;

TEST(CannonFire, AShellLeavesAtTheSpeedOfItsRangeAndScorchesTheGround) {
    Battery battery;
    battery.AimAt({0, 0, 150});
    const auto shell = battery.Fire();
    EXPECT_NEAR(Length(shell->Data.velocity), 92.8f, 0.05f);

    const Vector3 impact = battery.Land(shell);
    EXPECT_THAT(Scenes::Find<Effect>()->GetTransform()->Position(), IsNear(impact, 0.2f));
    EXPECT_THAT(Scenes::Find<Decal>()->GetTransform()->Position(), IsNear(impact, 0.2f));
}

TEST(CannonFire, AShellStrikesWhereTheBarrelPointsInBothViews) {
    for (const bool isZoomed : {false, true}) {
        for (const Vector3& point :
             {Vector3(-20, 2, 60), Vector3(40, 1, 150), Vector3(0, 3, 280), Vector3(0, 30, 120)}) {
            SCOPED_TRACE(fmt::format("{} m, zoomed {}", point.z, isZoomed));
            Battery battery;
            // The wall is 1 thick and centred half a unit beyond the point, so its near face lies
            // exactly at the point's z. Without it a shell aimed at a point in the air would fly
            // on.
            battery.Place(
                fmt::format("{{position: [0, 0, {}], BoxCollider: {{size: [200, 100, 1]}}}}", point.z + 0.5f));
            if (isZoomed) battery.gun->SetZoomViewState(false);
            battery.AimAt(point);
            EXPECT_THAT(battery.Land(battery.Fire()), IsNear(point, 0.4f));
        }
    }
}

TEST(CannonFire, ADirectHitDealsTheGunsDamageAndANearMissOnlySplashes) {
    Battery battery;
    // The splash modifier decides what the near miss below costs: 20 of 500 HP at 2.8 to the side.
    battery.gun->Data()->aoeDamageData.DamageMultiplierModifiers.AddModifier("test", 0.15f);
    // Rules out a ricochet, which could change the damage that the direct hit is expected to deal.
    battery.gun->Data()->damageData.CannotBeRicocheted = true;
    const auto tank = battery.Place("range/dummy", {.hp = 500, .at = {0, 0, 100}});
    Ref<BaseUnit> reported;
    battery.fire->UnitHitEvent.SubscribeStatic(
        [&](const Ref<IBullet>&, const Ref<BaseUnit>& unit) { reported = unit; });

    battery.AimAt({2.8f, 0, 100});
    battery.Land(battery.Fire());
    EXPECT_EQ(tank->HP(), 480);
    // Splash alone must not raise the hit event; it is the direct hit below that reports the unit.
    EXPECT_FALSE(reported);

    battery.AimAt({0, 1, 96});
    battery.Land(battery.Fire());
    // The direct hit takes 100 in all, from 480 to 380, with no splash added on top.
    EXPECT_EQ(tank->HP(), 380);
    EXPECT_TRUE(tank->LastDamage()->IsPlayer);
    EXPECT_EQ(reported, tank);
}

TEST(CannonFire, EndlessAmmunitionReloadsAfterEveryShotFromAPoolOfThree) {
    Battery battery;
    battery.AimAt({0, 0, 120});
    int presses = 0;
    battery.gun->FirePressedEvent.SubscribeStatic([&] { ++presses; });
    // Inactive shells are counted too, as those waiting in the pool are switched off. An equal
    // number after twenty shots proves that shells were used again and none was added.
    const std::size_t pooled = Scenes::FindAll<PhysicsBullet>(Inactive::Include).size();

    for (int shot = 1; shot <= 20; ++shot) {
        battery.gun->Fire();
        battery.Run(0.9f);
        // This press comes 0.9 s after the shot, before the reload ends, so it counts as a press
        // but fires nothing: 20 rounds give 40 presses and 20 shells. Another 0.15 s completes the
        // reload.
        battery.gun->Fire();
        ASSERT_EQ(battery.gun->ShellsSpent, shot);
        battery.Run(0.15f);
    }
    EXPECT_EQ(presses, 40);
    EXPECT_EQ(Scenes::FindAll<PhysicsBullet>(Inactive::Include).size(), pooled);

    // The gun has reloaded by now, so the refusal can come from this flag alone.
    battery.fire->CanFire = false;
    EXPECT_FALSE(battery.fire->TryShot());
}

TEST(CannonFire, TwoBoxesOfTwoGiveFourShotsHoweverFastTheButtonIsPressed) {
    Battery battery;
    // The first number is the boxes, the second the shells in each.
    battery.LimitAmmunition(2, 2);
    battery.gun->SetupCannonAmmunition();

    std::vector<std::string> events;
    CannonFire::OnBulletChange->SubscribeStatic([&](int count) { events.push_back(fmt::format("{} shells", count)); });
    CannonFire::OnAmmoBoxChange->SubscribeStatic([&](int count) { events.push_back(fmt::format("{} boxes", count)); });
    CannonFire::OnAmmunitionEmpty->SubscribeStatic([&] { events.push_back("empty"); });
    CannonFire::OnAmmoBoxReloadingTick->SubscribeStatic([&](float left, float) {
        // The tick comes many times during a box change. The exact value 2 is the full length,
        // reported at the start, so the change is listed once.
        if (left == 2) events.push_back("box change");
    });

    std::vector<int> shotSeconds;
    // TryShot is called in each frame for 8 s, and the gun's own timing lets four through. Shots
    // are 1 s apart; the 2 s of the box change come on top, which puts the third shot at second 4
    // rather than 2. After the second box there is no further change, just the empty report.
    for (int frame = 0; frame < 8 * 60; ++frame) {
        if (battery.fire->TryShot()) shotSeconds.push_back(RoundToInt(frame / 60.0));
        battery.RunFrames();
    }
    EXPECT_THAT(events, ElementsAre("1 shells", "0 shells", "box change", "1 boxes", "2 shells", "1 shells", "0 shells",
                                    "empty"));
    EXPECT_THAT(shotSeconds, ElementsAre(0, 1, 4, 5));
}

TEST(CannonFire, ARefillDuringABoxChangeCostsNoBox) {
    Battery battery;
    battery.LimitAmmunition(3, 1);
    battery.Fire();
    // With one shell to a box, the shot has started a box change. The refill must call it off: if
    // it ran to its end, a box would be taken and 2 would be left.
    battery.gun->SetupCannonAmmunition();
    battery.Run(3);
    EXPECT_EQ(battery.fire->AmmoBoxCount(), 3);
    EXPECT_TRUE(battery.fire->TryShot());
}

TEST(CannonFire, AReloadOfNoLengthReportsFullProgress) {
    Battery battery;
    // With a length of 0 a ratio of elapsed to full time has no value, so the reports have to be 1
    // for a progress bar to show as full.
    battery.fire->ReloadAmmo().baseReloadTime = 0;
    std::vector<float> reports;
    CannonFire::OnAmmoReloadingTick->SubscribeStatic([&](float, float progress) { reports.push_back(progress); });
    battery.Fire();
    battery.RunFrames(5);
    EXPECT_THAT(reports, ElementsAre(1, 1));
}

TEST(CannonFire, AnInstantReloadTakesHalfASecond) {
    Battery battery;
    battery.fire->ReloadAmmo().InstantReloadChanceModifiers.AddModifier("test", 100);
    int announced = 0;
    CannonFire::OnInstantReload->SubscribeStatic([&] { ++announced; });
    battery.Fire();
    // Just over the half second of an instant reload, and well short of the second or so that an
    // ordinary one takes.
    battery.Run(0.55f);
    EXPECT_FALSE(battery.fire->IsCooldown());
    EXPECT_EQ(announced, 1);
}

TEST(CannonFire, TheDotMarksTheLandingAtEveryElevationAndHidesOnAMiss) {
    Battery battery;
    const auto dot = PartOf(battery.gun, "Dot");
    // Starting at -1 shows that the 0 expected at the end was really reported.
    float range = -1;
    CannonFire::OnDistannceUpdate->SubscribeStatic([&](float distance, float) { range = distance; });

    // Steps of 0.13 give about a thousand elevations, so a gap at a single angle would be found.
    for (float z = 60; z < 190; z += 0.13f) {
        battery.AimAt({0, 0, z});
        ASSERT_TRUE(dot->IsActiveInHierarchy()) << z;
        ASSERT_THAT(dot->GetTransform()->Position(), IsNear({0, 0, z}, 1.5f));
    }
    EXPECT_NEAR(range, 187, 2);

    battery.AimAt({0, 50, 200});
    EXPECT_FALSE(dot->IsActiveSelf());
    EXPECT_EQ(range, 0);
}

TEST(CannonController, OnlyItsCurrentUnitsDeathWrecksItAndARevivalRestoresTheNormalView) {
    Battery battery;
    const auto first = battery.gun->GetPlayerUnit();
    const auto second = battery.Make<PlayerUnit>();
    battery.gun->SetPlayerUnit(second);
    battery.gun->SetZoomViewState(false);
    // The gun has let go of this unit, so its death must leave the view alone; a subscription kept
    // from before would show the wreck.
    first->ApplyDeathDamage();
    EXPECT_EQ(Battery::View(), "vcam Zoom");

    second->ApplyDeathDamage();
    EXPECT_EQ(Battery::View(), "vcam Wrecked");
    EXPECT_TRUE(PartOf(battery.gun, "Wreck")->IsActiveSelf());

    battery.gun->Revive();
    EXPECT_EQ(Battery::View(), "vcam Normal");
    EXPECT_EQ(second->HP(), battery.gun->Data()->cannonArmorData.TotalHP());
    EXPECT_FALSE(PartOf(battery.gun, "Wreck")->IsActiveSelf());
}

TEST(CannonController, AMissionsUnitAtItsPointStandsInForItsOwnWhoseBoxThenCatchesNothing) {
    Battery battery;
    const auto own = battery.gun->GetPlayerUnit();
    const auto standIn = battery.Place("{use: guns/gun-unit, position: [0, 11, 0]}")->Get<PlayerUnit>();
    // Returns the player units whose colliders touch a sphere of radius 2 around the gun, and so
    // tells which of them a shell arriving there could strike.
    const auto boxesAtTheGun = [&] {
        std::vector<Ref<PlayerUnit>> found;
        for (const auto& collider : Physics::OverlapSphere({0, 12, 0}, 2)) {
            if (const auto unit = collider->Get<PlayerUnit>()) found.push_back(unit);
        }
        return found;
    };

    battery.gun->SetPlayerUnit(standIn);
    // A frame passes between the change of unit and the physics query, so that the colliders are
    // up to date.
    battery.RunFrames();
    EXPECT_THAT(boxesAtTheGun(), testing::ElementsAre(standIn));
    EXPECT_EQ(standIn->HP(), battery.gun->Data()->cannonArmorData.TotalHP());
    standIn->ApplyDeathDamage();
    EXPECT_EQ(Battery::View(), "vcam Wrecked");

    battery.gun->Revive();
    battery.gun->SetPlayerUnit(own);
    battery.RunFrames();
    EXPECT_THAT(boxesAtTheGun(), testing::UnorderedElementsAre(own, standIn));
}

TEST(CannonController, ItsShellsNameTheUnitInPlayAsTheirDealer) {
    Battery battery;
    EXPECT_EQ(battery.fire->Damage().DamageDealer, battery.gun->GetPlayerUnit());

    // A duel gives the gun a unit of its own beside the template's, then sets the gun up.
    const auto duelUnit =
        battery.World::Place("{use: pvp/player-unit}", battery.gun->GetTransform())->Get<PlayerUnit>();
    // The unit is set before Initialize, which writes the damage record anew; the dealer must then
    // be the unit in play and not the one from the template.
    battery.gun->SetPlayerUnit(duelUnit);
    battery.gun->Initialize(CannonsConfig::Instance()->GetData(CannonType::Artillery, 1), {}, {});
    EXPECT_EQ(battery.fire->Damage().DamageDealer, duelUnit);
}

TEST(CannonFactory, EveryGunOfTheCatalogueFiresAndUpgradesTouchOnlyItsOwnCopy) {
    Battery battery;
    const UpgradesLevels upgrades{{UpgradeType::Damage, 3}};
    for (const CannonInfo& info : CannonCollection::Get()->GetCannonsInfo(CannonType::Artillery)) {
        SCOPED_TRACE(info.ID());
        // A copy of the catalogue's row, taken before the gun is made, serves as the measure for
        // the gun and as input for the hangar model.
        const CannonData row = CannonsConfig::Instance()->GetData(info.Key());
        const auto creation = Factory::CreateCannon(info.Type(), info.ID(), upgrades, {}, {0, 11, 0}, Identity);
        battery.Start(creation.Execute());
        const auto gun = creation.Result().As<CannonController>();
        EXPECT_TRUE(gun->FireBehaviour()->TryShot());
        EXPECT_EQ(gun->FireBehaviour()->MaxShotDistance(), row.GetParameterValue(ParameterType::Range));
        // The upgrade leaves a damage modifier on playable guns and none on the others.
        EXPECT_EQ(gun->Data()->damageData.DamageModifiers->HasAny(), info.IsPlayable());

        const auto shown = Instantiate(info.HangarTemplate())->Get<HangarCannonController>();
        // The same upgrades have just been applied to a battle gun of this kind. A new hangar
        // model must still have none, which would fail if both shared one set of data; its own
        // Initialize then adds them.
        EXPECT_FALSE(shown->Config().damageData.DamageModifiers->HasAny());
        shown->Initialize(row, upgrades, {});
        EXPECT_EQ(shown->Config().damageData.DamageModifiers->HasAny(), info.IsPlayable());
    }
}

}  // namespace
