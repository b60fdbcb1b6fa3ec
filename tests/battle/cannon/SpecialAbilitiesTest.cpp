/*
 * Plays the gliding bomb from its locked button through the plane's run, the drop and the
 * explosion, and checks the HUD at each stage. Mission builds the scene in a fixed order: managers
 * and camera, then the run object, then the strip of buttons, which the controller's Init
 * receives. Kills reported through damage lower the count that locks the ability, and a press on
 * the unlocked button hands the screen to the run until its last camera goes off. The tests read
 * the result from captions, colours and active flags in the scene, with frames run in between.
 */
#include "battle/cannon/abilities/GlidingBomb.h"
#include "battle/cannon/abilities/GlidingBombController.h"
#include "battle/cannon/abilities/SpecialAbilityController.h"
#include "battle/cannon/abilities/SpecialAbilityGlidingBomb.h"
#include "battle/cannon/abilities/UISpecialAbilities.h"
#include "battle/cannon/bullets/PhysicsBullet.h"
#include "battle/cannon/hud/UICannon.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/text/Label.h"
#include "engine/physics/Rigidbody.h"
#include "support/Near.h"
#include "support/Range.h"
#include "ui/elements/UIManager.h"

namespace {

using namespace Engine;
using namespace GameCore;
using namespace Testing;

/// A mission with the gliding bomb, whose strip of buttons is on the HUD.
struct Mission : Range {
    explicit Mission(int unlocksAfterKills = 2) {
        Place("{use: managers/ui}");
        Place("{use: cameras/battle}");
        // Doubled braces are fmt's escape for single ones, so a value of 2 ends up as
        // {unlocksAfterKills: 2} inside the YAML.
        run = Place(
            fmt::format("{{use: abilities/gliding-bomb-run, SpecialAbilityGlidingBomb: {{unlocksAfterKills: {}}}}}",
                        unlocksAfterKills));
        controller = run->Get<SpecialAbilityController>();
        ability = run->Get<SpecialAbilityGlidingBomb>();
        strip = UIManager::MainLayer()->GetElement<UISpecialAbilities>();
        UIManager::MainLayer()->SetState(std::vector<Ref<UIElement>>{strip});
        // The strip is on the main layer before the controller gets it; the frames after Init come
        // before the first look at a button.
        controller->Init(strip);
        RunFrames();
    }

    Ref<UISpecialAbilityButtonGlidingBomb> Button() const {
        // Takes the first entry of the map, so the strip must have at least one button: call it
        // only after Init, never on an emptied strip.
        return strip->Buttons().begin()->second.As<UISpecialAbilityButtonGlidingBomb>();
    }
    std::string Caption() const { return PartOf(Button(), "Caption")->Get<Label>()->Text(); }

    /// Kills a unit with a hit of the player's or of someone else's.
    void Kill(const Ref<Unit>& unit, bool byPlayer = true) {
        const auto damage = std::make_shared<DamageData>();
        // The hit is worth all the HP the unit has left, so one is meant to kill whatever unit the
        // caller placed.
        damage->baseDamage = unit->HP();
        damage->IsPlayer = byPlayer;
        unit->TakeDamage(damage);
        RunFrames();
    }

    Ref<SceneObject> run;
    Ref<SpecialAbilityController> controller;
    Ref<SpecialAbilityGlidingBomb> ability;
    Ref<UISpecialAbilities> strip;
};

TEST(GlidingBomb, OnlyThePlayersKillsOfOtherThanInfantryArmIt) {
    Mission mission;
    EXPECT_EQ(mission.Caption(), "Need 2 kills");
    EXPECT_EQ(mission.Button()->Get<Image>()->GetColor(), Color(0.5f, 0.5f, 0.5f, 1));

    struct Case {
        const char* with;
        bool byPlayer;
        int left;
    };
    // The count carries over from case to case, so their order matters: two soldiers and one kill
    // by someone else leave it at 2, then the player's kills bring it to 1 and 0. The last case
    // checks that it stays at 0 and does not drop to -1.
    for (const auto& [with, byPlayer, left] :
         {Case{"UnitDataProvider: {Name: Soldier_Rifle}", true, 2},
          Case{"UnitDataProvider: {Name: Soldier_AT}", true, 2}, Case{"", false, 2},
          Case{"UnitDataProvider: ~", true, 1}, Case{"", true, 0}, Case{"", true, 0}}) {
        SCOPED_TRACE(fmt::format("{} by the player {}", with, byPlayer));
        mission.Kill(mission.Place("range/dummy", {.with = with}), byPlayer);
        EXPECT_EQ(mission.ability->KillsToUnlock(), left);
    }
    EXPECT_TRUE(mission.ability->IsAvailable());
    EXPECT_EQ(mission.Caption(), "READY!");
    EXPECT_EQ(mission.Button()->Get<Image>()->GetColor(), Color(1, 1, 1, 1));
}

TEST(GlidingBomb, APlaneDropsItTheStickSteersItAndItMustBeEarnedAgain) {
    // With no kills required the ability is available from the start, so the run can be tested
    // without any targets.
    Mission mission(0);
    const Ref<GlidingBombController> bombing = mission.run->Get<GlidingBombController>();
    const Ref<Transform> plane = PartOf(mission.run, "Plane")->GetTransform();
    ASSERT_TRUE(mission.ability->IsAvailable());

    const auto hud = UIManager::MainLayer()->GetElement<UICannon>();
    hud->Show();
    mission.Button()->OnPressed();
    // The second press comes with no frame in between and must not disturb the run that the first
    // one started.
    mission.Button()->OnPressed();
    EXPECT_TRUE(mission.controller->IsRunningAbility());
    EXPECT_FALSE(hud->IsActive()) << "the run has the screen to itself";
    EXPECT_TRUE(plane->GetObject()->IsActiveSelf());
    EXPECT_TRUE(PartOf(mission.run, "PlaneCamera")->IsActiveSelf());
    // Taken while the bomb still hangs on the plane; the same reference is followed through the
    // drop, the flight and the end of it.
    const Ref<GlidingBomb> bomb = bombing->Bomb();
    EXPECT_TRUE(bomb->IsAttached);

    // The plane reaches the drop point at 40 m/s: 210 m in 5.25 s.
    EXPECT_TRUE(mission.RunUntil([&] { return !bomb->IsAttached; }, 5.4f));
    // Once let go, the bomb keeps the plane's forward speed along z.
    EXPECT_NEAR(bomb->RigidBody()->Velocity().z, 40, 1);
    EXPECT_EQ(bomb->bulletType(), BulletType::BombingHeavy);
    EXPECT_TRUE(bomb->Camera()->IsActiveSelf());
    EXPECT_FALSE(PartOf(mission.run, "PlaneCamera")->IsActiveSelf());
    EXPECT_TRUE(bomb->Damage()->IsPlayer);

    // Held to the right, the stick pushes it sideways.
    const auto stick = PartOf(mission.run, "GlidingBombOverlay")->Get<UIGlidingBomb>();
    EXPECT_TRUE(stick->GetObject()->IsActiveSelf());
    // The input is written straight to the bomb, so this checks how it steers and not how the
    // overlay reads a finger.
    bomb->Input = Vector2(1, 0);
    mission.RunFrames(3);
    EXPECT_GT(bomb->RigidBody()->Velocity().x, 0);

    EXPECT_TRUE(mission.RunUntil([&] { return !bomb->IsFlying(); }, 10));
    mission.RunFrames();
    EXPECT_FALSE(stick->GetObject()->IsActiveSelf());
    EXPECT_TRUE(PartOf(mission.run, "ExplosionCamera")->IsActiveSelf());
    // The explosion camera is on right after the hit and must be off 3.1 s later; the run ends and
    // the HUD returns by then too.
    mission.Run(3.1f);
    EXPECT_FALSE(PartOf(mission.run, "ExplosionCamera")->IsActiveSelf());
    EXPECT_FALSE(mission.controller->IsRunningAbility());
    EXPECT_TRUE(hud->IsActive());
    EXPECT_TRUE(mission.ability->IsAvailable()) << "none to earn";
}

TEST(GlidingBomb, APressOnALockedAbilityDoesNothing) {
    Mission mission;
    mission.Button()->OnPressed();
    mission.RunFrames();
    EXPECT_FALSE(mission.controller->IsRunningAbility());
    EXPECT_FALSE(PartOf(mission.run, "Plane")->IsActiveSelf());
}

TEST(GlidingBomb, AReplayFillsTheStripAnew) {
    Mission mission;
    // Init has already filled the strip, and a filled strip refuses a second set with an exception
    // instead of replacing its buttons.
    EXPECT_THROW(mission.strip->SetAbilities({mission.ability}), std::logic_error);

    // Destroying the run has to empty the strip, which itself lives on and would otherwise throw
    // when the next run's Init fills it. From here on run, controller and ability in the fixture
    // refer to destroyed objects; only the strip may still be used.
    DestroyNow(mission.run);
    mission.RunFrames();
    EXPECT_TRUE(mission.strip->Buttons().empty());
    const auto again = mission.Place("{use: abilities/gliding-bomb-run}");
    again->Get<SpecialAbilityController>()->Init(mission.strip);
    mission.RunFrames();
    ASSERT_EQ(mission.strip->Buttons().size(), 1u);
    EXPECT_EQ(mission.Caption(), "Need 2 kills");
}

}  // namespace
