#pragma once

#include <string>

#include "battle/units/UnitInterfaces.h"
#include "engine/scene/Component.h"

namespace GameCore {

class CannonController;
class DamageZone;
class Unit;
class UIMessage;
class UIMessageBackground;
class UIMultipleMessages;

/// Warns when the last box is down to its last five shells.
class UICannonMessages : public Engine::Component {
public:
    static void Describe(Engine::Fields<UICannonMessages>& fields);

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void OnBulletChange(int count);

    Engine::Ref<UIMessage> messageHandler;
    Engine::Ref<UIMessageBackground> messageBackground;
    Engine::Ref<CannonController> cannonController;
};

/// Tells of a mission condition's end, green for a win and red for a loss.
class UIConditionMessage : public Engine::Component {
public:
    static void Describe(Engine::Fields<UIConditionMessage>& fields);

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void OnMessage(const std::string& text, bool isWin);

    Engine::Ref<UIMessage> messageHandler;
    Engine::Ref<UIMessageBackground> messageBackground;
};

/// The outcome of the player's hits: why one failed, a hit on a friend, and the damage floating over the victim.
class UIDamageMessage : public Engine::Component {
public:
    static void Describe(Engine::Fields<UIDamageMessage>& fields);

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void OnDamageFailed(const Engine::Ref<Unit>& unit, const DamagePtr& damage, const Engine::Ref<DamageZone>& zone);
    void OnFriendlyFire(const Engine::Ref<Unit>& unit, const DamagePtr& damage);
    void ShowDamage(const Engine::Ref<UIMultipleMessages>& handler, const DamagePtr& damage);

    Engine::Ref<UIMessage> messageHandler;
    Engine::Ref<UIMessageBackground> messageBackground;
    Engine::Ref<UIMultipleMessages> damageMessagesHandler;
    Engine::Ref<UIMultipleMessages> critMessagesHandler;
    bool _disableDamageAmount = false;  ///< numbers for critical hits only
};

}  // namespace GameCore
