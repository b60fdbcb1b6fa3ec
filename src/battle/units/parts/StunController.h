#pragma once

#include "battle/units/UnitInterfaces.h"
#include "battle/units/UnitName.h"
#include "battle/units/parts/HaltIcon.h"
#include "engine/scene/Component.h"

namespace GameCore {

class Unit;

class StunConfig : public Engine::DataAsset {
public:
    static void Describe(Engine::Fields<StunConfig>& fields);

    float Duration() const { return duration; }
    bool ContainsUnit(UnitName unitName) const { return std::ranges::count(units, unitName) > 0; }

    std::vector<UnitName> units;  ///< the kinds whose hits stun
    float duration = 0;           ///< s
};

/// Holds its unit still for a while after a hit by a kind that the config lists. Each such hit starts the time anew.
class StunController : public Engine::Component, public IDeathable, public IReviveable {
public:
    static void Describe(Engine::Fields<StunController>& fields);

    /// False while a stun lasts.
    bool CanMoving() const { return canMove; }
    /// s; 0 without a config.
    float Duration() const { return config ? config->Duration() : 0; }

    void ShowIco(bool animate) { _icon.Show(unitSelf, animate); }
    void HideIco(bool animate) { _icon.Hide(animate); }

    void Death() override;
    void Revive() override;

    Engine::Event<> OnAttack;

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void OnUnitDamaged(Engine::Ref<Unit> damagedUnit, DamagePtr damage);
    Engine::Routine StunTimer();

    Engine::Ref<StunConfig> config;
    HaltIcon _icon;
    Engine::Ref<Unit> unitSelf;
    bool canMove = true;
};

}  // namespace GameCore
