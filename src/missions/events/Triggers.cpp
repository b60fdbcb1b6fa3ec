/*
 * Turns battle and scene events into sends of mission triggers. A concrete trigger attaches to its
 * source in Subscribe(), checks what arrives where it has a condition, and ends in Send(),
 * directly or, for the repeating kind, through SendUnlessHandled(). Unsubscribe() detaches by
 * owner, so lambdas and member handlers are dropped alike and no handle is kept. The described
 * fields have to be filled before Subscribe(), because a trigger that finds its source missing
 * there does not try again by itself.
 */
#include "missions/events/Triggers.h"

#include "battle/units/Unit.h"
#include "battle/units/movement/pathways/PathwayFollower.h"
#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "missions/KillFilter.h"
#include "missions/conditions/Condition.h"
#include "missions/events/SceneTriggers.h"
#include "missions/events/ZoneCollider.h"

namespace GameCore {

using namespace Engine;

REGISTER_TYPE(RepeatingTrigger, GameTrigger);

void RepeatingTrigger::Describe(Fields<RepeatingTrigger>& fields) {
    fields.Add("handleOnce", &RepeatingTrigger::handleOnce);
}

// With `handleOnce` off every call sends; with it on, a call sends only while AlreadyHappend() is
// still false.
void RepeatingTrigger::SendUnlessHandled(const EventArgsPtr& args) {
    if (!handleOnce || !AlreadyHappend()) Send(args);
}

REGISTER_TYPE(UnitDestroyedTrigger, GameTrigger);

void UnitDestroyedTrigger::Describe(Fields<UnitDestroyedTrigger>& fields) {
    fields.Add("unit", &UnitDestroyedTrigger::unit);
}

void UnitDestroyedTrigger::Subscribe() { BaseUnit::OnUnitDied->Subscribe(this, &UnitDestroyedTrigger::OnUnitDied); }

void UnitDestroyedTrigger::Unsubscribe() { BaseUnit::OnUnitDied->UnsubscribeAll(this); }

// The event is shared by all units, so every death arrives here and the comparison picks out the
// watched one. The test of `unit` comes first so that an unset target cannot equal a null `died`.
void UnitDestroyedTrigger::OnUnitDied(const Ref<BaseUnit>& died) {
    if (unit && died == unit) Send();
}

REGISTER_TYPE(UnitTakeDamageTrigger, RepeatingTrigger);

void UnitTakeDamageTrigger::Describe(Fields<UnitTakeDamageTrigger>& fields) {
    fields.Add("unit", &UnitTakeDamageTrigger::unit).Add("onlyPlayerHit", &UnitTakeDamageTrigger::onlyPlayerHit);
}

void UnitTakeDamageTrigger::Subscribe() {
    if (unit) unit->OnUnitDamaged.Subscribe(this, &UnitTakeDamageTrigger::OnUnitDamaged);
}

void UnitTakeDamageTrigger::Unsubscribe() {
    if (unit) unit->OnUnitDamaged.UnsubscribeAll(this);
}

void UnitTakeDamageTrigger::OnUnitDamaged(const Ref<Unit>&, const DamagePtr& damage) {
    // The damage is looked into only when `onlyPlayerHit` is on; otherwise any hit on the unit
    // counts.
    if (!onlyPlayerHit || damage->IsPlayer) SendUnlessHandled();
}

REGISTER_TYPE(PointReachedTrigger, RepeatingTrigger);

// `component` is left out because it is a cache that Component() fills at run time.
void PointReachedTrigger::Describe(Fields<PointReachedTrigger>& fields) {
    fields.Add("unit", &PointReachedTrigger::unit)
        .Add("unitWithReachable", &PointReachedTrigger::unitWithReachable)
        .Add("targetPoint", &PointReachedTrigger::targetPoint);
}

Ref<IReachable> PointReachedTrigger::Component() {
    if (component) return component;
    if (unit) {
        // A set `unit` decides the lookup: if it has no IReachable among its children,
        // `unitWithReachable` is not tried. Only a successful lookup is kept, so after a failure
        // the next call searches, and logs, again.
        component = unit->GetInChildren<IReachable>();
    } else if (unitWithReachable) {
        component = unitWithReachable->GetInChildren<IReachable>();
    }
    if (!component) Log::Error("IReachable component holder is not set");
    return component;
}

void PointReachedTrigger::Subscribe() {
    if (const auto reachable = Component())
        reachable->OnPointReached.Subscribe(this, &PointReachedTrigger::OnPointReached);
}

void PointReachedTrigger::Unsubscribe() {
    // Uses the cached walker and not Component(), so that detaching a trigger that never found one
    // neither searches nor logs an error.
    if (component) component->OnPointReached.UnsubscribeAll(this);
}

void PointReachedTrigger::OnPointReached(const Ref<Transform>& point) {
    if (targetPoint && point && point == targetPoint) SendUnlessHandled();
}

REGISTER_TYPE(ZoneTrigger, RepeatingTrigger);
REGISTER_TYPE(UnitEnterZoneTrigger, ZoneTrigger);
REGISTER_TYPE(UnitExitZoneTrigger, ZoneTrigger);

void ZoneTrigger::Describe(Fields<ZoneTrigger>& fields) { fields.Add("zone", &ZoneTrigger::zone); }

void ZoneTrigger::Subscribe() {
    if (!zone) return;
    // Both directions arrive on the same event. Direction() is asked at each report, which lets
    // the two subclasses share this code, and the zone's arguments go on unchanged, so receivers
    // can tell which unit moved.
    zone->OnTriggerInteraction.Subscribe(this, [this](const std::shared_ptr<const OnColliderEventArgs>& args) {
        if (args->TriggerType == Direction()) SendUnlessHandled(args);
    });
}

void ZoneTrigger::Unsubscribe() {
    if (zone) zone->OnTriggerInteraction.UnsubscribeAll(this);
}

ColliderInteractionType UnitEnterZoneTrigger::Direction() const { return ColliderInteractionType::OnEnter; }

ColliderInteractionType UnitExitZoneTrigger::Direction() const { return ColliderInteractionType::OnExit; }

REGISTER_TYPE(KillCountTrigger, GameTrigger);

void KillCountTrigger::Describe(Fields<KillCountTrigger>& fields) {
    fields.Add("goalCount", &KillCountTrigger::goalCount)
        .Add("team", &KillCountTrigger::team)
        .Add("onlyByPlayer", &KillCountTrigger::onlyByPlayer);
}

void KillCountTrigger::Subscribe() { BaseUnit::OnUnitDied->Subscribe(this, &KillCountTrigger::OnUnitDied); }

void KillCountTrigger::Unsubscribe() { BaseUnit::OnUnitDied->UnsubscribeAll(this); }

// The filter is evaluated first, so a death it rejects leaves `Count` alone. Equality, not "at
// least", keeps later kills silent: with a goal of 3, counted deaths 1 and 2 only raise `Count`,
// the third sends, and the fourth makes it 4 and does not match. Subscribing does not reset
// `Count`, so a trigger that is detached and attached again goes on from where it was.
void KillCountTrigger::OnUnitDied(const Ref<BaseUnit>& died) {
    if (KillFilter{team, onlyByPlayer}.Counts(died) && ++Count == goalCount) Send();
}

REGISTER_TYPE(TimeElapsedTrigger, GameTrigger);

void TimeElapsedTrigger::Describe(Fields<TimeElapsedTrigger>& fields) {
    fields.Add("timer", &TimeElapsedTrigger::timer);
}

void TimeElapsedTrigger::Subscribe() {
    // Send is the handler itself: nothing is filtered, so each elapse reported while subscribed
    // sends.
    if (timer) timer->OnTimerElapsed.Subscribe(this, &GameTrigger::Send);
}

void TimeElapsedTrigger::Unsubscribe() {
    if (timer) timer->OnTimerElapsed.UnsubscribeAll(this);
}

REGISTER_TYPE(MissionConditionCompleteTrigger, GameTrigger);

void MissionConditionCompleteTrigger::Describe(Fields<MissionConditionCompleteTrigger>& fields) {
    fields.Add("condition", &MissionConditionCompleteTrigger::condition);
}

void MissionConditionCompleteTrigger::Subscribe() {
    if (condition) condition->OnDone.Subscribe(this, [this] { Send(); });
}

void MissionConditionCompleteTrigger::Unsubscribe() {
    if (condition) condition->OnDone.UnsubscribeAll(this);
}

REGISTER_TYPE(CustomSceneEventTrigger, RepeatingTrigger);

void CustomSceneEventTrigger::Describe(Fields<CustomSceneEventTrigger>& fields) {
    fields.Add("trigger", &CustomSceneEventTrigger::trigger);
}

void CustomSceneEventTrigger::Subscribe() {
    if (!trigger) return;
    // Only the sender is dropped; the scene trigger's arguments travel on to whoever handles this
    // one.
    trigger->OnSend.Subscribe(
        this, [this](const Ref<SceneEventTrigger>&, const EventArgsPtr& args) { SendUnlessHandled(args); });
}

void CustomSceneEventTrigger::Unsubscribe() {
    if (trigger) trigger->OnSend.UnsubscribeAll(this);
}

}  // namespace GameCore
