/*
 * Checks what units and their modules do to others nearby: repairs, shields, stronger guns and
 * jamming. Each test places dummies at chosen distances on a Range, lets time pass where an effect
 * works in steps, and reads back health, damage, bars or effects. Switching a source off is often
 * checked without any wait, because those effects must end at once.
 */
#include <gtest/gtest.h>

#include "battle/cannon/hud/bars/HealthBar.h"
#include "battle/units/auras/Agitator.h"
#include "battle/units/auras/AntiRadar.h"
#include "battle/units/modules/HealModule.h"
#include "battle/units/weapons/GunController.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Mesh.h"
#include "support/Range.h"

namespace {

using namespace Engine;
using namespace GameCore;
using namespace ::Vuroza::UnitComponents::Agitator;
using namespace ::Vuroza::UnitComponents::AntiRadar;
using Testing::PartOf;
using Testing::Range;

// Puts a unit on team 1, the other side from a plain dummy. Where the source is a plain dummy,
// such a unit is its enemy and must get nothing from it.
constexpr char Ally[] = "Unit: {team: {id: 1}}";

TEST(HealModule, RepairsFriendsInReachAndLessOnceItsCraneIsHit) {
    Range range;
    const auto small = range.Place("range/dummy", {.hp = 30, .at = {10, 0, 0}});
    const auto large = range.Place("range/dummy", {.hp = 400, .at = {-10, 0, 0}});
    const auto distant = range.Place("range/dummy", {.hp = 400, .at = {20, 0, 0}});
    const auto enemy = range.Place("range/dummy", {.at = {0, 0, 12}, .with = Ally});
    // All start at 1, so any repair shows as the gain over 1.
    for (const auto& unit : {small, large, distant, enemy}) unit->SetHP(1);
    const auto workshop =
        range.Place("range/dummy", {.with = "children: [{name: Workshop, HealModule: {ownerUnit: .., Crane: Crane}}]"});
    workshop->SetHP(50);

    range.Run(1.5f);
    // A repair gives a tenth of full health: 3 of 30 and 40 of 400. The unit at 20 is still within
    // reach.
    EXPECT_EQ(small->HP(), 4);
    EXPECT_EQ(large->HP(), 41);
    EXPECT_EQ(distant->HP(), 41);

    // Hitting the crane halves the repair to a twentieth, 20 of 400, and shortens the reach, so
    // the unit at 10 still gains and the one at 20 does not. The enemy at 12 gets nothing in
    // either state.
    range.Shoot(workshop, "Crane", {});
    range.Run(2);
    EXPECT_EQ(large->HP(), 61);
    EXPECT_EQ(distant->HP(), 41);
    EXPECT_EQ(enemy->HP(), 1);
    EXPECT_EQ(workshop->HP(), 46);
}

TEST(HealModule, ShowsTheHealIconOnTheBarsOfTheDamagedFriendsItRepairs) {
    Range range;
    const auto patient = range.Place("range/dummy", {.hp = 100, .at = {10, 0, 0}});
    const auto whole = range.Place("range/dummy", {.hp = 100, .at = {-10, 0, 0}});
    range.Place("range/dummy", {.with = "children: [{name: Workshop, HealModule: {ownerUnit: ..}}]"});
    const auto isHealIconShown = [](const Ref<Unit>& unit) {
        return unit->GetHPBar()->GetTransform()->Find("Heal")->GetObject()->IsActiveSelf();
    };
    // Asks for both bars before any repair, so the undamaged unit also has a bar on which the icon
    // could wrongly appear.
    for (const auto& unit : {patient, whole}) unit->GetHPBar();
    patient->SetHP(96);
    range.Run(1);
    // A tenth of 100 would bring 96 to 106; the repair stops at full health.
    EXPECT_EQ(patient->HP(), 100);
    EXPECT_TRUE(isHealIconShown(patient)) << "from the heal on";
    EXPECT_FALSE(isHealIconShown(whole));

    range.Run(1.2f);
    EXPECT_FALSE(isHealIconShown(patient)) << "once it is whole";

    patient->SetHP(50);
    range.Run(1.2f);
    EXPECT_TRUE(isHealIconShown(patient));
    // Still damaged, but far out of reach: the icon must go because of the distance and not
    // because the unit is whole.
    patient->GetTransform()->SetPosition({60, 0, 0});
    range.Run(0.5f);
    EXPECT_FALSE(isHealIconShown(patient)) << "out of reach";
}

TEST(UnitModule, TakesHitsApartFromItsUnit) {
    Range range;
    const auto unit = range.Place(
        "range/dummy", {.with = R"(children: [{name: Workshop, position: [0, 4, 0], Rigidbody: {kinematic: true},
        BoxCollider: {}, HealModule: {ownerUnit: .., maxHealth: 50, onlyByPlayer: true}}])"});
    const auto module = unit->GetInChildren<UnitModules::HealModule>();
    // The module takes damage from the player alone, so this shot does nothing. The next one takes
    // 40 of its 50, and the third breaks it, which cuts its reach to 12.
    range.Shoot(unit, "Workshop", {.byPlayer = false});
    range.Shoot(unit, "Workshop", {});
    EXPECT_EQ(module->HP(), 10);
    range.Shoot(unit, "Workshop", {});
    EXPECT_EQ(module->Radius(), 12);
}

// An officer at the origin with a tank 15 away, inside the reach of his shields.
class Officer : public testing::Test {
protected:
    static bool IsShielded(const Ref<Unit>& unit) {
        const auto parts = unit->GetAllInChildren<Transform>();
        // The shield is recognised by the name of the effect's object, so renaming it in the
        // template would make every unit look unshielded.
        return std::ranges::any_of(parts, [](const auto& part) { return part->GetObject()->Name() == "shield"; });
    }

    // Must stay above the two units: members are initialised in order of declaration, and both
    // initialisers call range.Place.
    Range range;
    Ref<Unit> officer = range.Place(
        "range/dummy", {.with = "Officer: {sphereEffectTemplate: templates/auras/shield, unusedUnits: [Puma]}"});
    Ref<Unit> tank = range.Place("range/dummy", {.at = {15, 0, 0}});
};

TEST_F(Officer, TheShieldTakesThePlayersFirstShellAndAllOthers) {
    // A shell from anyone but the player is stopped without using up the shield.
    range.Shoot(tank, "Hull", {.byPlayer = false});
    EXPECT_TRUE(IsShielded(tank));
    range.Shoot(tank, "Hull", {});
    EXPECT_EQ(tank->HP(), 100);
    range.Run(1.1f);
    // The tank is still near the officer, yet a spent shield is not renewed, so the next shell
    // takes its full 40.
    EXPECT_FALSE(IsShielded(tank));
    range.Shoot(tank, "Hull", {});
    EXPECT_EQ(tank->HP(), 60);
}

TEST_F(Officer, AShieldSparesOnlyItsOwnUnitFromABlast) {
    const auto spotter = range.Place("range/dummy", {.at = {8, 0, 0}, .with = "UnitDataProvider: {Name: Puma}"});
    const auto enemy = range.Place("range/dummy", {.at = {8, 0, 10}, .with = Ally});
    // The blast costs 30 where there is no shield. The Puma is in the officer's unusedUnits and
    // the other unit is on the other team, so both drop to 70. The tank loses its shield instead
    // of health.
    range.Explode({8, 0, 0}, 20, 30, false);
    EXPECT_EQ(officer->HP(), 100);
    EXPECT_EQ(tank->HP(), 100);
    EXPECT_EQ(spotter->HP(), 70);
    EXPECT_EQ(enemy->HP(), 70);
    EXPECT_FALSE(IsShielded(tank));
}

TEST_F(Officer, ShieldsFollowTheDistanceAndEndWithHim) {
    // The reach of 20 is inclusive. Going out to 21 first drops the shield, and coming back to 20
    // shows that one lost by distance, not by a hit, is given again.
    for (const float x : {21.0f, 20.0f}) {
        tank->GetTransform()->SetPosition({x, 0, 0});
        range.Run(1.1f);
        EXPECT_EQ(IsShielded(tank), x <= 20);
    }
    officer->Die();
    range.Run(1.1f);
    EXPECT_FALSE(IsShielded(tank));
    range.Shoot(tank, "Hull", {});
    EXPECT_EQ(tank->HP(), 60);
}

TEST(Agitator, AddsToTheGunsOfHisTeamNearbyWhileHeSpeaks) {
    Range range;
    const auto tank = range.Place(
        "range/dummy", {.damage = 10, .with = "MeshOutline: {}, Agitator_Client: {gunController: Gun, outlines: [.]}"});
    const auto damage = [&] { return tank->GetInChildren<GunController>()->GetDamageData().BaseDamage(); };
    // A speaker of the other team stands closer than the tank's own, so a wrong team check would
    // show up in the first damage reading.
    range.Place("range/dummy", {.at = {0, 0, 12}, .with = fmt::format("{}, Agitator_Source: {{}}", Ally)});
    const auto agitator =
        range.Place("range/dummy", {.at = {20, 0, 0}, .with = R"(Agitator_Source: {damageMultiplier: 5},
        AudioSource: {clip: world/loudspeaker, loop: true}, Agitator_Audio: {audio: .})"});
    range.Run(1.1f);
    // At exactly 20 the tank is still out of reach; at 19 it is in. Despite its name
    // damageMultiplier is added: 10 + 5 = 15.
    EXPECT_EQ(damage(), 10);
    EXPECT_EQ(tank->Get<MeshOutline>()->width, 0);
    EXPECT_TRUE(agitator->Get<AudioSource>()->IsPlaying());

    agitator->GetTransform()->SetPosition({19, 0, 0});
    range.Run(1.1f);
    EXPECT_EQ(damage(), 15);
    EXPECT_EQ(tank->Get<MeshOutline>()->width, 1);

    // Switching the speech off and on changes the damage at once, while a move takes effect after
    // some time has run.
    agitator->Get<Agitator_Source>()->SetAgitating(false);
    EXPECT_EQ(damage(), 10);
    agitator->Get<Agitator_Source>()->SetAgitating(true);
    EXPECT_EQ(damage(), 15);

    for (const auto& source : Scenes::FindAll<Agitator_Source>()) source->Get<Unit>()->Die();
    EXPECT_EQ(damage(), 10);
    EXPECT_FALSE(agitator->Get<AudioSource>()->IsPlaying());
}

TEST(Jammer, JamsEverywhereUntilItIsStoppedOneWayOrAnother) {
    // Four ways to end the jamming: a hit on the antenna's damage zone, death, switching the
    // object off, and a mission action.
    const std::function<void(Range&, Ref<Unit>)> stoppers[] = {
        [](Range& range, Ref<Unit> jammer) { range.Shoot(jammer, "Skirt", {}); },
        [](Range&, Ref<Unit> jammer) { jammer->Die(); },
        [](Range&, Ref<Unit> jammer) { jammer->GetObject()->SetActive(false); },
        [](Range& range, Ref<Unit>) {
            // The handler lists an action and no condition, so it acts by itself in the frames
            // that follow.
            range.Place(
                "{GameEventHandler: {links: [{actions: [{kind: EnableAntiRadarAction, antiRadar: /Jammer, "
                "IsJammingValue: false}]}]}}");
            range.RunFrames();
        },
    };
    for (const auto& stop : stoppers) {
        // A new range for each way, because a jammer that has been shot or killed could not serve
        // the next one.
        Range range;
        const auto tank = range.Place("range/dummy", {.at = {150, 0, 0}, .with = "AntiRadar_Client: {}"});
        const auto client = tank->Get<AntiRadar_Client>();
        EXPECT_FALSE(client->IsJammed());
        const auto jammer = range.Place("range/dummy", {.with = R"(name: Jammer, AntiRadar_Source: {},
            AntiRadar_Antenna: {antiRadarDamageZone: Skirt, antiRadar: ., model: Dish, wreckedModel: Stump, rotationRoot: Dish},
            children: [{name: Dish}, {name: Stump, active: false}])"});
        // Jamming starts as soon as the jammer is placed and has no regard for the 150 between
        // them.
        EXPECT_TRUE(client->IsJammed());
        stop(range, jammer);
        EXPECT_FALSE(client->IsJammed());
    }
}

TEST(Jammer, HidesTheBarsOfItsClientsUntilItsDishIsHit) {
    Range range;
    const auto tank = range.Place("range/dummy", {.at = {150, 0, 0}, .with = "AntiRadar_Client: {}"});
    ASSERT_TRUE(tank->HPBar());
    EXPECT_TRUE(tank->HPBar()->GetObject()->IsActiveSelf());

    const auto jammer = range.Place("units/jammer", {.at = {0, 0, 40}});
    EXPECT_FALSE(tank->HPBar()->GetObject()->IsActiveSelf());
    range.Shoot(tank, "Hull", {.damage = 10});
    EXPECT_FALSE(tank->HPBar()->GetObject()->IsActiveSelf()) << "a hit does not show it";

    // One point of damage is enough to break the dish and leaves the jammer alive, so the bar
    // returns because of the dish. It shows 90: the hit taken while it was hidden was counted.
    range.Shoot(jammer, "Dish", {.damage = 1});
    EXPECT_FALSE(jammer->IsDead());
    EXPECT_TRUE(tank->HPBar()->GetObject()->IsActiveSelf());
    EXPECT_EQ(tank->HPBar()->CurrentValue(), 90);
}

}  // namespace
