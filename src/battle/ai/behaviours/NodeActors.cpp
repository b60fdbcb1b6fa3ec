/*
 * Carries mission orders down to a unit's behaviours and holds the order open until the behaviour
 * is done: each order routine awaits the behaviour's run and hands it the caller's stop condition.
 * The path and patrol routines also relay waypoints, subscribing just before the run and
 * unsubscribing just after it, so listeners hear of points only while an order is under way. The
 * behaviour references are filled through the `Describe` functions and then used without a null
 * check. The last part times a transport's door.
 */
#include "battle/ai/behaviours/NodeActors.h"

#include "battle/ai/fight_targets/ListFeatures.h"
#include "battle/units/Unit.h"
#include "engine/content/Fields.h"

using namespace Engine;

namespace Velmora::UnitComponents {

REGISTER_TYPE(DestroyEnemyNodeActor, Engine::Component);

void DestroyEnemyNodeActor::Describe(Fields<DestroyEnemyNodeActor>& fields) {
    fields.Required("destroyEnemyBehaviour", &DestroyEnemyNodeActor::_destroyEnemyBehaviour);
}

// An empty list ends the order at once, because the behaviour stops as soon as no listed enemy is
// alive.
Routine DestroyEnemyNodeActor::DestroyEnemy(std::vector<Ref<GameCore::IFightTarget_Ihw>> enemies,
                                            GameCore::StopCondition stopCondition) {
    co_await _destroyEnemyBehaviour->Run(std::move(enemies), std::move(stopCondition));
}

REGISTER_TYPE(FollowPathNodeActor, Engine::Component);

void FollowPathNodeActor::Describe(Fields<FollowPathNodeActor>& fields) {
    fields.Required("followPathBehaviour", &FollowPathNodeActor::_followPathBehaviour);
}

Routine FollowPathNodeActor::FollowPathUntilFinishOrInterruption(Ref<Path> path,
                                                                 GameCore::StopCondition stopCondition) {
    // Subscribed before the run starts, so that the first waypoint is not missed.
    _followPathBehaviour->PointReachedEvent.Subscribe(this, &FollowPathNodeActor::OnPointReached);
    // `path` may be empty; the behaviour then goes on with the path its tracker already holds. The
    // result, finished or interrupted, is dropped here, so the caller has to tell the two apart by
    // other means.
    co_await _followPathBehaviour->Run(path, stopCondition).Execute();
    // Without this a second order would add a second subscription on top of the first.
    Engine::Unsubscribe(_followPathBehaviour, &Behaviours::FollowPathBehaviour::PointReachedEvent, this,
                        &FollowPathNodeActor::OnPointReached);
}

REGISTER_TYPE(PatrolNodeActor, Engine::Component);

void PatrolNodeActor::Describe(Fields<PatrolNodeActor>& fields) {
    fields.Required("patrolBehaviour", &PatrolNodeActor::_patrolBehaviour);
}

Routine PatrolNodeActor::PatrolUntilFinishOrInterruption(Ref<Path> path, GameCore::StopCondition stopCondition) {
    // Held in a local so that subscribing and unsubscribing address the same tracker, however long
    // the patrol lasts.
    const auto tracker = _patrolBehaviour->PathTracker();
    // Listens to the tracker itself, as the patrol behaviour has no waypoint event of its own. A
    // patrol that restarts its path after a fight reports the early waypoints again within the
    // same order.
    tracker->OnPointReached.Subscribe(this, &PatrolNodeActor::OnPointReached);
    co_await _patrolBehaviour->Run(path, stopCondition).Execute();
    Engine::Unsubscribe(tracker, &PathTracker::OnPointReached, this, &PatrolNodeActor::OnPointReached);
}

REGISTER_TYPE(SearchAndDestroyNodeActor, Engine::Component);

void SearchAndDestroyNodeActor::Describe(Fields<SearchAndDestroyNodeActor>& fields) {
    fields.Required("searchAndDestroyBehaviour", &SearchAndDestroyNodeActor::_searchAndDestroyBehaviour);
}

Routine SearchAndDestroyNodeActor::SearchAndDestroy(GameCore::StopCondition stopCondition) {
    co_await _searchAndDestroyBehaviour->Run(std::move(stopCondition));
}

REGISTER_TYPE(StayAndShootNodeActor, Engine::Component);

void StayAndShootNodeActor::Describe(Fields<StayAndShootNodeActor>& fields) {
    fields.Required("stayAndShootBehaviour", &StayAndShootNodeActor::_stayAndShootBehaviour);
}

Routine StayAndShootNodeActor::StayAndShoot(GameCore::StopCondition stopCondition) {
    co_await _stayAndShootBehaviour->RunUntilStopCondition(std::move(stopCondition)).Execute();
}

REGISTER_TYPE(KamikazeAttackActor, Engine::Component);

void KamikazeAttackActor::Describe(Fields<KamikazeAttackActor>& fields) {
    fields.Required("kamikazeAttackBehaviour", &KamikazeAttackActor::_kamikazeAttackBehaviour);
}

// With an empty `enemy` the behaviour looks for the nearest one itself and chooses again on each
// round.
Routine KamikazeAttackActor::Attack(Ref<Template::FightTargets::IFightTarget> enemy,
                                    GameCore::StopCondition stopCondition) {
    co_await _kamikazeAttackBehaviour->Run(std::move(enemy), std::move(stopCondition));
}

REGISTER_TYPE(FightTargetSelectionNodeActor, Engine::Component);

void FightTargetSelectionNodeActor::Describe(Fields<FightTargetSelectionNodeActor>& fields) {
    fields.Required("blackList", &FightTargetSelectionNodeActor::_blackList)
        .Required("whiteList", &FightTargetSelectionNodeActor::_whiteList);
}

REGISTER_TYPE(DropPassengerNodeActor_Transport, Engine::Component);

void DropPassengerNodeActor_Transport::Describe(Fields<DropPassengerNodeActor_Transport>& fields) {
    fields.Required("unit", &DropPassengerNodeActor_Transport::_unit);
}

// An empty unit reference counts as dead, so the question can be asked without a unit.
bool DropPassengerNodeActor_Transport::IsAlive() const { return _unit && _unit->IsAlive(); }

REGISTER_TYPE(DropPassengerNodeActorPassenger, Engine::Component);

}  // namespace Velmora::UnitComponents

namespace Velmora::Behaviours {

REGISTER_TYPE(PassengerBoardingPoint, Engine::Component);

void PassengerBoardingPoint::Describe(Fields<PassengerBoardingPoint>& fields) {
    fields.Add("entryPosition", &PassengerBoardingPoint::_entryPosition)
        .Add("exitPosition", &PassengerBoardingPoint::_exitPosition)
        .Add("IsOpened", &PassengerBoardingPoint::IsOpened);
}

// Only waits: `IsOpened` is neither read nor changed by the two door routines.
Routine PassengerBoardingPoint::PlayOpen() { co_await Seconds(DoorSec); }

Routine PassengerBoardingPoint::PlayClose() { co_await Seconds(DoorSec); }

}  // namespace Velmora::Behaviours
