/*
 * Builds a range with one artillery gun and drives it through its own components. The constructor
 * places the managers and camera, fills the pools, creates the gun and then overrides its stats.
 * Tests aim, fire and wait for the shell to land, each step running frames until its effect has
 * shown.
 */
#include "support/Battery.h"

#include <gtest/gtest.h>

#include "battle/cannon/bullets/PhysicsBullet.h"
#include "battle/cannon/cameras/CannonKillCamera.h"
#include "battle/cannon/effects/Effects.h"
#include "battle/cannon/gun/CannonFactory.h"
#include "engine/camera/VirtualCamera.h"

namespace Testing {

using namespace Engine;
using namespace GameCore;

Battery::Battery() {
    Place("{use: managers/ui}");
    Place("{use: cameras/battle}");
    Effects::FillPool();
    PhysicsBullet::FillBulletPools();

    const auto creation = Factory::CreateCannon(CannonType::Artillery, 1, {}, {{CrewAbilityType::InstantReload, 0}},
                                                {0, 11, 0}, Identity);
    // Creation runs as a coroutine, and its result is read straight after the start.
    Start(creation.Execute());
    gun = creation.Result().As<CannonController>();
    fire = gun->FireBehaviour();
    rotation = gun->RotationBehaviour();
    gun->GetInChildren<CannonKillCamera>()->SetAutoShowKillCams(false);

    CannonConfig& stats = *gun->Data();
    stats.projectileData.baseShotDistance = 300;
    stats.projectileData.aimingAngle = 10;
    stats.damageData.baseDamage = 100;
    stats.damageData.critChance = 0;
    stats.reloadData.baseReloadTime = 1;
    stats.ammunitionReloadData.baseReloadTime = 2;
    RunFrames();
}

void Battery::LimitAmmunition(int boxes, int shellsPerBox) {
    // With (3, 5) the gun itself keeps one box of one shell and the placed condition adds 2 and 4.
    // The set-up comes last, once both are there.
    fire->Ammunition().ammoBoxCount = 1;
    fire->Ammunition().ammoBoxData.ammoCount = 1;
    Place(fmt::format("{{IsAmmoEmpty: {{ammoBoxCount: {}, ammoCount: {}}}}}", boxes - 1, shellsPerBox - 1));
    gun->SetupCannonAmmunition();
}

void Battery::AimAt(Vector3 point) {
    rotation->RotateTo(rotation->AnglesTo(point), true);
    RunFrames();
}

Ref<PhysicsBullet> Battery::Fire() {
    Ref<PhysicsBullet> shell;
    const auto launch =
        fire->BulletLaunchedEvent.SubscribeStatic([&](const Ref<PhysicsBullet>& launched) { shell = launched; });
    EXPECT_TRUE(RunUntil([&] {
        // Fire is pressed again at each check until a shell is launched, then no more.
        if (!shell) gun->Fire();
        return static_cast<bool>(shell);
    }));
    // The handler refers to the local shell, so it must go before this returns. After a timeout
    // the shell is null.
    fire->BulletLaunchedEvent.Unsubscribe(launch);
    return shell;
}

Vector3 Battery::Land(const Ref<PhysicsBullet>& shell) {
    EXPECT_TRUE(RunUntil([&] { return !shell->IsFlying(); }));
    return shell->GetTransform()->Position();
}

std::string Battery::View() { return VirtualCamera::Foremost()->GetObject()->Name(); }

}  // namespace Testing
