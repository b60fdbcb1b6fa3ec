/*
 * Script commands that place a gun, turn and fire it, and set off raids and effects. Nothing is
 * remembered between commands: each looks up what it needs in the scene and ends in a Failure when
 * that is absent, so a gun has to stand before the commands that use one. Placing and aiming run
 * one frame themselves; the others leave the frames to the script.
 */
#include "battle/cannon/bombing/BombardmentSpawner.h"
#include "battle/cannon/bullets/PhysicsBullet.h"
#include "battle/cannon/effects/Effects.h"
#include "battle/cannon/gun/CannonController.h"
#include "battle/cannon/gun/CannonFactory.h"
#include "battle/cannon/gun/CannonRotation.h"
#include "battle/units/weapons/AirStrikeRocketLauncherController.h"
#include "driver/Driver.h"
#include "engine/scene/Scenes.h"
#include "game/GameTagsAndLayers.h"

// For looking at guns and effects in a scene that has no mission and no HUD.

namespace Driver {
namespace {

using namespace Engine;
using namespace GameCore;

Ref<CannonController> TheGun() {
    const auto gun = Scenes::Find<CannonController>();
    if (!gun) throw Failure("there is no gun");
    return gun;
}

// Reads three words in a row from `first` on; Number throws the Failure if one is absent or
// malformed.
Vector3 PointAt(const Arguments& args, int first) {
    return Vector3(args.Number(first), args.Number(first + 1), args.Number(first + 2));
}

void PlaceGun(const Arguments& args) {
    // Looked up before the old gun is destroyed, so a scene without a place keeps its gun. The
    // first place found is used.
    const auto places = Scenes::FindWithTag(GameTagsAndLayers::CANNON_POSITION);
    if (places.empty()) throw Failure("nothing is tagged CannonPosition");
    DestroyNow(Scenes::Find<CannonBase>() ? Scenes::Find<CannonBase>()->GetObject() : nullptr);

    Effects::FillPool();
    PhysicsBullet::FillBulletPools();
    const Ref<Transform> place = places.front()->GetTransform();
    const int id = args.WholeNumber(0);
    // The creation is a task, run as a routine of the place itself. The single frame below sets it
    // going; if it needs more, it continues in the frames that the script runs next.
    place->StartRoutine(
        Factory::CreateCannon(CannonType::Artillery, id, {}, {}, place->Position(), place->Rotation()).Execute());
    RunFrames();
}

void AimGun(const Arguments& args) {
    Vector3 point;
    // Quotes decide between the two forms: gun-aim 0 1 50 is a point, while gun-aim "7" looks for
    // an object named 7.
    if (args.IsNumber(0)) {
        point = PointAt(args, 0);
    } else if (const auto target = Scenes::FindObject(args.Text(0))) {
        // Read once, so the gun does not follow an object that moves on afterwards.
        point = target->GetTransform()->Position();
    } else {
        throw Failure("there is no " + args.Text(0));
    }
    const Ref<CannonRotation> rotation = TheGun()->RotationBehaviour();
    rotation->RotateTo(rotation->AnglesTo(point), true);
    RunFrames();
}

void Fire(const Arguments& args) {
    if (args.Count() == 0) return TheGun()->Fire();
    // OnOff refuses other words before the gun is looked up. After "on", the script runs the
    // frames for which the trigger is held, then gives "off".
    args.OnOff(0) ? TheGun()->FireHold() : TheGun()->FireRelease();
}

}  // namespace

DRIVER_COMMAND("gun", "ID", PlaceGun);
DRIVER_COMMAND("gun-aim", "NAME | X Y Z", AimGun);
DRIVER_COMMAND("gun-fire", "[on|off]", Fire);
DRIVER_COMMAND("gun-zoom", "", [](const Arguments&) { TheGun()->ToggleView(); });
DRIVER_COMMAND("air-strike", "", [](const Arguments&) {
    const auto strike = TheGun()->AirStrikeController();
    if (!strike) throw Failure("the gun has no air strike");
    strike->DoShot();
});
DRIVER_COMMAND("bombers", "", [](const Arguments&) {
    const auto raids = Scenes::FindAll<BombardmentSpawner>();
    if (raids.empty()) throw Failure("there is no BombardmentSpawner");
    // Every spawner in the scene starts its raid, not just the nearest.
    for (const auto& raid : raids) raid->Spawn();
});
// The key is word 0, so the point takes words 1 to 3.
DRIVER_COMMAND("effect", "KEY X Y Z",
               [](const Arguments& args) { Effects::ShowEffect(args.Text(0), PointAt(args, 1)); });

}  // namespace Driver
