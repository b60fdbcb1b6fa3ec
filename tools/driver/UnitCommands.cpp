#include "battle/units/BaseUnit.h"
#include "driver/Driver.h"
#include "engine/scene/Scenes.h"

namespace Driver {
namespace {

using namespace Engine;
using namespace GameCore;

/// A hit of the player's, past all armor; by default a killing one.
void Hurt(const Arguments& args) {
    const auto object = Scenes::FindObject(args.Text(0));
    const auto unit = object ? object->Get<BaseUnit>() : nullptr;
    if (!unit) throw Failure("there is no unit " + args.Text(0));

    const auto damage = std::make_shared<DamageData>();
    damage->baseDamage = static_cast<int>(args.Number(1, unit->HP()));
    damage->IsPlayer = true;
    unit->TakeDamage(damage);
}

DRIVER_COMMAND("hurt", "NAME [DAMAGE]", Hurt);

}  // namespace
}  // namespace Driver
