/*
 * Defines the mission graph's nodes: each Definition() declares ports and ties control inputs to
 * handlers that name the output to follow. Event nodes work the other way round: Watch()
 * subscribes to battle events, Fire() triggers the node's hook on the listening run, and
 * ShouldTrigger() and AssignArguments() filter the event and fill the outputs. The port keys in
 * Definition() must match those used in the handlers.
 */
#include "missions/graphs/FlowNodes.h"

#include <algorithm>

#include "battle/cannon/audio/BattleAudioController.h"
#include "battle/units/Unit.h"
#include "engine/camera/CameraStages.h"
#include "engine/core/Log.h"
#include "engine/flow/Flow.h"
#include "engine/scene/Scenes.h"
#include "missions/events/MissionMessage.h"

using namespace Engine;

namespace GameCore {

REGISTER_TYPE(ParallelNode, FlowNode);
REGISTER_TYPE(ForEachParallelNode, FlowNode);
REGISTER_TYPE(QueueNode, FlowNode);
REGISTER_TYPE(BattleEventNode, FlowEventNode);
REGISTER_TYPE(KillCountReachedEventNode, BattleEventNode);
REGISTER_TYPE(UnitDamagedEventNode, BattleEventNode);
REGISTER_TYPE(UnitDestroyedEventNode, BattleEventNode);
REGISTER_QUALIFIED_TYPE(MissionVisualScripting::ShowMessageNode, FlowNode);
REGISTER_TYPE(PlayAuidoNode, FlowNode);
REGISTER_TYPE(WaitForCameraDollyProgressNode, FlowNode);

void ParallelNode::Describe(Fields<ParallelNode>& fields) { fields.Add("outputCount", &ParallelNode::_outputCount); }

// A written 0 gives 1 and 25 gives 10. The lower bound also guarantees that `multiOutputs` has a
// front() once Definition() has run.
int ParallelNode::OutputCount() const { return std::clamp(_outputCount, 1, MaxOutputs); }

void ParallelNode::Definition() {
    ControlInput(
        "enter", [this](Flow& flow) { return EnterNow(flow); },
        [this](std::shared_ptr<Flow> flow) { return Enter(std::move(flow)); });
    // Cleared so that defining the node again does not pile up old keys.
    multiOutputs.clear();
    for (int i = 0; i < OutputCount(); ++i) {
        multiOutputs.push_back(std::to_string(i));
        ControlOutput(multiOutputs.back());
    }
}

// With three outputs this runs "1" and "2" on the shared branch flow first and only then returns
// "0" for the entering flow to follow.
std::string ParallelNode::EnterNow(Flow& flow) {
    const std::shared_ptr<Flow> branches = Flow::New(flow.Graph());
    for (std::size_t i = 1; i < multiOutputs.size(); ++i) branches->Run(*this, multiOutputs[i]);
    return multiOutputs.front();
}

// Only "0" is awaited, so this routine can end while the other branches are still running. The
// flow is taken by value because the coroutine has to keep it alive across its suspensions.
Routine ParallelNode::Enter(std::shared_ptr<Flow> flow) {
    const std::shared_ptr<Flow> branches = Flow::New(flow->Graph());
    for (std::size_t i = 1; i < multiOutputs.size(); ++i) branches->StartRoutine(*this, multiOutputs[i]);
    co_await flow->Continue(*this, multiOutputs.front());
}

void ForEachParallelNode::Describe(Fields<ForEachParallelNode>& fields) {
    fields.Add("dictionary", &ForEachParallelNode::dictionary);
}

void ForEachParallelNode::Definition() {
    ControlInput("enter", [this](Flow& flow) { return Enter(flow); });
    ControlOutput("body");
    ValueInput<FlowValue>("collection");
    ValueOutput("Current Index");
    // Declared only for dictionaries, in step with Enter(), which sets a key only for them.
    if (dictionary) ValueOutput("currentKey");
    ValueOutput("currentItem");
}

std::string ForEachParallelNode::Enter(Flow& flow) {
    const FlowValue collection = flow.GetValue(*this, "collection");
    int index = 0;
    // Each item gets its own flow so that bodies running side by side do not overwrite each
    // other's values. The values are set before the routine starts, since the body may read them
    // at once. Three items get the indexes 0, 1 and 2.
    const auto start = [&](const FlowValue* key, const FlowValue& item) {
        const std::shared_ptr<Flow> body = Flow::New(flow.Graph());
        if (key) body->SetValue(*this, "currentKey", *key);
        body->SetValue(*this, "currentItem", item);
        body->SetValue(*this, "Current Index", index++);
        body->StartRoutine(*this, "body");
    };
    if (dictionary) {
        for (const auto& [key, value] : collection.As<FlowDictionary>().entries) start(&key, value);
    } else {
        for (const FlowValue& item : collection.As<FlowList>()) start(nullptr, item);
    }
    return {};
}

void QueueNode::Describe(Fields<QueueNode>& fields) {
    fields.Add("counterVariableKind", &QueueNode::_counterVariableKind);
}

void QueueNode::Definition() {
    ValueInput("Queue", FlowValue());
    ValueInput("Cycle", true);
    ValueInput("Counter Variable Name", std::string());
    // Next() reads this port under the same condition; change both together.
    if (_counterVariableKind == VariableKind::Object) ValueInput("object", Ref<SceneObject>());
    ValueOutput("Next", [this](Flow& flow) { return Next(flow); });
}

// Each call moves the counter on, so reading "Next" has a side effect. With three items and a
// counter of 2 it stores 0 and returns the third item.
FlowValue QueueNode::Next(Flow& flow) {
    const FlowValue queue = flow.GetValue(*this, "Queue");
    const std::string name = flow.GetValue<std::string>(*this, "Counter Variable Name");
    flow.GetValue<bool>(*this, "Cycle");
    if (queue.IsEmpty()) throw std::runtime_error("The queue has no list");
    const FlowList items = queue.As<FlowList>();
    const Ref<SceneObject> object = _counterVariableKind == VariableKind::Object
                                        ? flow.GetValue<Ref<SceneObject>>(*this, "object")
                                        : Ref<SceneObject>();
    IFlowVariables& variables = VariablesOf(_counterVariableKind, flow, object);
    const int at = variables.Get(name).As<int>();
    // An empty list fails here too, as any counter is outside it, which keeps the modulo below
    // from dividing by zero. A list that has become shorter than the counter also throws.
    if (at < 0 || at >= static_cast<int>(items.size())) {
        throw std::out_of_range(
            fmt::format("The queue's counter '{}' is {}, outside its {} items", name, at, items.size()));
    }
    variables.Set(name, (at + 1) % static_cast<int>(items.size()));
    return items[at];
}

void BattleEventNode::StartListening(const std::shared_ptr<FlowRun>& run) {
    FlowEventNode::StartListening(run);
    // Set before Watch(), because handlers reach the graph through it. It is weak, so the node
    // does not keep a finished run alive.
    _graphReference = run;
    Watch();
}

void BattleEventNode::StopListening(const std::shared_ptr<FlowRun>& run) {
    FlowEventNode::StopListening(run);
    _graphReference.reset();
    // Drops both events whichever one the subclass watches. A Watch() that uses another event
    // needs its unsubscription added.
    BaseUnit::OnUnitDied->UnsubscribeAll(this);
    BaseUnit::OnDamageHit->UnsubscribeAll(this);
}

void BattleEventNode::Fire(const FlowValue& argument) {
    if (const auto run = _graphReference.lock()) FlowHooks::Trigger(HookName(), run.get(), argument, this);
}

void KillCountReachedEventNode::Definition() {
    FlowEventNode::Definition();
    ValueInput("Kill Count Requirement", 0);
    ValueInput("Team Id", 2);
    ValueInput("Only By Player", false);
    ValueOutput("Kill Count");
}

void KillCountReachedEventNode::Watch() {
    // Each start of listening counts from zero.
    _killCount = 0;
    BaseUnit::OnUnitDied->Subscribe(this, &KillCountReachedEventNode::OnUnitDied);
}

void KillCountReachedEventNode::OnUnitDied(const Ref<BaseUnit>& died) {
    const std::shared_ptr<FlowRun> run = _graphReference.lock();
    const auto unit = died.As<Unit>();
    // Dead things that are not a Unit, and units marked DontUseInConditions(), never count.
    if (!run || !unit || unit->DontUseInConditions()) return;
    // No flow is running when a death arrives, so a new one is made to read the inputs. They are
    // read at each death, so a changed input affects later kills only.
    const std::shared_ptr<Flow> flow = Flow::New(run);
    if (unit->GetTeam().id != flow->GetValue<int>(*this, "Team Id")) return;
    // A unit without recorded damage is not taken as the player's kill.
    if (flow->GetValue<bool>(*this, "Only By Player") && !(unit->LastDamage() && unit->LastDamage()->IsPlayer)) return;
    ++_killCount;
    const int requirement = flow->GetValue<int>(*this, "Kill Count Requirement");
    // With a requirement of 3 only the third counted kill fires; with 0 the kills fire with 1, 2,
    // 3 and so on as their argument.
    if (requirement == 0 || requirement == _killCount) Fire(_killCount);
}

void KillCountReachedEventNode::AssignArguments(Flow& flow, const FlowValue& argument) {
    flow.SetValue(*this, "Kill Count", argument);
}

void UnitDamagedEventNode::Definition() {
    FlowEventNode::Definition();
    ValueInput("Unit", Ref<BaseUnit>());
    ValueInput("Health Percent Left 01", 0.5f);
}

void UnitDamagedEventNode::Watch() {
    // Hits on every unit are passed on; ShouldTrigger() picks the watched one.
    BaseUnit::OnDamageHit->Subscribe(this, [this](const Ref<BaseUnit>& unit, const DamagePtr&) { Fire(unit); });
}

bool UnitDamagedEventNode::ShouldTrigger(Flow& flow, const FlowValue& argument) {
    const auto unit = argument.As<Ref<BaseUnit>>();
    if (_isHappened || !unit || flow.GetValue<Ref<BaseUnit>>(*this, "Unit") != unit) return false;
    const float left = static_cast<float>(unit->HP()) / static_cast<float>(unit->MaxHP());
    // The limit itself counts: at 0.5, a unit with 60 of 100 HP does not trigger and one with 50
    // does. `_isHappened` is set only after this test, so earlier, lighter hits do not use up the
    // single firing.
    if (flow.GetValue<float>(*this, "Health Percent Left 01") < left) return false;
    _isHappened = true;
    return true;
}

void UnitDestroyedEventNode::Definition() {
    // The input and the output share the key "Unit": ShouldTrigger() reads the first,
    // AssignArguments() fills the second.
    FlowEventNode::Definition();
    ValueInput("Unit", Ref<BaseUnit>());
    ValueOutput("Unit");
}

void UnitDestroyedEventNode::Watch() {
    BaseUnit::OnUnitDied->Subscribe(this, [this](const Ref<BaseUnit>& died) { Fire(died); });
}

bool UnitDestroyedEventNode::ShouldTrigger(Flow& flow, const FlowValue& argument) {
    const auto watched = flow.GetValue<Ref<BaseUnit>>(*this, "Unit");
    return !watched || watched == argument.As<Ref<BaseUnit>>();
}

void UnitDestroyedEventNode::AssignArguments(Flow& flow, const FlowValue& argument) {
    flow.SetValue(*this, "Unit", argument);
}

namespace MissionVisualScripting {

void ShowMessageNode::Definition() {
    ControlInput("Input Trigger", [this](Flow& flow) {
        MissionMessage::ShowMessage(flow.GetValue<std::string>(*this, "Message Text"));
        return std::string("Output Trigger");
    });
    ValueInput("Message Text", std::string("Sample Message"));
    ControlOutput("Output Trigger");
}

}  // namespace MissionVisualScripting

void PlayAuidoNode::Definition() {
    ControlInput("Input Trigger", [this](Flow& flow) {
        const auto audio = Scenes::Find<BattleAudioController>(Inactive::Include);
        // Inactive objects are searched as well, so a controller that is switched off is still
        // found.
        if (!audio) throw std::runtime_error("Play Audio needs a battle audio controller in the loaded scenes");
        AudioData sound;
        sound.clip = flow.GetValue<AudioClipRef>(*this, "Audio Clip");
        sound.volume = flow.GetValue<float>(*this, "Volume");
        sound.spatial = 0;
        audio->PlayAudio(sound);
        return std::string("Output Trigger");
    });
    ValueInput("Audio Clip", AudioClipRef());
    ValueInput("Volume", 1.0f);
    ControlOutput("Output Trigger");
}

void WaitForCameraDollyProgressNode::Definition() {
    ValueInput("Dolly", Ref<CameraDolly>());
    ValueInput("Target Dolly Progress", 1.0f);
    // Only a routine handler is given, because the node has to suspend while it waits.
    ControlInputRoutine("inputTrigger", [this](std::shared_ptr<Flow> flow) { return Enter(std::move(flow)); });
    ControlOutput("Path Finished");
}

Routine WaitForCameraDollyProgressNode::Enter(std::shared_ptr<Flow> flow) {
    // Dolly and target are read once on entry; later changes to the inputs do not affect a wait in
    // progress.
    const Ref<CameraDolly> dolly = flow->GetValue<Ref<CameraDolly>>(*this, "Dolly");
    const float target = flow->GetValue<float>(*this, "Target Dolly Progress");
    if (!dolly) {
        Log::Error("Wait For Camera Dolly Progress has no dolly: its flow ends");
        co_return;
    }
    // The comparison is "at least" because the position may step over the target, say from 0.98 to
    // 1.01. A dolly that disappears also ends the wait, and the test after it then keeps "Path
    // Finished" from running.
    co_await Until([dolly, target] { return !dolly || dolly->position >= target; });
    if (dolly) co_await flow->Continue(*this, "Path Finished");
}

}  // namespace GameCore
