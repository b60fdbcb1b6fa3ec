/*
 * Turns static battle events into messages on the screen. Each component subscribes in OnEnabled
 * and unsubscribes in OnDisabled, and its handlers filter the event, build the text and pass it
 * on. Single-line texts go through Write, which also sets the background's look; damage numbers go
 * through ShowDamage to a UIMultipleMessages and are then placed in the world. Only condition
 * messages ask for priority, so they can replace a line that is showing.
 */
#include "battle/cannon/hud/messages/BattleMessageListeners.h"

#include <fmt/format.h>

#include "battle/cannon/gun/CannonController.h"
#include "battle/cannon/gun/CannonFire.h"
#include "battle/cannon/hud/messages/UIMessage.h"
#include "battle/units/Unit.h"
#include "engine/content/Fields.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/scene/Scenes.h"
#include "game/configs/ColorCollection.h"
#include "missions/conditions/Condition.h"
#include "screens/widgets/layout/TrackWorldPoint.h"
#include "toolkit/configs/ConfigsProvider.h"
#include "toolkit/text/Loc.h"

using namespace Engine;

namespace GameCore {

namespace {

/// The shell count at which the last box warns.
constexpr int LowAmmo = 5;

// The tag is left open, so the colour holds for the text that callers append.
std::string ColorTag(Color color) { return "<color=#" + ToHexRgb(color) + ">"; }

Ref<ColorCollection> Colors() { return ConfigsProvider::GetConfig<ColorCollection>(); }

// Either reference may be empty, and the other still does its part. Passing no material keeps the
// handler's default one.
void Write(const Ref<UIMessage>& handler, const Ref<UIMessageBackground>& background, const std::string& text,
           bool priority, MessagePresetType look) {
    if (background) background->Set(look);
    if (handler) handler->ShowMessage(text, std::nullopt, priority);
}

}  // namespace

REGISTER_TYPE(UICannonMessages, Component);

void UICannonMessages::Describe(Fields<UICannonMessages>& fields) {
    fields.Add("messageHandler", &UICannonMessages::messageHandler)
        .Add("messageBackground", &UICannonMessages::messageBackground);
}

void UICannonMessages::OnEnabled() {
    cannonController = Scenes::Find<CannonController>();
    CannonFire::OnBulletChange->Subscribe(this, &UICannonMessages::OnBulletChange);
}

void UICannonMessages::OnDisabled() { CannonFire::OnBulletChange->UnsubscribeAll(this); }

void UICannonMessages::OnBulletChange(int count) {
    // Equality, not "at most", makes the warning come once on the way down: a count going 6, 5, 4
    // warns at 5 alone.
    if (count != LowAmmo) return;
    // The lookup is repeated because the controller may not have been in the scene when this
    // component was enabled.
    if (!cannonController) cannonController = Scenes::Find<CannonController>();
    if (!cannonController || !cannonController->FireBehaviour()->AmmoBoxIsEmpty()) return;
    Write(messageHandler, messageBackground, Loc::Get("UI/Message.LowAmmo", {{"count", LowAmmo}}), false,
          MessagePresetType::Warning);
}

REGISTER_TYPE(UIConditionMessage, Component);

void UIConditionMessage::Describe(Fields<UIConditionMessage>& fields) {
    fields.Add("messageHandler", &UIConditionMessage::messageHandler)
        .Add("messageBackground", &UIConditionMessage::messageBackground);
}

void UIConditionMessage::OnEnabled() { Condition::OnMessage->Subscribe(this, &UIConditionMessage::OnMessage); }

void UIConditionMessage::OnDisabled() { Condition::OnMessage->UnsubscribeAll(this); }

void UIConditionMessage::OnMessage(const std::string& text, bool isWin) {
    const Color color = isWin ? Colors()->PositiveMessageColor() : Colors()->NegativeMessageColor();
    Write(messageHandler, messageBackground, ColorTag(color) + text, true,
          isWin ? MessagePresetType::Positive : MessagePresetType::Negative);
}

REGISTER_TYPE(UIDamageMessage, Component);

void UIDamageMessage::Describe(Fields<UIDamageMessage>& fields) {
    fields.Add("messageHandler", &UIDamageMessage::messageHandler)
        .Add("messageBackground", &UIDamageMessage::messageBackground)
        .Add("damageMessagesHandler", &UIDamageMessage::damageMessagesHandler)
        .Add("critMessagesHandler", &UIDamageMessage::critMessagesHandler)
        .Add("disableDamageAmount", &UIDamageMessage::_disableDamageAmount);
}

void UIDamageMessage::OnEnabled() {
    Unit::OnDamageFailed->Subscribe(this, &UIDamageMessage::OnDamageFailed);
    Unit::OnFriendlyFire->Subscribe(this, &UIDamageMessage::OnFriendlyFire);
    // Critical and ordinary hits feed separate handlers, either of which may be left unset.
    BaseUnit::OnCriticalHit->Subscribe(
        this, [this](const Ref<BaseUnit>&, const DamagePtr& damage) { ShowDamage(critMessagesHandler, damage); });
    BaseUnit::OnDamageHit->Subscribe(this, [this](const Ref<BaseUnit>&, const DamagePtr& damage) {
        // The flag is read at each hit, so a change takes effect without subscribing again.
        if (!_disableDamageAmount) ShowDamage(damageMessagesHandler, damage);
    });
}

// Two of the subscriptions are lambdas with no name to remove them by, so removal goes by owner.
// An event added in OnEnabled needs its line here, or it could call into a component that is
// disabled or gone.
void UIDamageMessage::OnDisabled() {
    Unit::OnDamageFailed->UnsubscribeAll(this);
    Unit::OnFriendlyFire->UnsubscribeAll(this);
    BaseUnit::OnCriticalHit->UnsubscribeAll(this);
    BaseUnit::OnDamageHit->UnsubscribeAll(this);
}

void UIDamageMessage::OnDamageFailed(const Ref<Unit>&, const DamagePtr& damage, const Ref<DamageZone>&) {
    // Failed hits by anyone but the player stay silent.
    if (!damage->IsPlayer || !damage->CanShowInUI) return;
    // The order ranks the reasons: a ricochet wins if both flags are set, and the armour text is
    // what remains when neither is.
    const char* term = damage->IsRicochet             ? "UI/DamageFailed.Ricochet"
                       : damage->IsDidNotBreakThrough ? "UI/DidnotBreakThrough"
                                                      : "UI/DamageFailed.Armor";
    Write(messageHandler, messageBackground, Loc::Localized(term), false, MessagePresetType::Warning);
}

void UIDamageMessage::OnFriendlyFire(const Ref<Unit>&, const DamagePtr& damage) {
    if (!damage->IsPlayer) return;
    Write(messageHandler, messageBackground,
          ColorTag(Colors()->NegativeMessageColor()) + Loc::Localized("UI/DamageFailed.Friendly"), false,
          MessagePresetType::Negative);
}

void UIDamageMessage::ShowDamage(const Ref<UIMultipleMessages>& handler, const DamagePtr& damage) {
    // The collision is required because the number's place in the world is worked out from it
    // below.
    if (!handler || !damage->IsPlayer || !damage->LastCollision || !damage->CanShowInUI) return;
    // A hit that took nothing (a shield set its multiplier to 0) tells its refusal elsewhere; "-0" would say nothing.
    if (damage->TotalDamage() <= 0) return;
    handler->ShowMessage(fmt::format("-{}", damage->TotalDamage()), std::nullopt, false);
    // Read straight after ShowMessage, while the handler's last message is still the widget that
    // took this number. It is empty if the handler has no template.
    const Ref<UIMessage> shown = handler->LastMessage();
    const auto tracker = shown ? shown->Get<TrackWorldPoint>() : nullptr;
    // Without a tracker the number still shows; it just isn't given a world point.
    if (!tracker) return;
    const Contact& contact = *damage->LastCollision;
    // The place comes from the contact's own collider, else from its other collider, else from the
    // bare contact point.
    const Ref<Collider> hit = contact.ownCollider ? contact.ownCollider : contact.collider;
    const Vector3 at = hit ? hit->GetTransform()->Position() : contact.point;
    // The offset lifts the number by 1 and shifts it along this component's right axis: a hit at
    // (2, 0, 5) with right (1, 0, 0) puts it at (3, 1, 5).
    tracker->SetTargetPoint(at + Vector3(0, 1, 0) + GetTransform()->Right());
}

}  // namespace GameCore
