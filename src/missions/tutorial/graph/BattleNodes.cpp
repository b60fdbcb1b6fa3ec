/*
 * Steps of a tutorial graph that act on the battle: camera view, time scale, gun controls, aiming
 * line, a timed wait and marks on units. Describe ties their settings to content fields, and Entry
 * applies them to objects looked up at that moment, skipping the work where the gun, the HUD or an
 * effect is not found. The unit effects go through the producer's pool: a node takes the effect of
 * its key from there, shows it on the unit, and has the end of the showing remove the pool entry.
 */
#include "missions/tutorial/graph/BattleNodes.h"

#include "battle/cannon/gun/CannonController.h"
#include "battle/cannon/gun/CannonFire.h"
#include "battle/cannon/hud/UICannon.h"
#include "battle/cannon/hud/UICannonMenu.h"
#include "battle/cannon/hud/widgets/UIFireButton.h"
#include "battle/units/Unit.h"
#include "engine/canvas/controls/Joystick.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/content/Fields.h"
#include "engine/core/Time.h"
#include "engine/routine/Wait.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Transform.h"
#include "missions/tutorial/graph/TutorialProducer.h"
#include "ui/elements/UIManager.h"

namespace GameCore {

using namespace Engine;

REGISTER_TYPE(SetCannonViewNode, TutorialNodeBase);

void SetCannonViewNode::Describe(Fields<SetCannonViewNode>& fields) {
    fields.Add("viewType", &SetCannonViewNode::viewType).Add("isAnimated", &SetCannonViewNode::isAnimated);
}

// Both the gun and its camera may be absent, in which case the step has no effect. A viewType that
// is neither Zoom nor Normal leaves the view as it is.
void SetCannonViewNode::Entry() {
    const auto cannon = Scenes::Find<CannonController>();
    const auto camera = cannon ? cannon->CameraBehaviour() : nullptr;
    if (!camera) return;
    if (viewType == CannonViewType::Zoom) camera->SetZoomView(isAnimated);
    if (viewType == CannonViewType::Normal) camera->SetNormalView(isAnimated);
}

REGISTER_TYPE(SetTimeScaleNode, TutorialNodeBase);

void SetTimeScaleNode::Describe(Fields<SetTimeScaleNode>& fields) {
    fields.Add("fTimeScale", &SetTimeScaleNode::fTimeScale);
}

void SetTimeScaleNode::Entry() { Time::SetScale(fTimeScale); }

REGISTER_TYPE(SetUICannonNode, TutorialNodeBase);

void SetUICannonNode::Describe(Fields<SetUICannonNode>& fields) { fields.Add("uiState", &SetUICannonNode::uiState); }

void SetUICannonNode::Entry() {
    SetCannonState(uiState);
    const auto menu = UIManager::MainLayer()->GetElement<UICannonMenu>();
    if (menu) menu->ShowButtons(false);
}

// Sets all three controls on every call, so a new state replaces the last one: Zoom turns the
// joystick and the fire button off and the zoom button on. Nothing, the two steering states and
// Wheels match none of the three and so hide them all.
void SetUICannonNode::SetCannonState(UICannonState state) {
    const auto hud = UIManager::MainLayer()->GetElement<UICannon>();
    if (!hud) return;
    const bool all = state == UICannonState::All;
    const auto show = [](const auto& control, bool shown) {
        if (control) control->GetObject()->SetActive(shown);
    };
    show(hud->Joystick(), all || state == UICannonState::Joystick);
    show(hud->FireButton(), all || state == UICannonState::FireButton);
    // The object switched is the image's parent, not the image itself; show skips a null parent.
    if (const auto& zoom = hud->ZoomButtonImage())
        show(zoom->GetTransform()->Parent(), all || state == UICannonState::Zoom);
}

REGISTER_TYPE(TrajectoryLineNode, TutorialNodeBase);

void TrajectoryLineNode::Describe(Fields<TrajectoryLineNode>& fields) {
    fields.Add("isShowLine", &TrajectoryLineNode::isShowLine);
}

void TrajectoryLineNode::Entry() {
    const auto cannon = Scenes::Find<CannonController>();
    const auto fire = cannon ? cannon->FireBehaviour() : nullptr;
    if (!fire) return;
    fire->SetTrajectoryShown(isShowLine);
}

REGISTER_TYPE(WaitForTimeNode, TutorialNodeBase);

void WaitForTimeNode::Describe(Fields<WaitForTimeNode>& fields) { fields.Add("fTime", &WaitForTimeNode::fTime); }

void WaitForTimeNode::Entry() {
    if (Producer) Producer->StartRoutine(Wait(this, fTime));
}

// Static, with the node passed by value: the coroutine holds its own Ref across the wait and
// checks it afterwards, where a member coroutine would resume on a bare this.
Routine WaitForTimeNode::Wait(Ref<WaitForTimeNode> node, float seconds) {
    co_await RealSeconds(seconds);
    if (node) node->Complete();
}

// The routine is not cancelled here. Clearing OnComplete drops its listeners, so a wait that ends
// after the exit no longer reaches those who subscribed before it.
void WaitForTimeNode::Exit() {
    OnComplete.Clear();
    ReleaseGoNextAction();
}

// Marks the unit at once if it is already listed; otherwise listens to units being enabled and
// leaves it to AwaitTargetUnit to pick out the name.
template <class Effect>
void UnitEffectNode<Effect>::Entry() {
    if (const Ref<Unit> unit = TargetUnit()) return SetupEffect(unit);
    Unit::OnUnitEnabled->Subscribe(this, &UnitEffectNode::AwaitTargetUnit);
}

// Returns the first match in list order, so of several units with this name one is marked. Null
// entries are skipped.
template <class Effect>
Ref<Unit> UnitEffectNode<Effect>::TargetUnit() const {
    for (const Ref<Unit>& unit : *Unit::List) {
        if (unit && unit->GetObject()->Name() == tankName) return unit;
    }
    return nullptr;
}

template <class Effect>
void UnitEffectNode<Effect>::AwaitTargetUnit(const Ref<Unit>& unit) {
    if (unit && unit->GetObject()->Name() == tankName) SetupEffect(unit);
}

// The template is needed only while the pool lacks the key, which is how SetupEffect finds the
// beam that ShowAhead put there. The key depends on the node's type and not on the unit, so two
// sunlight nodes for different tanks share one pool entry.
template <class Effect>
Ref<Effect> UnitEffectNode<Effect>::PooledEffect(TutorialProducer& producer) const {
    const std::string key = EffectKey();
    auto& pool = producer.EffectsPool();
    if (!pool.ContainsKey(key)) {
        const auto pattern = TutorialEffectCollection::Get()->GetEffect(key);
        const auto component = pattern ? pattern->template Get<Effect>() : nullptr;
        // Without a template there is nothing to show.
        if (!component) return nullptr;
        pool.Add(key, component, nullptr);
    }
    return pool.TryGetValue(key).template As<Effect>();
}

template <class Effect>
void UnitEffectNode<Effect>::SetupEffect(const Ref<Unit>& unit) {
    if (!Producer) return;
    effectSettings.target = unit->GetTransform();
    const auto instance = PooledEffect(*Producer);
    if (!instance) return;
    // The capture copies the earlier OnEnd before the assignment replaces it, so a callback
    // already set still runs, ahead of the pool removal. The key is held as a string and the
    // producer is tested inside because the lambda runs later, when the effect ends.
    effectSettings.OnEnd = [previous = effectSettings.OnEnd, producer = Producer, key = std::string(EffectKey())] {
        if (previous) previous();
        if (producer) producer->EffectsPool().Remove(key);
    };
    instance->Show(effectSettings);
}

// The template's methods are defined in this source file, so an effect type used by a node
// elsewhere needs its own instantiation here or it will not link.
template class UnitEffectNode<SunlightEffect>;
template class UnitEffectNode<TrianglePointerEffect>;

REGISTER_TYPE(SunlightEffectNode, TutorialNodeBase);

void SunlightEffectNode::Describe(Fields<SunlightEffectNode>& fields) {
    fields.Add("tankName", &SunlightEffectNode::tankName).Add("effectSettings", &SunlightEffectNode::effectSettings);
}

Ref<SunlightEffect> SunlightEffectNode::ShowAhead(TutorialProducer& producer) const {
    const Ref<Unit> unit = TargetUnit();
    const Ref<SunlightEffect> beam = unit ? PooledEffect(producer) : nullptr;
    if (!beam) return nullptr;
    // Works on a copy, so the node's settings stay intact for Entry. With OnEnd cleared, the end
    // of this early showing does not take the effect out of the pool.
    SunlightEffect::EffectSettings settings = effectSettings;
    settings.target = unit->GetTransform();
    settings.OnEnd = nullptr;
    // At its full strength at once: a beam that the eye cannot see yet is not drawn, nor what it is drawn with made.
    settings.showInTime = 0;
    beam->Show(std::move(settings));
    return beam;
}

REGISTER_TYPE(TrianglePointerNode, TutorialNodeBase);

void TrianglePointerNode::Describe(Fields<TrianglePointerNode>& fields) {
    fields.Add("tankName", &TrianglePointerNode::tankName).Add("effectSettings", &TrianglePointerNode::effectSettings);
}

}  // namespace GameCore
