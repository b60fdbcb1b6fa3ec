/*
 * Runs fights as coroutines that loop until an interruption or death is seen and then pass control
 * on through FollowInterruptionOrDeath. One loop alternates between driving at the nearest enemy
 * and a fight made by CreateFight, another waits for a selector target and attacks from where it
 * stands, and the third puts its own listed targets on the selector. Each pass that goes round
 * again yields at least one frame, because a fight can end in the frame in which it began. The
 * initializers hold the component references and settings from which the first state is built.
 */
#include "battle/ai/states/HuntingStates.h"

#include "battle/ai/targeting/BeingTargetedDetector.h"
#include "battle/units/Unit.h"
#include "battle/units/movement/PathfindingMovement.h"
#include "battle/units/parts/UnitKinds.h"
#include "engine/content/Fields.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"

using namespace Engine;
using namespace Template::StateMachine;
using namespace GameCore::UnitStates;
using namespace ::Vuroza::UnitComponents;

namespace GameCore {
namespace {

// Seconds between two looks for the nearest enemy. It also bounds how late the loop notices a new
// selector target or an interruption that came up during the wait.
constexpr float SearchStepSec = 1;

// False both for a missing selector and for one with nothing picked, so callers need no null check
// of their own.
bool HasTarget(const SelectorRef& selector) { return selector && selector->CurrentTarget(); }

}  // namespace

namespace UnitStates {

#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wdeprecated-declarations"

// Both kinds of fight come back under the same task type, so Fight can run either without knowing
// which it is. The detector goes only to the manoeuvring one.
std::shared_ptr<Template::Tools::TaskYieldInstruction<FightResult>> CreateFight(
    const Template::Tools::Runner& runner, const MovementRef& movement, const FightControllerRef& fightController,
    const SelectorRef& targetSelector, const HuntersRef& beingTargetedDetector,
    const std::optional<ManeuveringData>& maneuveringData, const std::optional<AttackSettings>& attackSettings) {
    // Manoeuvring needs both the data and its flag: absent data and data with enableManeuvering
    // false lead alike to the stationary fight. The test also guards the dereference of the
    // optional below.
    if (maneuveringData && maneuveringData->enableManeuvering) {
        return std::make_shared<AttackStationaryOrManeuver>(runner, movement, fightController, targetSelector,
                                                            beingTargetedDetector, *maneuveringData, attackSettings);
    }
    return std::make_shared<AttackStationary>(runner, movement, fightController, targetSelector, attackSettings);
}

#pragma clang diagnostic pop

// Keeps one entry per target, so names and targets match by position: with the second of three
// unreadable it gives "a, , c". An empty list gives an empty string.
std::string NamesOf(const std::vector<FightTargetRef>& targets) {
    std::vector<std::string> names;
    for (const auto& target : targets) {
        const auto* readable = target.Readable();
        names.push_back(readable ? readable->GetTransform()->GetObject()->Name() : "");
    }
    return fmt::format("{}", fmt::join(names, ", "));
}

}  // namespace UnitStates

// Empties _fight before cancelling, so a second call, or one made from within the cancellation
// itself, finds nothing left to cancel.
void FightingUnitStateBase::Cancel() {
    if (const auto fight = std::exchange(_fight, nullptr)) fight->Cancel();
}

// The caller keeps its own pointer to the fight and reads the result from that, since _fight is
// empty again once this routine ends.
Routine FightingUnitStateBase::Fight(std::shared_ptr<Template::Tools::TaskYieldInstruction<FightResult>> fight) {
    // Stored before the task starts, so that Cancel can reach the fight from its first step on.
    _fight = fight;
    Template::Tools::AndRun(fight);
    // The condition holds its own copy of the pointer, so it still works after Cancel has emptied
    // _fight.
    co_await Until([this, fight] { return fight->IsCompleted() || CheckInterruptionOrDeath(); });
    // Not completed here means that the wait ended through interruption or death.
    if (!fight->IsCompleted()) fight->Cancel();
    _fight = nullptr;
}

SearchAndDestroy_UnitState::SearchAndDestroy_UnitState(Template::Tools::Runner runner, MovementRef movementController,
                                                       FightControllerRef fightController, SelectorRef targetSelector,
                                                       HuntersRef beingTargetedDetector, Team team,
                                                       std::optional<ManeuveringData> maneuveringData,
                                                       std::optional<AttackSettings> attackSettings)
    : FightingUnitStateBase(std::move(runner)),
      _movementController(std::move(movementController)),
      _fightController(std::move(fightController)),
      _targetSelector(std::move(targetSelector)),
      _beingTargetedDetector(std::move(beingTargetedDetector)),
      _team(team),
      _maneuveringData(std::move(maneuveringData)),
      _attackSettings(std::move(attackSettings)) {}

// The team is read from the vehicle once, here, and kept for the life of the state.
SearchAndDestroy_UnitState::SearchAndDestroy_UnitState(Template::Tools::Runner runner,
                                                       const IBattleVehicleUnitType& vehicle,
                                                       std::optional<ManeuveringData> maneuveringData,
                                                       std::optional<AttackSettings> attackSettings)
    : SearchAndDestroy_UnitState(std::move(runner), vehicle.MovementController(), vehicle.FightController(),
                                 vehicle.TargetSelector(), vehicle.BeingTargetedDetector(), TeamOf(vehicle),
                                 std::move(maneuveringData), std::move(attackSettings)) {}

// Each pass does one of three things: it leaves on interruption, runs one fight, or refreshes the
// drive target and sleeps. Fighting goes before driving, so the nearest enemy is looked for only
// while the selector has no target or there is no fight controller.
Routine SearchAndDestroy_UnitState::RoutineImpl(StateContext taskContext, StatePtr) {
    Log("Searching for enemies.");
    while (true) {
        if (CheckInterruptionOrDeath()) {
            // This exit takes the destination away before control passes on, so the next state
            // does not start with the hunt's destination still set.
            if (_movementController) _movementController->SetTarget(nullptr);
            FollowInterruptionOrDeath(taskContext);
            co_return;
        }
        if (_fightController && HasTarget(_targetSelector)) {
            // A new task is made for every fight; a finished one is not run again.
            const auto fight = CreateFight(CoroutineRunner, _movementController, _fightController, _targetSelector,
                                           _beingTargetedDetector, _maneuveringData, _attackSettings);
            co_await Fight(fight);
            // Checked before the result is read: on interruption Fight cancels a task that has not
            // completed, and such a task may have no result to report.
            if (CheckInterruptionOrDeath()) {
                FollowInterruptionOrDeath(taskContext);
                co_return;
            }
            Log(fmt::format("Fight finished (destroyed: {}, escaped: {}).", NamesOf(fight->Result().DestroyedTargets()),
                            NamesOf(fight->Result().EscapedTargets())));
            Log("Searching for enemies.");
            // A fight that found nothing to shoot has taken no time; the search goes on in the next frame.
            co_await NextFrame;
            continue;
        }

        const auto enemy = AttackImpl::GetNearestEnemyOnField(_movementController->GetTransform(), _team);
        // No enemy gives a null destination. It goes through the same comparison below, so the
        // unit loses its old destination instead of keeping it.
        const Ref<Transform> destination = enemy ? enemy->GetTransform() : nullptr;
        // Compared with the controller's present target, not with a remembered one, so a target
        // that was changed elsewhere in the meantime is set again. The same nearest enemy over
        // three passes leads to one log line and one SetTarget.
        if (destination != _movementController->Target()) {
            Log(fmt::format("Moving to nearest enemy {}.", enemy ? enemy->GetObject()->Name() : ""));
            _movementController->SetTarget(destination);
        }
        co_await Seconds(SearchStepSec);
    }
}

StayAndShoot_UnitState::StayAndShoot_UnitState(Template::Tools::Runner runner, FightControllerRef fightController,
                                               SelectorRef targetSelector, HuntersRef beingTargetedDetector,
                                               std::optional<AttackSettings> attackSettings)
    : InterruptableUnitStateBase(std::move(runner)),
      _fightController(std::move(fightController)),
      _targetSelector(std::move(targetSelector)),
      _beingTargetedDetector(std::move(beingTargetedDetector)),
      _attackSettings(std::move(attackSettings)) {}

// Waits, attacks and goes back to waiting, without giving any movement order. Both exits break to
// the single hand-over at the end.
Routine StayAndShoot_UnitState::RoutineImpl(StateContext taskContext, StatePtr) {
    while (true) {
        co_await Until([this] { return CheckInterruptionOrDeath() || HasTarget(_targetSelector); });
        // The wait ends for either reason, so interruption is tested first and wins when a target
        // turns up in the same frame.
        if (CheckInterruptionOrDeath()) break;
        const int startedAt = Time::Frame();
        // The attack is given the interruption condition itself, because this loop can test
        // nothing until Execute returns.
        co_await AttackImpl::AttackStationary(_fightController, _targetSelector, InterruptionOrDeath(), CoroutineRunner,
                                              _attackSettings)
            .Execute();
        if (CheckInterruptionOrDeath()) break;
        // If the attack starts and ends in frame 120 with the target still picked, the wait above
        // could be met at once and the loop would spin inside one frame. If it ends in frame 121,
        // time has passed already and no extra frame is needed.
        if (Time::Frame() == startedAt) co_await NextFrame;
    }
    FollowInterruptionOrDeath(taskContext);
}

KillAndWaitResurrection_UnitState::KillAndWaitResurrection_UnitState(Template::Tools::Runner runner,
                                                                     FightControllerRef fightController,
                                                                     SelectorRef targetSelector,
                                                                     std::optional<AttackSettings> attackSettings,
                                                                     std::vector<FightTargetRef> targets)
    : InterruptableUnitStateBase(std::move(runner)),
      _fightController(std::move(fightController)),
      _targetSelector(std::move(targetSelector)),
      _attackSettings(std::move(attackSettings)),
      _targets(std::move(targets)) {}

// Scans from the front on each call, so the list order is the priority: with the first dead and
// the others alive it gives the second, and once the first lives again it gives the first. Null
// entries are passed over, and null comes back when none is alive.
FightTargetRef KillAndWaitResurrection_UnitState::FirstAlive() const {
    for (const auto& target : _targets) {
        if (target && target->IsAlive()) return target;
    }
    return nullptr;
}

// Dead targets stay in the list, so a kill never finishes the work: the loop ends only through
// interruption or death.
Routine KillAndWaitResurrection_UnitState::RoutineImpl(StateContext taskContext, StatePtr) {
    while (true) {
        // The interruption test here belongs to the wait alone. With a target already alive, the
        // attack below receives the condition and the test after it ends the loop.
        if (!FirstAlive()) {
            co_await Until([this] { return CheckInterruptionOrDeath() || FirstAlive(); });
            if (CheckInterruptionOrDeath()) break;
        }
        // Looked up afresh on each pass, so after a kill the next living target in the list is
        // forced. Without a selector nothing is forced.
        if (_targetSelector) _targetSelector->ForceTarget(FirstAlive());
        const int startedAt = Time::Frame();
        co_await AttackImpl::AttackStationary(_fightController, _targetSelector, InterruptionOrDeath(), CoroutineRunner,
                                              _attackSettings)
            .Execute();
        if (CheckInterruptionOrDeath()) break;
        // An attack that ended in its starting frame is followed by one frame's wait, since a
        // target still alive would let the next pass begin at once.
        if (Time::Frame() == startedAt) co_await NextFrame;
    }
    FollowInterruptionOrDeath(taskContext);
}

REGISTER_TYPE(SearchAndDestroy_StateInitializer, IStateInitializer);

// Binds each name to a private member through a member pointer; a new member that is to be
// described needs its own entry here.
void SearchAndDestroy_StateInitializer::Describe(Fields<SearchAndDestroy_StateInitializer>& fields) {
    using Initializer = SearchAndDestroy_StateInitializer;
    fields.Add("unit", &Initializer::_unit)
        .Add("movementController", &Initializer::_movementController)
        .Add("fightController", &Initializer::_fightController)
        .Add("targetSelector", &Initializer::_targetSelector)
        .Add("beingTargetedDetector", &Initializer::_beingTargetedDetector)
        .Add("maneuveringData", &Initializer::_maneuveringData)
        .Add("attackSettings", &Initializer::_attackSettings);
}

// The team is read at this moment, so the unit must have its team by then. Without a unit the
// state gets a default Team.
StatePtr SearchAndDestroy_StateInitializer::CreateInitialState(Ref<Component> runner) {
    return std::make_shared<SearchAndDestroy_UnitState>(runner, _movementController, _fightController, _targetSelector,
                                                        _beingTargetedDetector, _unit ? _unit->GetTeam() : Team(),
                                                        _maneuveringData, _attackSettings);
}

// Looks the references up by type from the parent and overwrites what they held. The manoeuvring
// data and attack settings are left as they are.
void SearchAndDestroy_StateInitializer::GetComponentsInEditor(Ref<Component> parent) {
    _unit = parent->Get<Unit>();
    _movementController = parent->Get<PathfindingMovementBase>();
    _fightController = parent->Get<FightControllerBase>();
    _targetSelector = parent->Get<FightTargetSelectorBase>();
    _beingTargetedDetector = parent->Get<BeingTargetedDetector>();
}

REGISTER_TYPE(StayAndShoot_StateInitializer, IStateInitializer);

void StayAndShoot_StateInitializer::Describe(Fields<StayAndShoot_StateInitializer>& fields) {
    using Initializer = StayAndShoot_StateInitializer;
    fields.Add("unit", &Initializer::_unit)
        .Add("fightController", &Initializer::_fightController)
        .Add("targetSelector", &Initializer::_targetSelector)
        .Add("beingTargetedDetector", &Initializer::_beingTargetedDetector)
        .Add("attackSettings", &Initializer::_attackSettings);
}

StatePtr StayAndShoot_StateInitializer::CreateInitialState(Ref<Component> runner) {
    return std::make_shared<StayAndShoot_UnitState>(runner, _fightController, _targetSelector, _beingTargetedDetector,
                                                    _attackSettings);
}

// The attack settings are not looked up and keep their value.
void StayAndShoot_StateInitializer::GetComponentsInEditor(Ref<Component> parent) {
    _unit = parent->Get<Unit>();
    _fightController = parent->Get<FightControllerBase>();
    _targetSelector = parent->Get<FightTargetSelectorBase>();
    _beingTargetedDetector = parent->Get<BeingTargetedDetector>();
}

REGISTER_TYPE(KillAndWaitRessurection_StateInitializer, IStateInitializer);

void KillAndWaitRessurection_StateInitializer::Describe(Fields<KillAndWaitRessurection_StateInitializer>& fields) {
    using Initializer = KillAndWaitRessurection_StateInitializer;
    // The target list is described here but not filled by GetComponentsInEditor, so it has to be
    // set separately before a state can be created.
    fields.Add("fightController", &Initializer::_fightController)
        .Add("targetSelector", &Initializer::_targetSelector)
        .Add("attackSettings", &Initializer::_attackSettings)
        .Add("targets", &Initializer::targets);
}

// Turns the listed objects into fight targets in the same order, which FirstAlive later treats as
// priority.
StatePtr KillAndWaitRessurection_StateInitializer::CreateInitialState(Ref<Component> runner) {
    std::vector<FightTargetRef> fightTargets;
    for (const auto& object : targets) {
        // Inactive children are searched too, so a target that is switched off at creation still
        // gets in. A null object, or one with no target in it, is skipped: three objects, one null
        // and one without a target, give a list of one.
        if (const auto target = object ? object->GetInChildren<IFightTarget_Ihw>(Inactive::Include) : nullptr) {
            fightTargets.push_back(target);
        }
    }
    // With an empty list FirstAlive would give null on every call and the state would wait until
    // interrupted, so creation fails instead.
    if (fightTargets.empty()) throw std::logic_error("Resurrection targets not set");
    return std::make_shared<KillAndWaitResurrection_UnitState>(runner, _fightController, _targetSelector,
                                                               _attackSettings, std::move(fightTargets));
}

void KillAndWaitRessurection_StateInitializer::GetComponentsInEditor(Ref<Component> parent) {
    _fightController = parent->Get<FightControllerBase>();
    _targetSelector = parent->Get<FightTargetSelectorBase>();
}

}  // namespace GameCore
