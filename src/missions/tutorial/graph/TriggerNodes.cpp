/*
 * Turns battle events into links that a tutorial node can wait for. GetValue asks the node's
 * MakeTrigger for a trigger and wraps it in a link; TutorialNodeBase::GoNextAction, which asked
 * for it, then initialises and subscribes that link. From there the trigger filters the events it
 * hears and calls Send for those that match. Subscribe and Unsubscribe must name the same events
 * and handlers, or a released trigger would go on hearing some of them.
 */
#include "missions/tutorial/graph/TriggerNodes.h"

#include "battle/cannon/bullets/BallisticBullet.h"
#include "battle/cannon/bullets/PhysicsBullet.h"
#include "battle/cannon/gun/CannonFire.h"
#include "battle/cannon/hud/UICannon.h"
#include "battle/units/Unit.h"
#include "battle/units/damage/DamageData.h"
#include "engine/canvas/controls/Joystick.h"
#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/scene/SceneObject.h"
#include "game/GameTagsAndLayers.h"
#include "ui/elements/UIManager.h"

namespace GameCore {

using namespace Engine;

REGISTER_TYPE(ActionNodeBase, Node);

void ActionNodeBase::Describe(Fields<ActionNodeBase>& fields) {
    fields.Add("isHandleOnce", &ActionNodeBase::isHandleOnce);
}

// GoNextAction reads the first port listed, so this one has to stay in front if others are added.
void ActionNodeBase::ListPorts(std::vector<PortInfo>& ports) const {
    ports.push_back({"output", PortDirection::Output});
}

// The link is returned unsubscribed and with an empty action list. Without a trigger the result
// still holds a shared_ptr of the link type, only a null one, so the caller's any_cast succeeds
// and its null test catches the case.
std::any ActionNodeBase::GetValue(const NodePort& port) {
    auto trigger = MakeTrigger();
    if (!trigger) return std::shared_ptr<GameEventLink>();
    output = std::make_shared<GameEventLink>(std::move(trigger), std::vector<std::shared_ptr<GameAction>>{});
    return output;
}

REGISTER_TYPE(OnCameraTargetEnemy, ActionNodeBase);

void OnCameraTargetEnemy::Describe(Fields<OnCameraTargetEnemy>& fields) {
    fields.Add("unitNames", &OnCameraTargetEnemy::unitNames);
}

std::shared_ptr<GameTrigger> OnCameraTargetEnemy::MakeTrigger() {
    return std::make_shared<OnTargetEnemyTrigger>(isHandleOnce, unitNames);
}

REGISTER_TYPE(OnFriendlyFireNode, ActionNodeBase);

std::shared_ptr<GameTrigger> OnFriendlyFireNode::MakeTrigger() {
    return std::make_shared<OnFriendlyFireTrigger>(isHandleOnce);
}

REGISTER_TYPE(OnMoveCam, ActionNodeBase);

std::shared_ptr<GameTrigger> OnMoveCam::MakeTrigger() {
    const auto hud = UIManager::MainLayer()->GetElement<UICannon>();
    // Inactive children are searched too, because SetUICannonNode may have hidden the joystick
    // before this trigger is made.
    const auto sender = hud ? hud->GetInChildren<IInputSender>(Inactive::Include) : nullptr;
    if (!sender) {
        Log::Error("Didn't found input component");
        return nullptr;
    }
    return std::make_shared<CustomJoystickTrigger>(isHandleOnce, sender);
}

REGISTER_TYPE(OnShootGroundNode, ActionNodeBase);

std::shared_ptr<GameTrigger> OnShootGroundNode::MakeTrigger() {
    return std::make_shared<OnShootGroundTrigger>(isHandleOnce);
}

void OnTargetEnemyTrigger::Subscribe() {
    CannonFire::OnTargetUnit->Subscribe(this, &OnTargetEnemyTrigger::OnTargetUnit);
}

void OnTargetEnemyTrigger::Unsubscribe() {
    CannonFire::OnTargetUnit->Unsubscribe(this, &OnTargetEnemyTrigger::OnTargetUnit);
}

// With isHandleOnce set, matches after the first are ignored; without it, each match sends again.
// An empty unitNames never matches.
void OnTargetEnemyTrigger::OnTargetUnit(const Ref<Transform>& target) {
    if (Ignores() || !target) return;
    const std::string& name = target->GetObject()->Name();
    if (std::ranges::find(unitNames, name) != unitNames.end()) Send();
}

void OnFriendlyFireTrigger::Subscribe() {
    Unit::OnFriendlyFire->Subscribe(this, &OnFriendlyFireTrigger::OnFriendlyFire);
}

void OnFriendlyFireTrigger::Unsubscribe() {
    Unit::OnFriendlyFire->Unsubscribe(this, &OnFriendlyFireTrigger::OnFriendlyFire);
}

// Only damage marked as the player's counts, so friendly fire between other units does not advance
// the tutorial.
void OnFriendlyFireTrigger::OnFriendlyFire(const Ref<Unit>& unit, const std::shared_ptr<DamageData>& damage) {
    if (!Ignores() && damage && damage->IsPlayer) Send();
}

void CustomJoystickTrigger::Subscribe() {
    if (_inputSender) _inputSender->OnInput.Subscribe(this, &CustomJoystickTrigger::OnInput);
}

void CustomJoystickTrigger::Unsubscribe() {
    if (_inputSender) _inputSender->OnInput.Unsubscribe(this, &CustomJoystickTrigger::OnInput);
}

// The input's value is not looked at: whatever event the sender raises counts as a move.
void CustomJoystickTrigger::OnInput(Vector2 input) {
    if (!Ignores()) Send();
}

// Each instantiation of the bullet template has its own static event, so both must be subscribed
// to hear both kinds of shell.
void OnShootGroundTrigger::Subscribe() {
    BaseBullet<BallisticBulletData>::OnBulletCollision->Subscribe(this, &OnShootGroundTrigger::OnBulletCollision);
    BaseBullet<PhysicsBulletData>::OnBulletCollision->Subscribe(this, &OnShootGroundTrigger::OnBulletCollision);
}

void OnShootGroundTrigger::Unsubscribe() {
    BaseBullet<BallisticBulletData>::OnBulletCollision->Unsubscribe(this, &OnShootGroundTrigger::OnBulletCollision);
    BaseBullet<PhysicsBulletData>::OnBulletCollision->Unsubscribe(this, &OnShootGroundTrigger::OnBulletCollision);
}

// The shell is found from its own collider by searching upwards, since the collider may sit on a
// child of the bullet's object. Contacts without a shell, without damage data or with damage that
// is not the player's are dropped.
void OnShootGroundTrigger::OnBulletCollision(const Contact& contact, BulletType type) {
    if (Ignores() || !contact.ownCollider) return;
    // Enemy shells are bullets too.
    const auto bullet = contact.ownCollider->GetInParents<BulletBase>();
    const auto damage = bullet ? bullet->Damage() : nullptr;
    if (!damage || !damage->IsPlayer) return;
    // Whatever lacks the unit tag counts as ground, including a contact that names no object.
    if (contact.object && contact.object->HasTag(GameTagsAndLayers::UNIT_TAG)) return;
    Send();
}

}  // namespace GameCore
