/*
 * Covers the life of a unit from its stats through damage to death, wreck and revival, along with
 * the player's gun, its health bar and hit sounds, shelling misses and the count of units left in
 * a mission. Event order is checked by letting Note add a word to a shared list whenever an event
 * fires, then comparing the whole list, so a missing, repeated or misplaced event shows up.
 * Mourner does the same for parts that are told of a death. Wreck and observer tests depend on
 * time or frames passing between the steps.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "battle/cannon/hud/bars/HealthBar.h"
#include "battle/cannon/records/CannonStats.h"
#include "battle/units/PlayerUnit.h"
#include "battle/units/UnitObserver.h"
#include "battle/units/weapons/ShellingBehaviour.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/economy/RewardManager.h"
#include "support/Range.h"

namespace {

using namespace Engine;
using namespace GameCore;
using Testing::PartOf;
using Testing::Range;
using Words = std::vector<std::string>;

// Turns the Death call that a unit makes on its parts into an event, so a test can record it like
// the others.
class Mourner : public Component, public IDeathable {
public:
    void Death() override { OnDeath.Raise(); }
    Event<> OnDeath;
};

// The template parameter accepts events of different types. The list is held by reference and must
// outlive the event's use, while the word is copied into the handler.
void Note(auto& event, Words& heard, std::string word) {
    event.SubscribeStatic([&heard, word] { heard.push_back(word); });
}

TEST(Unit, TheKillingHitIsToldOnceAndInOrder) {
    Range range;
    const auto tank = range.Place("range/dummy", {.hp = 20});
    Words heard;
    Note(tank->OnUnitDamaged, heard, "damaged");
    Note(tank->OnHealthChanged, heard, "health");
    Note(*BaseUnit::OnDamageHit, heard, "hit");
    Note(*BaseUnit::OnCriticalHit, heard, "critical");
    Note(tank->RewardedUnitDied, heard, "reward");
    Note(*BaseUnit::OnUnitDied, heard, "died");
    Note(tank->GetObject()->Add<Mourner>()->OnDeath, heard, "parts");
    Note(tank->IsAliveChangedEvent, heard, "alive");
    Note(tank->DeathEvent, heard, "death");

    // The hatch takes 40 from a tank with 20, so this one hit kills. Being critical, it is told as
    // "critical" and not also as "hit". The later shot, Die and Heal meet a dead unit and must add
    // no word and no hit points.
    range.Shoot(tank, "Hatch", {});
    range.Shoot(tank, "Hull", {});
    tank->Die();
    tank->Heal(10);
    EXPECT_EQ(heard, (Words{"damaged", "health", "critical", "reward", "died", "parts", "alive", "death"}));
    EXPECT_EQ(tank->HP(), 0);
    EXPECT_FALSE(tank->IsActive());
}

TEST(Unit, HealthProgressFollowsHitsAndHealing) {
    Range range;
    const auto tank = range.Place("range/dummy", {.hp = 200});
    range.Shoot(tank, "Hull", {.damage = 150});
    EXPECT_EQ(tank->HealthProgress(), 0.25f);
    // Healing stops at the maximum: 50 + 500 still gives a progress of 1, not 2.75.
    tank->Heal(500);
    EXPECT_EQ(tank->HealthProgress(), 1);
    tank->SetData({});
    EXPECT_EQ(tank->HealthProgress(), 0);
}

TEST(Unit, ACustomizedOneKeepsItsOwnStats) {
    Range range;
    const auto tank = range.Place(
        "range/dummy", {.hp = 100, .with = "Unit: {isCustomized: true, customizedHp: 7, customizedFullArmor: 9}"});
    EXPECT_EQ(tank->MaxHP(), 7);
    EXPECT_EQ(tank->FullArmor(), 9);
}

TEST(Unit, TheNestedOnesPartsHearOfOneDeathUntilARevival) {
    // When the ship dies first its death also reaches the parts of the gun inside it, and the
    // gun's own death must not tell them again. In the other order the ship must stay silent
    // towards them. Either way the count is 1.
    for (const bool nestedDiesFirst : {true, false}) {
        Range range;
        const auto ship = range.Place("units/base/unit", {.with = "children: [{name: Gun, use: units/base/unit}]"});
        const auto gun = PartOf(ship, "Gun")->Get<Unit>();
        Words heard;
        Note(gun->GetObject()->Add<Mourner>()->OnDeath, heard, "gun");

        (nestedDiesFirst ? gun : ship)->Die();
        (nestedDiesFirst ? ship : gun)->Die();
        EXPECT_EQ(heard.size(), 1u);
        // Revival arms the notice again, so the next death is the second one heard.
        gun->Revive();
        gun->Die();
        EXPECT_EQ(heard.size(), 2u);
    }
}

TEST(Unit, OnlyEnemiesThatWereHitAreTallied) {
    Range range;
    const auto shot = range.Place("units/pillbox", {.hp = 10});
    const auto scripted = range.Place("units/pillbox", {.at = {30, 0, 0}});
    const auto ally = range.Place("units/pillbox-ally", {.hp = 10, .at = {60, 0, 0}});
    // One pillbox is registered twice on purpose and must still count once. The scripted one dies
    // without a hit and the other belongs to the allies, so neither is tallied.
    for (const auto& unit : {shot, shot, scripted, ally}) RewardManager::Init(unit);

    range.Shoot(shot, "Walls", {});
    range.Shoot(ally, "Walls", {});
    scripted->Die();
    ASSERT_EQ(RewardManager::KilledUnits().size(), 1u);
    EXPECT_EQ(RewardManager::KilledUnits().at(UnitName::Pillbox_Enemy).Counter, 1);
}

TEST(Wrecks, TheFifthHitThrowsTheTurretAndTheWreckClearsAway) {
    Range range;
    const auto tank = range.Place("range/dummy", {.hp = 100});
    const auto turret = PartOf(tank, "Wreck/Turret")->GetTransform();
    // The skirt halves each 40 to 20, so five hits empty the 100. The wreck must stay hidden
    // before each of them, the last included.
    for (const int hpLeft : {80, 60, 40, 20, 0}) {
        EXPECT_FALSE(PartOf(tank, "Wreck")->IsActiveSelf());
        range.Shoot(tank, "Skirt", {.damage = 40});
        EXPECT_EQ(tank->HP(), hpLeft);
    }
    EXPECT_TRUE(PartOf(tank, "Wreck")->IsActiveSelf());
    EXPECT_FALSE(PartOf(tank, "Body")->IsActiveSelf());

    // The turret has to rise first; by 6 s later it lies near the ground more than 5 m from the
    // origin. After 6 s more it is switched off and the tank has left the shared list.
    EXPECT_TRUE(range.RunUntil([&] { return turret->Position().y > 3.5f; }, 2));
    range.Run(6);
    EXPECT_GT(Length(turret->Position()), 5);
    EXPECT_NEAR(turret->Position().y, 0.5f, 1);

    range.Run(6);
    EXPECT_FALSE(turret->GetObject()->IsActiveSelf());
    EXPECT_TRUE(Unit::List->empty());
}

TEST(Wrecks, AFlownPartComesBackToARevivedUnit) {
    Range range;
    const auto unit =
        range.Place("units/base/unit", {.with = R"(PartFlyOnDeath: {part: Door, Force: 900, MinRangeForce: 1},
        children: [{name: Door, layer: Debris, position: [0, 2, 0], BoxCollider: {}}])"});
    const auto door = PartOf(unit, "Door")->GetTransform();
    // Moving the unit after it was placed shows that the door's home is kept relative to it:
    // revival must bring the door to (50, 2, 0), not back to (0, 2, 0).
    unit->GetTransform()->SetPosition({50, 0, 0});
    unit->Die();
    range.Run(5);
    // The door began 2 m from the unit's origin, so more than 5 means it really flew, although it
    // is attached again and has lost its body.
    EXPECT_GT(Length(door->LocalPosition()), 5);
    EXPECT_EQ(door->Parent(), unit->GetTransform());
    EXPECT_FALSE(door->Get<Rigidbody>());

    unit->Revive();
    EXPECT_EQ(door->Position(), Vector3(50, 2, 0));
}

TEST(Wrecks, ASinkingUnitGoesUnderAndIsSwitchedOff) {
    Range range;
    const auto unit = range.Place("units/base/unit",
                                  {.with = "SinkingDeathHandler: {hideDelaySec: 1, hideTimeSec: 1, canRotate: true}"});
    unit->Die();
    // A delay of 1 s and a descent of 1 s are over at 2 s; the extra 0.2 s lets the end settle.
    range.Run(2.2f);
    EXPECT_EQ(unit->GetTransform()->Position().y, -3);
    EXPECT_GT(Angle(unit->GetTransform()->Up(), Up), 5);
    EXPECT_FALSE(unit->GetObject()->IsActiveSelf());
}

TEST(UnitLooks, EveryVariantGetsItsTurn) {
    Testing::World world;
    std::set<std::string> shown;
    // With fair and independent picks, the chance that 30 draws miss one of three variants is
    // about 3 * (2/3)^30, or 1 in 64,000.
    for (int i = 0; i < 30; ++i) {
        const auto object =
            world.Place("{SwitchRandomSceneObject: {options: [A, B, C]}, children: [{name: A}, {name: B}, {name: C}]}");
        const auto active = object->GetAllInChildren<Transform>();
        // The search returns the object itself first and then its active children, so two entries
        // mean that exactly one variant is shown.
        ASSERT_EQ(active.size(), 2u);
        shown.insert(active[1]->GetObject()->Name());
    }
    EXPECT_EQ(shown.size(), 3u);
}

TEST(PlayerUnit, TakesEnemyShellsDiesAndRevives) {
    Range range;
    const auto gun = range.Place("{layer: Player, position: [0, 1, 0], BoxCollider: {}, PlayerUnit: {team: {id: 1}}}")
                         ->Get<PlayerUnit>();
    gun->Set({.health = 70});
    Words heard;
    Note(gun->DamagedEvent, heard, "damaged");
    Note(*BaseUnit::OnUnitDied, heard, "died");
    Note(gun->DeathEvent, heard, "death");
    Note(gun->IsAliveChangedEvent, heard, "alive");

    range.Shoot(gun, "", {.penetration = 0, .byPlayer = false});
    EXPECT_EQ(gun->HP(), 30);
    gun->ApplyDeathDamage();
    // The gun is already dead, so this must raise nothing. The second "alive" in the list comes
    // from Revive. Here "death" is told before "alive", the reverse of the order for the tank
    // above.
    gun->Apply50Damage();
    gun->Revive();
    EXPECT_EQ(heard, (Words{"damaged", "damaged", "died", "death", "alive", "alive"}));
    EXPECT_EQ(gun->HP(), 70);
}

TEST(PlayerUnit, ShowsABarOverItselfOnlyWhenItUsesOne) {
    struct Case {
        std::string_view fields;
        bool barAtStart;
        bool barAfterAHit;
    };
    for (const auto& [fields, barAtStart, barAfterAHit] :
         {Case{"{}", false, false},
          {"{dontUseHPBar: false}", false, true},
          {"{dontUseHPBar: false, isAlwaysShowHPBar: true}", true, true}}) {
        SCOPED_TRACE(fields);
        Range range;
        const auto gun =
            range
                .Place(fmt::format("{{layer: Player, position: [0, 1, 0], BoxCollider: {{}}, PlayerUnit: {}}}", fields))
                ->Get<PlayerUnit>();
        gun->Set({.health = 70});
        EXPECT_EQ(static_cast<bool>(gun->HPBar()), barAtStart);
        range.Shoot(gun, "", {.damage = 40, .byPlayer = false});
        ASSERT_EQ(static_cast<bool>(gun->HPBar()), barAfterAHit);
        // Without a bar there is nothing more to read, and the pointer must not be followed.
        if (!barAfterAHit) continue;
        EXPECT_EQ(gun->HPBar()->CurrentValue(), 30);
        EXPECT_EQ(gun->HPBar()->MaxValue(), 70);
    }
}

TEST(PlayerUnit, LightHitsAreHeardLessOftenThanTheyLand) {
    Range range;
    const auto gun = range
                         .Place(
                             "{layer: Player, position: [0, 1, 0], BoxCollider: {}, PlayerUnit: {}, children: [{use: "
                             "guns/hit-reactions}]}")
                         ->Get<PlayerUnit>();
    gun->Set({.health = 1000});
    const auto ping = PartOf(gun, "Ping")->Get<AudioSource>();
    const auto crash = gun->GetInChildren<AudioSource>();
    // Two equal hits of 10 follow closely and only the first makes the ping. Stopping the sound
    // each time keeps the first ping from being mistaken for a second.
    for (const bool isHeard : {true, false}) {
        range.Shoot(gun, "", {.damage = 10, .byPlayer = false});
        range.RunFrames();
        EXPECT_EQ(ping->IsPlaying(), isHeard);
        ping->Stop();
    }
    EXPECT_FALSE(crash->IsPlaying());
    // The limit lies between 10 and 11: one point more gives the crash, which both light hits left
    // silent.
    range.Shoot(gun, "", {.damage = 11, .byPlayer = false});
    EXPECT_TRUE(crash->IsPlaying());
}

TEST(ShellingBehaviour, TheFirstShotsMissAndPassThrough) {
    Testing::World world;
    const auto target =
        world.Place("{BoxCollider: {}, ShellingBehaviour: {missCount: 2, missChance: 30, colliders: [.]}}");
    const auto shelling = target->Get<ShellingBehaviour>();
    // The chance is read before the shot is counted, so with 0 or 1 shots behind it a miss is
    // certain, and from 2 on the chance is 30. While it is 100 the collider is off, which lets
    // shells pass through.
    for (const int chance : {100, 100, 30, 30}) {
        EXPECT_EQ(shelling->MissChance(), chance);
        EXPECT_EQ(target->Get<Collider>()->IsEnabled(), chance < 100);
        shelling->CountShots();
    }
}

TEST(UnitObserver, TellsOnceWhenTheLastCountedEnemyIsGone) {
    Range range;
    const auto mission = range.Place(R"({UnitObserver: {}, children: [{name: Setup, children: [{name: Units, children: [
        {name: Enemy, use: units/base/unit},
        {name: Reserve, use: units/base/unit, active: false},
        {name: Extra, use: units/base/unit, Unit: {dontUseInConditions: true}},
        {name: Ally, use: units/base/unit, Unit: {team: {id: 1}}}]}]}]})");
    Words heard;
    Note(*UnitObserver::OnEnemyUnitsGone, heard, "enemies");
    Note(*UnitObserver::OnAlliedUnitsGone, heard, "allies");
    range.RunFrames(2);
    // Enemy, Reserve and Extra make 3: the count includes the inactive unit and the one left out
    // of conditions.
    EXPECT_EQ(*UnitObserver::EnemyCount, 3);

    PartOf(mission, "Enemy")->Get<Unit>()->Die();
    range.RunFrames(3);
    // Two enemies are still counted, yet the event fires, because one is inactive and the other
    // does not matter to conditions. Three frames pass to show that it is told once only.
    EXPECT_EQ(*UnitObserver::EnemyCount, 2);
    EXPECT_EQ(heard, Words{"enemies"});

    PartOf(mission, "Reserve")->SetActive(true);
    // The observer needs to see the reserve active for a frame; otherwise switching it off would
    // not count as a new loss.
    range.RunFrames();
    PartOf(mission, "Reserve")->SetActive(false);
    PartOf(mission, "Ally")->Get<Unit>()->Die();
    range.RunFrames();
    // The reserve left before the ally died, but both changes fall between the same two looks, and
    // the allies are reported first.
    EXPECT_EQ(heard, (Words{"enemies", "allies", "enemies"}));
}

}  // namespace
