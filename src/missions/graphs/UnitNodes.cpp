/*
 * Runs a mission graph's unit orders as coroutines on engine flows. Definition declares a node's
 * ports and ties its trigger to a handler, and the port names there must match the strings the
 * handler uses. Long orders are awaited and keep their flow waiting; the short handlers answer at
 * once with the name of the next output, or with an empty string to end the flow. A unit can be
 * gone when its order returns, so a Ref is tested again before any use after a wait.
 */
#include "missions/graphs/UnitNodes.h"

#include "battle/ai/behaviours/NodeActors.h"
#include "battle/ai/fight_targets/ListFeatures.h"
#include "battle/ai/targeting/GeneralTargeting.h"
#include "battle/ai/targeting/TargetingContracts.h"
#include "battle/cannon/bombing/BombingBallistic.h"
#include "engine/core/Log.h"
#include "engine/flow/Flow.h"

using namespace Engine;
using Template::FightTargets::IFightTarget;
using Velmora::Behaviours::PassengerBoardingPoint;
using Velmora::UnitComponents::Path;
using Vuroza::UnitComponents::FightTargetSelectorBase;
using Vuroza::UnitComponents::IFightTarget_Ihw;

namespace GameCore {

REGISTER_TYPE(DestroyEnemyNode, FlowNode);
REGISTER_TYPE(FollowPathNode, FlowNode);
REGISTER_TYPE(PatrolNode, FlowNode);
REGISTER_TYPE(SearchAndDestroyNode, FlowNode);
REGISTER_TYPE(StayAndShootNode, FlowNode);
REGISTER_TYPE(KamikazeAttackNode, FlowNode);
REGISTER_TYPE(FightTargetSelectionNode, FlowNode);
REGISTER_TYPE(ForceTargetNode, FlowNode);
REGISTER_TYPE(CheckReachedPointNode, FlowNode);
REGISTER_TYPE(DropPassengerNode, FlowNode);
REGISTER_TYPE(BombingNode, FlowNode);

namespace {

/// None logs that the node's flow ends.
template <class T>
Ref<T> Require(Flow& flow, const FlowNode& node, std::string_view input) {
    Ref<T> value = flow.GetValue<Ref<T>>(node, input);
    // typeid of a polymorphic reference gives the run-time type, so a call from the shared
    // PathOrderNode::Enter still names FollowPathNode or PatrolNode. Nothing is thrown: the caller
    // has to test the result and leave.
    if (!value) Log::Error("{} has no '{}': its flow ends", PlainTypeName(typeid(node)), input);
    return value;
}

}  // namespace

void DestroyEnemyNode::Definition() {
    ValueInput("Unit", Ref<IDestroyEnemyNodeActor>());
    ValueInput("Enemies", std::vector<Ref<SceneObject>>());
    ControlInputRoutine("inputTrigger", [this](std::shared_ptr<Flow> flow) { return Enter(std::move(flow)); });
    ControlOutput("Enemies Destroyed");
}

Routine DestroyEnemyNode::Enter(std::shared_ptr<Flow> flow) {
    const auto actor = Require<IDestroyEnemyNodeActor>(*flow, *this, "Unit");
    if (!actor) co_return;
    std::vector<Ref<IFightTarget_Ihw>> enemies;
    // The list is untyped, so each entry is converted on its own; order and duplicates are kept.
    for (const FlowValue& enemy : flow->GetValue<FlowList>(*this, "Enemies")) {
        enemies.push_back(enemy.As<Ref<IFightTarget_Ihw>>());
    }
    co_await actor->DestroyEnemy(std::move(enemies), {});
    // The Ref can have turned empty during the wait, so it is tested before IsAlive is called. A
    // dead unit ends the flow without running the output.
    if (actor && actor->IsAlive()) co_await flow->Continue(*this, "Enemies Destroyed");
}

// The member definitions stay in this file, so a PathOrderNode for a further actor kind has to be
// instantiated here, or its users will not link.
template <class Actor>
void PathOrderNode<Actor>::Definition() {
    ValueInput("Unit", Ref<Actor>());
    ValueInput("Path", Ref<Path>());
    ControlInputRoutine("inputTrigger", [this](std::shared_ptr<Flow> flow) { return Enter(std::move(flow)); });
    ControlOutput("Path Finished");
    ControlOutput("Point Reached");
    ValueOutput("Reached Point");
}

// One flow serves both outputs: the waypoint handler is a plain callback that runs "Point Reached"
// while this coroutine still awaits Order. The virtual Order alone tells following from
// patrolling.
template <class Actor>
Routine PathOrderNode<Actor>::Enter(std::shared_ptr<Flow> flow) {
    const auto actor = Require<Actor>(*flow, *this, "Unit");
    if (!actor) co_return;
    const Ref<Path> path = flow->GetValue<Ref<Path>>(*this, "Path");
    // Subscribed before the order starts, so that even a waypoint reported straight away is heard.
    // The captured shared_ptr keeps the flow alive for as long as the handler exists.
    const Subscription reached = actor->PointReachedEvent().Subscribe(this, [this, flow](const Ref<Transform>& point) {
        // Set first, because the branch run on the next line reads this output.
        flow->SetValue(*this, "Reached Point", point);
        flow->Run(*this, "Point Reached");
    });
    co_await Order(*actor, path);
    if (!actor) co_return;
    // Taken off even for a unit that is dead but still exists; otherwise a later order to the same
    // unit would run this flow's "Point Reached" again.
    actor->PointReachedEvent().Unsubscribe(reached);
    if (actor->IsAlive()) co_await flow->Continue(*this, "Path Finished");
}

Routine FollowPathNode::Order(IFollowPathNodeActor& actor, Ref<Path> path) {
    return actor.FollowPathUntilFinishOrInterruption(std::move(path), {});
}

Routine PatrolNode::Order(IPatrolNodeActor& actor, Ref<Path> path) {
    return actor.PatrolUntilFinishOrInterruption(std::move(path), {});
}

void SearchAndDestroyNode::Definition() {
    ValueInput("Unit", Ref<ISearchAndDestroyNodeActor>());
    ControlInputRoutine("inputTrigger", [this](std::shared_ptr<Flow> flow) { return Enter(std::move(flow)); });
    // The return type is spelled out because a body that only throws would be deduced as void.
    ControlInput("Interrupt", [](Flow&) -> std::string { throw std::logic_error("Not implemented"); });
    ControlOutput("Interrupted");
}

Routine SearchAndDestroyNode::Enter(std::shared_ptr<Flow> flow) {
    const auto actor = Require<ISearchAndDestroyNodeActor>(*flow, *this, "Unit");
    if (!actor) co_return;
    co_await actor->SearchAndDestroy({});
    if (actor && actor->IsAlive()) co_await flow->Continue(*this, "Interrupted");
}

void StayAndShootNode::Definition() {
    ValueInput("Unit", Ref<IStayAndShootNodeActor>());
    ControlInputRoutine("inputTrigger", [this](std::shared_ptr<Flow> flow) { return Enter(std::move(flow)); });
    // Only raises the flag. The flow that brought the request ends with the empty string, while
    // the one waiting in Enter goes on through "Interrupted" once StayAndShoot returns and the
    // unit is alive.
    ControlInput("Interrupt", [this](Flow&) {
        _interruptionRequested = true;
        return std::string();
    });
    ControlOutput("Interrupted");
}

Routine StayAndShootNode::Enter(std::shared_ptr<Flow> flow) {
    const auto actor = Require<IStayAndShootNodeActor>(*flow, *this, "Unit");
    if (!actor) co_return;
    // Clears a request left from an earlier run, which would otherwise satisfy the condition at
    // once. A request made before this point has no effect on the new order.
    _interruptionRequested = false;
    const std::weak_ptr<Receiver> self = weak_from_this();
    // The weak pointer is tested first, so the flag is read only while the node exists. For an
    // expired node the condition stays false.
    co_await actor->StayAndShoot([this, self] { return !self.expired() && _interruptionRequested; });
    if (actor && actor->IsAlive()) co_await flow->Continue(*this, "Interrupted");
}

void KamikazeAttackNode::Definition() {
    ControlInputRoutine("inputTrigger", [this](std::shared_ptr<Flow> flow) { return Enter(std::move(flow)); });
    ValueInput("Kamikaze", Ref<IKamikazeAttackActor>());
    ValueInput("Target", Ref<IFightTarget>());
    ControlOutput("Exploded");
}

Routine KamikazeAttackNode::Enter(std::shared_ptr<Flow> flow) {
    const auto actor = Require<IKamikazeAttackActor>(*flow, *this, "Kamikaze");
    if (!actor) co_return;
    // An unconnected input and a connected one that yields none both reach Attack as an empty Ref.
    const Ref<IFightTarget> target =
        flow->IsConnected(*this, "Target") ? flow->GetValue<Ref<IFightTarget>>(*this, "Target") : nullptr;
    co_await actor->Attack(target, {});
    co_await flow->Continue(*this, "Exploded");
}

void FightTargetSelectionNode::Describe(Fields<FightTargetSelectionNode>& fields) {
    fields.Add("actionType", &FightTargetSelectionNode::_actionType);
}

// The ports depend on the stored action, so the field has to be filled in before this runs.
// BlackListSet declares the list "FightTargets", BlackListAdd the single "FightTarget", and
// BlackListClear neither.
void FightTargetSelectionNode::Definition() {
    using enum ActionType;
    ValueInput("Actor", Ref<IFightTargetSelectionNodeActor>());
    if (_actionType == BlackListSet || _actionType == WhiteListSet) {
        ValueInput("FightTargets", FlowValue());
    } else if (_actionType != BlackListClear && _actionType != WhiteListClear) {
        ValueInput("FightTarget", Ref<IFightTarget>());
    }
    ControlInput("inputTrigger", [this](Flow& flow) { return Enter(flow); });
    ControlOutput("outputTrigger");
}

std::string FightTargetSelectionNode::Enter(Flow& flow) {
    using enum ActionType;
    const auto actor = Require<IFightTargetSelectionNodeActor>(flow, *this, "Actor");
    if (!actor) return {};
    // The lambdas put off reading until a case asks for it, so a clear does not read a port that
    // Definition left out for it.
    const auto target = [&] { return flow.GetValue<Ref<IFightTarget>>(*this, "FightTarget"); };
    const auto targets = [&] {
        Template::FightTargets::TargetList list;
        for (const FlowValue& each : flow.GetValue<FlowList>(*this, "FightTargets")) {
            list.push_back(each.As<Ref<IFightTarget>>());
        }
        return list;
    };
    switch (_actionType) {
        case BlackListAdd: actor->BlackList()->Add(target()); break;
        case BlackListRemove: actor->BlackList()->Remove(target()); break;
        case BlackListSet: actor->BlackList()->SetBlackList(targets()); break;
        case BlackListClear: actor->BlackList()->Clear(); break;
        case WhiteListAdd: actor->WhiteList()->Add(target()); break;
        case WhiteListRemove: actor->WhiteList()->Remove(target()); break;
        case WhiteListSet: actor->WhiteList()->SetWhiteList(targets()); break;
        case WhiteListClear: actor->WhiteList()->Clear(); break;
        default: throw std::logic_error(EnumName(_actionType));
    }
    return "outputTrigger";
}

void ForceTargetNode::Definition() {
    ControlInput("Input Trigger", [this](Flow& flow) {
        // This "Reached Point" carries a target selector, unlike the Transform under the same name
        // in CheckReachedPointNode.
        const auto selector = Require<FightTargetSelectorBase>(flow, *this, "Reached Point");
        if (selector) selector->ForceTarget(flow.GetValue<Ref<IFightTarget_Ihw>>(*this, "Target"));
        return std::string();
    });
    ValueInput("Reached Point", Ref<FightTargetSelectorBase>());
    ValueInput("Target", Ref<IFightTarget_Ihw>());
}

void CheckReachedPointNode::Definition() {
    ControlInput("Input Trigger", [this](Flow& flow) {
        const auto reached = flow.GetValue<Ref<Transform>>(*this, "Reached Point");
        const auto target = flow.GetValue<Ref<Transform>>(*this, "Target Point");
        // Compares which transform it is, not where it stands: a different one at the same
        // position does not match.
        return reached == target ? std::string("Output Trigger") : std::string();
    });
    ValueInput<Ref<Transform>>("Reached Point");
    ValueInput("Target Point", Ref<Transform>());
    ControlOutput("Output Trigger");
}

void DropPassengerNode::Definition() {
    ControlInputRoutine("inputTrigger", [this](std::shared_ptr<Flow> flow) { return Enter(std::move(flow)); });
    ValueInput("Transport", Ref<IDropPassengerNodeActor_Transport>());
    ValueInput("Boarding Point", Ref<PassengerBoardingPoint>());
    ValueInput("Passenger", Ref<IDropPassengerNodeActor_Passenger>());
    ValueInput("Passenger Is Template", true);
    ControlOutput("_outputTrigger");
    ControlOutput("_passengerTrigger");
    ValueOutput("Passenger");
}

Routine DropPassengerNode::Enter(std::shared_ptr<Flow> flow) {
    const auto transport = Require<IDropPassengerNodeActor_Transport>(*flow, *this, "Transport");
    const auto boardingPoint = Require<PassengerBoardingPoint>(*flow, *this, "Boarding Point");
    auto passenger = Require<IDropPassengerNodeActor_Passenger>(*flow, *this, "Passenger");
    const bool isTemplate = flow->GetValue<bool>(*this, "Passenger Is Template");
    // Tested only after the three reads, so that one run logs each missing input.
    if (!transport || !boardingPoint || !passenger) co_return;

    co_await boardingPoint->PlayOpen();
    if (!transport || !transport->IsAlive() || !boardingPoint || !passenger) co_return;

    const Ref<Transform> exit =
        boardingPoint->ExitPosition() ? boardingPoint->ExitPosition() : boardingPoint->GetTransform();
    // As the transport's sibling rather than its child, the passenger is not carried along when
    // the transport moves.
    const Ref<Transform> parent = transport->ActorObject()->GetTransform()->Parent();
    Ref<SceneObject> dropped;
    if (isTemplate) {
        dropped = Instantiate(passenger->ActorObject(), exit->Position(), exit->Rotation(), parent);
        passenger = dropped->Get<IDropPassengerNodeActor_Passenger>();
    } else {
        dropped = passenger->ActorObject();
        const Ref<Transform> body = dropped->GetTransform();
        body->SetPose(exit->Position(), exit->Rotation());
        body->SetParent(parent, true);
    }
    dropped->SetActive(true);

    flow->SetValue(*this, "Passenger", dropped);
    // The passenger's branch gets a flow of its own that is not awaited, so the value has to be
    // set on that flow too before it starts.
    const auto branch = Flow::New(flow->Graph());
    branch->SetValue(*this, "Passenger", dropped);
    branch->StartRoutine(*this, "_passengerTrigger");

    // Not awaited, so "_outputTrigger" can run while the door is still closing.
    boardingPoint->StartRoutine(boardingPoint->PlayClose());
    co_await flow->Continue(*this, "_outputTrigger");
}

void BombingNode::Definition() {
    ControlInputRoutine("inputTrigger", [this](std::shared_ptr<Flow> flow) { return Enter(std::move(flow)); });
    ValueInput("Bombing", Ref<BombingBallistic>());
    ControlOutput("Launched");
    ControlOutput("Exploded");
}

Routine BombingNode::Enter(std::shared_ptr<Flow> flow) {
    // Without a bomb nothing is launched, so "Launched" does not run either.
    const auto bombing = Require<BombingBallistic>(*flow, *this, "Bombing");
    if (!bombing) co_return;
    // A separate flow, not awaited, so the launch below does not wait for whatever follows
    // "Launched".
    Flow::New(flow->Graph())->StartRoutine(*this, "Launched");
    co_await bombing->LaunchAndWait();
    co_await flow->Continue(*this, "Exploded");
}

}  // namespace GameCore
