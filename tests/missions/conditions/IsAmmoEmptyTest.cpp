/*
 * Checks the condition that ends when the player's last shell is gone. The tests raise the two
 * static events it depends on by hand, ammunition empty and shell destroyed, and vary their order,
 * the shell's owner and the time that follows.
 */
#include <gtest/gtest.h>

#include "battle/cannon/bullets/PhysicsBullet.h"
#include "battle/cannon/gun/CannonFire.h"
#include "battle/units/damage/DamageData.h"
#include "missions/conditions/IsAmmoEmpty.h"
#include "support/World.h"

namespace {

using namespace Engine;
using namespace GameCore;

void ShellGone(bool byPlayer) {
    const auto damage = std::make_shared<DamageData>();
    damage->IsPlayer = byPlayer;
    PhysicsBullet::OnDestroyed->Raise(damage);
}

TEST(IsAmmoEmpty, TheFirstPlayerShellToLandAfterTheLastShotEndsItAfterItsDelay) {
    Testing::World world;
    const auto condition = world.Place("{IsAmmoEmpty: {delay: 1}}")->Get<IsAmmoEmpty>();

    ShellGone(true);
    world.Run(2);
    EXPECT_FALSE(condition->Done()) << "shells left while there were more to fire";

    CannonFire::OnAmmunitionEmpty->Raise();
    ShellGone(false);
    world.Run(2);
    EXPECT_FALSE(condition->Done()) << "an enemy's shell";

    ShellGone(true);
    // 0.9 s falls short of the delay of 1 s, and the next 0.2 s brings it to 1.1 s.
    world.Run(0.9f);
    EXPECT_FALSE(condition->Done());
    world.Run(0.2f);
    EXPECT_TRUE(condition->Done());
}

TEST(IsAmmoEmpty, ARestartDuringTheDelayCancelsIt) {
    Testing::World world;
    const auto condition = world.Place("{IsAmmoEmpty: {delay: 1}}")->Get<IsAmmoEmpty>();
    CannonFire::OnAmmunitionEmpty->Raise();
    ShellGone(true);
    world.Run(0.5f);
    condition->Restart();
    world.Run(2);
    EXPECT_FALSE(condition->Done());

    // The restart also forgets that the ammunition ran out, so a new shell alone starts no delay.
    ShellGone(true);
    world.Run(2);
    EXPECT_FALSE(condition->Done()) << "the restored gun has shells again";
}

}  // namespace
