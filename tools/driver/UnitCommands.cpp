#include <fmt/format.h>

#include "battle/ai/behaviours/MissionBehaviours.h"
#include "battle/ai/behaviours/squads/MissionSquad.h"
#include "battle/ai/fight_targets/FightTargetSelector.h"
#include "battle/ai/states/UnitStateMachine.h"
#include "battle/ai/targeting/TargetingContracts.h"
#include "battle/cannon/gun/CannonController.h"
#include "battle/cannon/gun/CannonFire.h"
#include "battle/units/Unit.h"
#include "battle/units/damage/DamageZone.h"
#include "battle/units/parts/UnitKinds.h"
#include "battle/units/transports/Dropship.h"
#include "driver/Driver.h"
#include "engine/scene/Scenes.h"

namespace Driver {
namespace {

using namespace Engine;
using namespace GameCore;

/// A hit of the player's, past all armor; by default a killing one. A part names the zone that takes it. The gun's
/// own unit as the dealer makes it count as the gun's shell, as a duel's scores and kill feed read it.
void Deal(const Arguments& args, const Ref<BaseUnit>& dealer) {
    const auto object = Scenes::FindObject(args.Text(0));
    const auto unit = object ? object->Get<BaseUnit>() : nullptr;
    if (!unit) throw Failure("there is no unit " + args.Text(0));

    const auto damage = std::make_shared<DamageData>();
    damage->baseDamage = args.WholeNumber(1, unit->HP());
    damage->IsPlayer = true;
    damage->DamageDealer = dealer;
    if (args.Count() > 2) {
        const auto part = unit->GetTransform()->Find(args.Text(2));
        const auto zone = part ? part->Get<DamageZone>() : nullptr;
        if (!zone) throw Failure("there is no zone " + args.Text(2) + " on " + args.Text(0));
        zone->Effect(damage);
    }
    unit->TakeDamage(damage);
}

void Hurt(const Arguments& args) { Deal(args, nullptr); }

/// `hurt-by-gun NAME [DAMAGE [PART]]`: the same hit, dealt by whom the player's gun's shells name as their dealer.
void HurtByGun(const Arguments& args) {
    const auto gun = Scenes::Find<CannonController>();
    const auto fire = gun ? gun->FireBehaviour() : nullptr;
    if (!fire) throw Failure("the player has no gun");
    Deal(args, fire->Damage().DamageDealer);
}

/// The behaviours that a mission graph's orders run on a scripted unit, outermost first:
/// "PatrolBehaviour+StayAndShootBehaviour".
std::string RunningOrders(const Ref<SceneMember>& unit) {
    std::string running;
    for (const auto& behaviour : unit->GetAll<Velmora::Behaviours::MissionBehaviourBase>()) {
        if (behaviour->IsRunning()) running += (running.empty() ? "" : "+") + behaviour->TypeName();
    }
    return running;
}

std::string TargetName(const Ref<Template::FightTargets::IFightTarget>& target) {
    return target && !target->IsSceneObjectDestroyed() ? Template::FightTargets::NameOf(target) : "nothing";
}

/// A mission squad: "unit Squad at (1.0, 0.0, 20.5), 5/6 standing, DestroyEnemyBehaviour, aiming at Lorry".
void DescribeSquad(const std::string& name, const Ref<Velmora::Squads::Squad>& squad) {
    const Vector3 at = squad->GetTransform()->Position();
    const std::string orders = RunningOrders(squad);
    const auto library = squad->GetInChildren<Template::FightTargets::FightTargetSelector>();
    fmt::print("unit {} at ({:.1f}, {:.1f}, {:.1f}), {}/{} standing, {}, aiming at {}\n", name, at.x, at.y, at.z,
               squad->AliveMembers().size(), squad->Members().size(), orders.empty() ? "no order" : orders,
               TargetName(library ? library->CurrentTarget() : nullptr));
}

/// Where a unit is and what it is doing: "unit Tank at (1.0, 0.0, 20.5), 80/100 hp, Patrol_UnitState, aiming at Lorry".
/// A scripted unit names the behaviours its orders run, or "no order", and the target of its feature selector. The
/// gun's own unit shows its hit points alone.
void Describe(const Arguments& args) {
    const auto object = Scenes::FindObject(args.Text(0));
    if (const auto squad = object ? object->Get<Velmora::Squads::Squad>() : nullptr) {
        DescribeSquad(args.Text(0), squad);
        return;
    }
    const auto unit = object ? object->Get<BaseUnit>() : nullptr;
    if (!unit) throw Failure("there is no unit " + args.Text(0));

    const Vector3 at = unit->GetTransform()->Position();
    std::shared_ptr<Template::StateMachine::StateMachine> machine;
    if (const auto vehicle = unit->Get<UnitStateMachine>()) machine = vehicle->StateMachine();
    if (const auto emplacement = unit->Get<StationaryEmplacementUnitType>()) machine = emplacement->StateMachine();
    // Soldiers and troopers run their own machines.
    if (const auto soldier = unit->Get<IHaveStateMachine>(); soldier && !machine) machine = soldier->StateMachine();
    if (const auto trooper = unit->Get<Vuroza::Dropships::Trooper>()) machine = trooper->StateMachine();
    const auto state = machine ? machine->CurrentState() : nullptr;
    const auto fighter = unit.As<Unit>();
    const auto selector = fighter ? fighter->GetFightTargetSelector() : nullptr;
    Ref<Template::FightTargets::IFightTarget> target = selector ? selector->CurrentTarget() : nullptr;
    std::string doing = state ? state->TypeName() : "no state";
    const std::string orders = RunningOrders(unit);
    if (const auto library = unit->GetInChildren<Template::FightTargets::FightTargetSelector>()) {
        doing = orders.empty() ? "no order" : orders;
        target = library->CurrentTarget();
    } else if (!orders.empty()) {
        doing = orders;
    }
    fmt::print("unit {} at ({:.1f}, {:.1f}, {:.1f}), {}/{} hp, {}, aiming at {}\n", args.Text(0), at.x, at.y, at.z,
               unit->HP(), unit->MaxHP(), doing, TargetName(target));
}

/// Where any object stands and which way it looks: "where Drone at (1.0, 3.2, 20.5), yaw 15.0, pitch -10.0".
void Where(const Arguments& args) {
    const auto object = Scenes::FindObject(args.Text(0));
    if (!object) throw Failure("there is no object " + args.Text(0));
    const Ref<Transform> transform = object->GetTransform();
    const Vector3 at = transform->Position();
    const Vector3 forward = transform->Forward();
    const float yaw = glm::degrees(std::atan2(forward.x, forward.z));
    const float pitch = glm::degrees(std::asin(std::clamp(forward.y, -1.0f, 1.0f)));
    fmt::print("where {} at ({:.1f}, {:.1f}, {:.1f}), yaw {:.1f}, pitch {:.1f}\n", args.Text(0), at.x, at.y, at.z, yaw,
               pitch);
}

DRIVER_COMMAND("hurt", "NAME [DAMAGE [PART]]", Hurt);
DRIVER_COMMAND("hurt-by-gun", "NAME [DAMAGE [PART]]", HurtByGun);
DRIVER_COMMAND("unit", "NAME", Describe);
DRIVER_COMMAND("where", "NAME", Where);

}  // namespace
}  // namespace Driver
