/*
 * Sets up a gun with a row of detected enemies and checks how its air strike picks and hits them:
 * five different units out of eight, all of three in their order, and no rockets when there are
 * none. The Strike fixture places the units with their target pointers, runs frames and then takes
 * the launcher from the gun, so a test can start at once with GetTargets or DoShot.
 */
#include "battle/cannon/hud/pointers/UITargetPointerHandler.h"
#include "battle/cannon/hud/pointers/UnitPointerInstaller.h"
#include "battle/units/weapons/AirStrikeRocketLauncherController.h"
#include "support/Battery.h"
#include "ui/elements/UIManager.h"

namespace {

using namespace Engine;
using namespace GameCore;
using namespace Testing;

/// The gun and enemies in a row across the field, each with its pointer, so that the air strike may choose them.
struct Strike : Battery {
    explicit Strike(int enemies) {
        for (int i = 0; i < enemies; ++i) {
            // The row runs along x with 30 between neighbours: eight units stand from -105 to 105,
            // three from -105 to -45.
            const auto unit =
                Place("range/dummy", {.hp = 500, .at = {-105 + 30.0f * i, 0, 130}, .with = "UnitPointerInstaller: {}"});
            unit->SetIsDetected(true);
            unit->Get<UnitPointerInstaller>()->SetupTargetPointer(unit);
            units.push_back(unit);
        }
        RunFrames();
        launcher = gun->AirStrikeController();
    }

    int Dead() const {
        return static_cast<int>(std::ranges::count_if(units, [](const auto& unit) { return unit->IsDead(); }));
    }

    std::vector<Ref<Unit>> units;
    Ref<AirStrikeRocketLauncherController> launcher;
};

TEST(AirStrike, OfEightEnemiesItStrikesFiveDifferentOnesOneAfterAnother) {
    Strike strike(8);
    ASSERT_TRUE(strike.launcher);
    EXPECT_EQ(strike.launcher->GetTargetsCount(), 8);
    EXPECT_EQ(strike.launcher->ShotDelay(), 7);
    const std::vector<Ref<Unit>> chosen = strike.launcher->GetTargets();
    ASSERT_EQ(chosen.size(), 5u);
    EXPECT_EQ(std::set(chosen.begin(), chosen.end()).size(), 5u);

    strike.launcher->DoShot();
    EXPECT_EQ(strike.Logged("TARGETS COUNT = 5"), 1);
    // The count must equal 1, so two units dying between two checks would jump past it and the
    // wait would run out. That is what shows the strikes to be staggered.
    EXPECT_TRUE(strike.RunUntil([&] { return strike.Dead() == 1; }, 6));
    EXPECT_TRUE(strike.RunUntil([&] { return strike.Dead() == 5; }, 30));
    // Eight more seconds leave time for a late rocket; a sixth death would show here.
    strike.Run(8);
    EXPECT_EQ(strike.Dead(), 5);
}

TEST(AirStrike, StrikesAFewEnemiesInTheirOrder) {
    Strike few(3);
    const std::vector<Ref<Unit>> chosen = few.launcher->GetTargets();
    EXPECT_EQ(chosen, std::vector<Ref<Unit>>(few.units.begin(), few.units.end()));
    few.launcher->DoShot();
    EXPECT_TRUE(few.RunUntil([&] { return few.Dead() == 3; }, 20));
    for (const auto& unit : few.units) {
        EXPECT_TRUE(unit->LastDamage()->IsPlayer);
        EXPECT_FALSE(unit->LastDamage()->AddValueToProgression);
    }
}

TEST(AirStrike, WithoutTargetsItFiresNothing) {
    Strike none(0);
    EXPECT_EQ(none.launcher->GetTargetsCount(), 0);
    none.launcher->DoShot();
    EXPECT_EQ(none.Logged("TARGETS COUNT = 0"), 1);
    none.Run(1);
    EXPECT_TRUE(Scenes::FindAll<AirStrikeRocket>().empty());
}

}  // namespace
