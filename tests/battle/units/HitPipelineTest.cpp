/*
 * Fires single shots at tanks on a test range and checks the hit points they cost, the events they
 * raise and how the struck zone looks afterwards. Each test builds its own Range, places a unit
 * from a preset with a few values overridden, calls Shoot, then reads the unit or the returned
 * DamagePtr. A shot with default values takes 40 from a plain hull, and other expected losses are
 * shares of that 40. Hit points, ricochet counts, track states and preferences carry over from
 * shot to shot, so the order within a test matters.
 */
#include <gtest/gtest.h>

#include "battle/cannon/bullets/PhysicsBullet.h"
#include "battle/units/damage/ArmorZones.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "engine/storage/Preferences.h"
#include "support/Range.h"

namespace {

using namespace Engine;
using namespace GameCore;
using Testing::PartOf;
using Testing::Range;

TEST(HitPipeline, ArmorAndZonesDecideTheDamage) {
    struct Case {
        const char* zone;
        Range::Shot shot;
        int hpLeft;
        int failures = 0;
    };
    // Against 30 armour, penetration 30 gets through the hull and 29 does not. Track, wheel and
    // hatch let 29 through, and an enemy's shell passes the hull even with 0. Zones also scale the
    // 40: the skirt passes 20, the crane 4 of a player's shot. A stopped shot leaves 100 and
    // counts one failure, while the flag leaves 100 and counts none.
    const Case cases[] = {
        {"Hull", {.penetration = 29}, 100, 1},
        {"Hull", {.penetration = 30}, 60},
        {"Hull", {.penetration = 0, .byPlayer = false}, 60},
        {"Hull", {.weapon = DamageArmorType::SuperLight}, 90},
        {"Track", {.penetration = 29}, 60},
        {"Wheel", {.penetration = 29}, 60},
        {"Hatch", {.penetration = 29}, 60},
        {"Skirt", {.penetration = 30}, 80},
        {"Skirt", {.penetration = 29}, 100, 1},
        {"Crane", {}, 96},
        {"Crane", {.byPlayer = false}, 60},
        {"Mantlet", {}, 100, 1},
        {"Mantlet", {.byPlayer = false}, 60},
        {"Flag", {}, 100},
    };
    Range range;
    int failures = 0;
    Unit::OnDamageFailed->SubscribeStatic([&] { ++failures; });
    for (const auto& [zone, shot, hpLeft, expectedFailures] : cases) {
        SCOPED_TRACE(fmt::format("{} at {}, player {}", shot.penetration, zone, shot.byPlayer));
        // The handler stays subscribed for the whole loop, so each case must start its count from
        // 0.
        failures = 0;
        const auto tank = range.Place("range/dummy", {.hp = 100, .armor = 30});
        const DamagePtr hit = range.Shoot(tank, zone, shot);
        EXPECT_EQ(tank->HP(), hpLeft);
        EXPECT_EQ(failures, expectedFailures);
        // The string_view makes this compare text; two plain char pointers would compare
        // addresses.
        EXPECT_EQ(hit->IsCritical, std::string_view(zone) == "Hatch");
        // The next case places its dummy at the same default spot, so this one has to be gone
        // first.
        DestroyNow(tank->GetObject());
    }
}

TEST(HitPipeline, FriendsTakeLessUnlessTheyAreSpies) {
    Range range;
    int complaints = 0;
    Unit::OnFriendlyFire->SubscribeStatic([&] { ++complaints; });
    const auto ally = range.Place("range/dummy", {.with = "Unit: {team: {id: 1}}"});
    const auto spy = range.Place("range/dummy", {.at = {30, 0, 0}, .with = "Unit: {team: {id: 1, isSpy: true}}"});

    // The ally loses 20 to two shots where the spy loses 40 to one. Both shots at the ally raise a
    // complaint and the shot at the spy raises none.
    range.Shoot(ally, "Hull", {});
    range.Shoot(ally, "Mantlet", {});
    range.Shoot(spy, "Hull", {});
    EXPECT_EQ(ally->HP(), 80);
    EXPECT_EQ(spy->HP(), 60);
    EXPECT_EQ(complaints, 2);

    Unit::Debug->IsPlayerAoeDamagingFriendly = false;
    // The blast is 15 m from both units and so reaches both, but with the switch off only the spy
    // pays its 10.
    range.Explode({15, 0, 0}, 20, 10);
    EXPECT_EQ(ally->HP(), 80);
    EXPECT_EQ(spy->HP(), 50);
}

TEST(HitPipeline, RicochetsGrowLikelierUntilOneFliesOff) {
    Range range;
    const auto tank = range.Place("range/dummy", {.hp = 1000});
    Preferences::SetInt("RicochetAttempt_Heavy", 7);
    Preferences::SetInt("RicochetAttempt_Medium", -2);
    EXPECT_FALSE(range.Shoot(tank, "Hull", {.mayRicochet = true})->IsRicochet);
    EXPECT_EQ(Unit::RicochetAttempts(ArmorType::Medium), 1) << "a negative count reads as none";

    // Even this large count must not turn a shot at the track or an enemy's shot into a ricochet.
    Preferences::SetInt("RicochetAttempt_Medium", 1000);
    EXPECT_FALSE(range.Shoot(tank, "Track", {.mayRicochet = true})->IsRicochet);
    EXPECT_FALSE(range.Shoot(tank, "Hull", {.byPlayer = false, .mayRicochet = true})->IsRicochet);

    // The path runs 4.8 m sideways for 10 m forward, and atan(4.8 / 10) is about 25.6 degrees, the
    // angle it makes with the tank's side.
    const DamagePtr glancing = range.Shoot({-6, 1.3f, -12}, {-1.2f, 1.3f, -2}, {.mayRicochet = true});
    EXPECT_TRUE(glancing->IsRicochet);
    EXPECT_NEAR(glancing->HitAngle, 25.6f, 1);
    // Three shots went in, 1000 - 3 * 40 = 880, so the ricochet cost nothing. It also clears the
    // count of the Medium class alone.
    EXPECT_EQ(tank->HP(), 880);
    EXPECT_EQ(Unit::RicochetAttempts(ArmorType::Medium), 0);
    EXPECT_EQ(Unit::RicochetAttempts(ArmorType::Heavy), 7);

    auto shells = Scenes::FindAll<PhysicsBullet>();
    std::erase_if(shells, [](const auto& shell) { return !shell->IsFlying(); });
    ASSERT_EQ(shells.size(), 1u);
    // The shell came in with x and z both positive. Bouncing off the side turns x round and keeps
    // z.
    EXPECT_LT(shells[0]->RigidBody()->Velocity().x, 0);
    EXPECT_GT(shells[0]->RigidBody()->Velocity().z, 0);
}

TEST(HitPipeline, TheFirstArmouredHitAfterThePenetrationCardStaysInTheArmour) {
    Range range;
    const auto tank = range.Place("range/dummy", {.hp = 1000, .armor = 30});
    range.Shoot(tank, "Hull", {});
    EXPECT_EQ(tank->HP(), 960) << "without the card the rule waits";

    range.Place(R"({InfoTutorialManager: {infoTutorials: [
        {kind: InfoTutorial_Penetration, config: presentations/penetration, ShowAfterMission: {campaign: 1, id: 4}}]}})");
    range.Shoot(tank, "Hull", {});
    EXPECT_EQ(tank->HP(), 920) << "nor does it apply before the card was closed";

    // Setting this key stands for closing the card. From here the rule is armed, yet the track hit
    // still costs 40 because that zone ignores armour.
    Preferences::SetInt("InfoTutorial Penetration", 1);
    range.Shoot(tank, "Track", {});
    const auto bare = range.Place("range/dummy", {.hp = 1000, .at = {30, 0, 0}});
    range.Shoot(bare, "Hull", {});
    EXPECT_EQ(tank->HP(), 880);
    EXPECT_EQ(bare->HP(), 960) << "a unit without armour does not use the rule up";

    // The default shot went through this same hull twice above, so only the rule can have stopped
    // it. The stored 1 marks it as spent, and the next shot costs 40 again.
    EXPECT_TRUE(range.Shoot(tank, "Hull", {})->IsDidNotBreakThrough);
    EXPECT_EQ(tank->HP(), 880);
    EXPECT_EQ(Preferences::GetInt("FirstDidnotBreakThroughHit"), 1);
    range.Shoot(tank, "Hull", {});
    EXPECT_EQ(tank->HP(), 840);
}

TEST(DamageZones, ATrackStaysBrokenUntilItIsRepaired) {
    Range range;
    int trackHits = 0;
    Unit::OnTrackHit->SubscribeStatic([&] { ++trackHits; });
    const auto tank = range.Place("range/dummy", {.hp = 100});
    const auto track = tank->GetInChildren<DamageZoneTrack>();
    // Repairing an intact track must do nothing; it stays Normal and does not enter Repairing.
    track->StartRepairing(1);
    EXPECT_EQ(track->State(), DamageZoneState::Normal);

    range.Shoot(tank, "Track", {});
    EXPECT_EQ(track->State(), DamageZoneState::Damaged);
    track->StartRepairing(1);
    // A hit during the repair neither breaks the track again nor restarts the clock, but the tank
    // still pays: 100 - 40 - 40 leaves 20, which the third hit uses up.
    range.Shoot(tank, "Track", {});
    EXPECT_EQ(track->State(), DamageZoneState::Repairing);
    range.Run(1);
    EXPECT_EQ(track->State(), DamageZoneState::Normal);

    range.Shoot(tank, "Track", {});
    EXPECT_TRUE(tank->IsDead());
    EXPECT_EQ(trackHits, 2);
}

TEST(DamageZones, APlateSoftensHitsUntilItBreaksOff) {
    Range range;
    const auto tank = range.Place("range/dummy", {.hp = 100, .plateHp = 70});
    const auto plate = tank->GetInChildren<DamageZoneArmorPlate>();
    const auto loosePlate = PartOf(tank, "LoosePlate");
    // The plate takes the full 40, 70 - 40 = 30, and the tank a quarter of it, 10. The second hit
    // exceeds the remaining 30 and breaks the plate off.
    range.Shoot(tank, "Plate", {});
    EXPECT_EQ(plate->HP(), 30);
    EXPECT_EQ(tank->HP(), 90);
    EXPECT_FALSE(loosePlate->IsActiveSelf());

    range.Shoot(tank, "Plate", {});
    range.Run(2);
    EXPECT_FALSE(plate->GetObject()->IsActiveSelf());
    EXPECT_GT(loosePlate->GetTransform()->Position().x, 3);
    EXPECT_LT(loosePlate->GetTransform()->Position().y, 1);

    // Revival has to undo both halves of the break: the fixed plate gets its 70 back and the
    // flying copy is hidden again.
    tank->Revive();
    EXPECT_EQ(plate->HP(), 70);
    EXPECT_FALSE(loosePlate->IsActiveSelf());
    tank->Die();
    EXPECT_TRUE(plate->IsDead());
}

TEST(DamageZones, ArmorFlashesWhenItStopsAShot) {
    Range range;
    const auto tank = range.Place("range/dummy", {.armor = 30});
    const auto overlay = PartOf(tank, "Mantlet")->Get<Mesh>();
    // The hull stops this shot, but the overlay belongs to the mantlet and must stay dark.
    range.Shoot(tank, "Hull", {.penetration = 1});
    EXPECT_FALSE(overlay->IsEnabled());

    range.Shoot(tank, "Mantlet", {});
    range.Run(0.25f);
    EXPECT_TRUE(overlay->IsEnabled());
    // Half the opacity after 0.25 s and nothing by 0.55 s fits a fade of about half a second.
    EXPECT_NEAR(overlay->color.a, 0.5f, 0.1f);
    range.Run(0.3f);
    EXPECT_FALSE(overlay->IsEnabled());
}

TEST(DamageZones, TheLookFollowsTheDamageTakenSoFar) {
    Range range;
    const auto tank = range.Place("range/dummy", {.hp = 1000, .with = R"(Zones/Hull: {
        Mesh: {model: effects/bits.puff},
        DamageZoneBlendShape: {damageLevelSettings: [
            {EnableWhenDamageInRange: [1, 100], EnableObjects: [Scratches]},
            {EnableWhenDamageInRange: [100, 200], BlendShapeActivationSettings: {
                kind: RandomOrderBlendShapes, BlendShapes: [{skinnedMeshRenderer: ., BlendShapeIndex: 1}]}}]},
        children: [{name: Scratches, active: false}]})"});
    struct Step {
        int damage;
        bool isScratched;
        float dent;
    };
    // The ranges are matched against the running total: 50 falls in the first, 50 + 60 = 110 in
    // the second, and 210 in neither, which clears both effects. The random order has a single
    // blend shape to pick, so the result is fixed.
    for (const auto [damage, isScratched, dent] : {Step{50, true, 0}, {60, false, 100}, {100, false, 0}}) {
        range.Shoot(tank, "Hull", {.damage = damage});
        EXPECT_EQ(PartOf(tank, "Scratches")->IsActiveSelf(), isScratched);
        EXPECT_EQ(PartOf(tank, "Zones/Hull")->Get<Mesh>()->BlendShapeWeight(1), dent);
    }
}

// The shipped medium tank: each hit on its hull that takes it further dents it again, and from the second it smokes.
TEST(DamageZones, AMediumTanksHullIsDentedHitByHitAndSmokesFromTheSecond) {
    Range range;
    const auto tank = range.Place("units/medium-tank", {.hp = 1000});
    const auto hull = PartOf(tank, "Body/Hull")->Get<Mesh>();
    struct Step {
        int damage;
        std::array<float, 3> dents;
        bool smokes;
    };
    for (const auto& [damage, dents, smokes] :
         {Step{100, {100, 0, 0}, false}, {100, {100, 100, 0}, true}, {150, {100, 100, 100}, true}}) {
        SCOPED_TRACE(damage);
        // The shot is aimed at the hull's damage zone, while the dents are read from the separate
        // body mesh. Totals run 100, 200, 350.
        range.Shoot(tank, "Zones/Hull", {.damage = damage});
        for (int dent = 0; dent < 3; ++dent) EXPECT_EQ(hull->BlendShapeWeight(dent), dents[dent]) << dent;
        EXPECT_EQ(PartOf(tank, "Body/Hull/Smoke")->IsActiveSelf(), smokes);
    }
}

}  // namespace
