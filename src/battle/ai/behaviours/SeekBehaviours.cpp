/*
 * Sends a unit after enemies it cannot engage yet and hands over to a fight once the selector has
 * a target. Two of the behaviours share one loop: fight if there is a current target, otherwise
 * head for the nearest enemy and look again a second later. One draws its enemies from a given
 * list and ends when none is alive; the other searches the field until it is stopped. The kamikaze
 * never fights, but closes in and then steers straight at its enemy. Each run also ends when its
 * owner dies.
 */
#include "battle/ai/behaviours/SeekBehaviours.h"

#include "battle/ai/fight_targets/ListFeatures.h"
#include "battle/ai/tasks/FightTasks.h"
#include "battle/units/Unit.h"
#include "battle/units/movement/PathfindingMovement.h"
#include "battle/units/movement/driving/VehicleDriving.h"
#include "engine/content/Fields.h"
#include "toolkit/extensions/Extensions.h"

using namespace Engine;
using Template::FightTargets::IFightTarget;
using Template::Tools::Extensions::Happened;

namespace Velmora::Behaviours {
namespace {

constexpr float ChoosePeriod = 1;     ///< s between choices of the nearest enemy
constexpr float RammingDistance = 8;  ///< m, within which a kamikaze steers straight at its enemy

std::string FightFinished(const IFightResult& result) {
    return "Fight finished (destroyed: " + TargetNames(result.DestroyedTargets()) +
           ", escaped: " + TargetNames(result.EscapedTargets()) + ").";
}

/// Sends the movement after the transform unless it is there already; says so in the log.
void HeadFor(::Vuroza::UnitComponents::PathfindingMovementBase& movement, const Ref<IFightTarget>& enemy,
             const std::function<void(const std::string&)>& log) {
    // No enemy means an empty transform, which takes away the movement's target.
    const Ref<Transform> to = enemy ? enemy->GetTransform() : nullptr;
    // Callers come here on each round, so this keeps the same order and log line from being
    // repeated.
    if (movement.Target() == to) return;
    log("Moving to nearest enemy " + TargetName(enemy) + ".");
    movement.SetTarget(to);
}

Ref<IFightTarget> NearestEnemyOnField(const Ref<Transform>& from, const Ref<GameCore::IFightTarget_Ihw>& owner) {
    // Without an owner there is no team to search for, so the result is empty and the unit gets no
    // target.
    if (!owner) return nullptr;
    return GameCore::UnitStates::AttackImpl::GetNearestEnemyOnField(from, owner->GetTeam());
}

}  // namespace

REGISTER_TYPE(DestroyEnemyBehaviour, MissionBehaviourBase);

void DestroyEnemyBehaviour::Describe(Fields<DestroyEnemyBehaviour>& fields) {
    using Behaviour = DestroyEnemyBehaviour;
    fields.Add("movementController", &Behaviour::_movementController)
        .Add("targetSelector", &Behaviour::_targetSelector)
        .Add("targetSelectorWhiteList", &Behaviour::_targetSelectorWhiteList)
        .Add("fightBehaviour", &Behaviour::_fightBehaviour);
}

Routine DestroyEnemyBehaviour::Run(std::vector<Ref<GameCore::IFightTarget_Ihw>> enemies, StopCondition stopCondition) {
    const RunMark running(*this);
    TargetList listed(enemies.begin(), enemies.end());
    // Holds its own copy of the list, as it is also handed to the fight. For an empty list
    // `none_of` is true, so the run ends on its first check.
    const auto finished = [this, enemies, stopCondition] {
        return !IsOwnerAlive() || Happened(stopCondition) ||
               std::ranges::none_of(enemies, [](const auto& enemy) { return enemy && enemy->IsAlive(); });
    };
    const auto log = [this](const std::string& line) { Log(line); };
    Log("Running DestroyEnemies " + TargetNames(listed) + ":");
    // Set before the first look at the selector. Both exits below clear it, and a new exit has to
    // do the same, or the list would outlive the order.
    _targetSelectorWhiteList->SetWhiteList(listed);
    Log("Selecting nearest enemy...");
    while (true) {
        if (_targetSelector->CurrentTarget() || finished()) {
            // The end is tested first, so a target still held by the selector does not start a
            // fight after the order is over.
            if (finished()) {
                _movementController->SetTarget(nullptr);
                _targetSelectorWhiteList->ClearWhiteList();
                co_return;
            }
            // Kept in a variable because its result is read after the run. With `finished` as its
            // condition, the fight also breaks off once the last listed enemy is dead.
            const auto fight = _fightBehaviour->Run(finished);
            co_await fight.Execute();
            Log(FightFinished(*fight.Result()));
            if (finished()) {
                _targetSelectorWhiteList->ClearWhiteList();
                co_return;
            }
            Log("Selecting nearest enemy...");
            continue;
        }
        Ref<IFightTarget> nearest;
        float nearestDistance = 0;
        const Vector3 from = _movementController->GetTransform()->Position();
        for (const auto& enemy : enemies) {
            // The order matters: an enemy's transform is touched only after the enemy is known to
            // be present, alive and not destroyed. Inactive ones are passed over but still count
            // as alive, so the order stays open for them.
            if (!enemy || !enemy->IsAlive() || enemy->IsSceneObjectDestroyed() ||
                !enemy->GetTransform()->GetObject()->IsActiveInHierarchy()) {
                continue;
            }
            const float distance = Distance(from, enemy->GetTransform()->Position());
            // `nearest` being empty lets the first candidate in whatever its distance. The strict
            // comparison keeps the earlier of two equals: for 12, 7 and 7 m the second enemy is
            // chosen.
            if (!nearest || distance < nearestDistance) {
                nearest = enemy;
                nearestDistance = distance;
            }
        }
        // If every listed enemy was passed over, `nearest` is empty and the unit is left without a
        // target until the next round.
        HeadFor(*_movementController, nearest, log);
        // The selector is also looked at only once per round, so a fight can start up to 1 s after
        // a target appears.
        co_await Seconds(ChoosePeriod);
    }
}

REGISTER_TYPE(SearchAndDestroyBehaviour, MissionBehaviourBase);

void SearchAndDestroyBehaviour::Describe(Fields<SearchAndDestroyBehaviour>& fields) {
    using Behaviour = SearchAndDestroyBehaviour;
    fields.Add("movementController", &Behaviour::_movementController)
        .Add("fightController", &Behaviour::_fightController)
        .Add("targetSelector", &Behaviour::_targetSelector)
        .Add("fightBehaviour", &Behaviour::_fightBehaviour);
}

Routine SearchAndDestroyBehaviour::Run(StopCondition stopCondition) {
    const RunMark running(*this);
    const auto finished = [this, stopCondition] { return !IsOwnerAlive() || Happened(stopCondition); };
    const auto log = [this](const std::string& line) { Log(line); };
    Log("Searching for enemies.");
    while (true) {
        if (_targetSelector->CurrentTarget() || finished()) {
            // The unit stops before it fights, and also when the order ends, so no exit leaves it
            // chasing an old target.
            _movementController->SetTarget(nullptr);
            if (finished()) co_return;
            const auto fight = _fightBehaviour->Run(finished);
            co_await fight.Execute();
            if (finished()) co_return;
            Log(FightFinished(*fight.Result()));
            Log("Searching for enemies.");
            continue;
        }
        // Searches the whole field afresh each round, so the unit may switch to another enemy that
        // has come nearer.
        HeadFor(*_movementController, NearestEnemyOnField(_movementController->GetTransform(), Owner()), log);
        co_await Seconds(ChoosePeriod);
    }
}

REGISTER_TYPE(KamikazeAttackBehaviour, MissionBehaviourBase);

void KamikazeAttackBehaviour::Describe(Fields<KamikazeAttackBehaviour>& fields) {
    fields.Add("pathfindingMovement", &KamikazeAttackBehaviour::_pathfindingMovement)
        .Add("driving", &KamikazeAttackBehaviour::_driving);
}

Routine KamikazeAttackBehaviour::Run(Ref<IFightTarget> target, StopCondition stopCondition) {
    const RunMark running(*this);
    const auto log = [this](const std::string& line) { Log(line); };
    // Decided once: a given target is kept for the entire run, while without one the nearest enemy
    // is looked up on each round.
    const bool given = static_cast<bool>(target);
    Log("Searching for enemies.");
    // The target's destruction does not end the run; only the stop condition or the owner's death
    // does.
    while (!Happened(stopCondition) && IsOwnerAlive()) {
        const Ref<IFightTarget> enemy =
            given ? target : NearestEnemyOnField(_pathfindingMovement->GetTransform(), Owner());
        HeadFor(*_pathfindingMovement, enemy, log);
        // The limit itself is outside: at 7.9 m the unit steers directly, at 8 m it still relies
        // on pathfinding.
        const bool close = enemy && !enemy->IsSceneObjectDestroyed() &&
                           Distance(_pathfindingMovement->GetTransform()->Position(),
                                    enemy->GetTransform()->Position()) < RammingDistance;
        if (close) {
            // Passes a position, not a transform, so it must be renewed each frame to follow a
            // moving enemy; hence the short wait here and the long one farther away.
            _driving->SetTargetPosition(enemy->GetTransform()->Position());
            co_await NextFrame;
        } else {
            co_await Seconds(ChoosePeriod);
        }
    }
}

}  // namespace Velmora::Behaviours
