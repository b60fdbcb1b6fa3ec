#pragma once

#include <vector>

#include "battle/ai/targeting/FightTarget.h"
#include "battle/units/damage/DamageZone.h"
#include "engine/scene/Component.h"

namespace GameCore {

class StaticUnit;

/// A destructible building of a side's base; its destruction scores for whoever destroyed it.
class PvpBuilding : public Engine::Component, public IFightTarget_Ihw, public IDeathable {
public:
    static void Describe(Engine::Fields<PvpBuilding>& fields);

    const Engine::Ref<StaticUnit>& GetUnit() const { return _unit; }
    int ScoreForDestruction() const { return _scoreForDestruction; }

    /// Raises `DestroyedEvent` with the unit's last damage.
    void Death() override;

    int Priority() const override;
    Team GetTeam() const override;
    /// Not answered; nothing in a match asks.
    int TeamId() const override;
    bool IsEnemy(const ::Template::FightTargets::IHaveTeam& another) const override;
    Engine::Ref<Engine::Transform> GetTransform() const override { return Component::GetTransform(); }
    bool IsAlive() const override;
    bool IsSceneObjectDestroyed() const override;

    Engine::Event<Engine::Ref<PvpBuilding>, DamagePtr> DestroyedEvent;

private:
    Engine::Ref<StaticUnit> _unit;
    int _scoreForDestruction = 0;
};

/// A side's base: its buildings, one of them the main one.
class PvpBase : public Engine::Component {
public:
    static void Describe(Engine::Fields<PvpBase>& fields);

    const std::vector<Engine::Ref<PvpBuilding>>& Buildings() const { return _buildings; }
    const Engine::Ref<PvpBuilding>& MainBuilding() const { return _mainBuilding; }

private:
    std::vector<Engine::Ref<PvpBuilding>> _buildings;
    Engine::Ref<PvpBuilding> _mainBuilding;
};

/// A base's shield: the player's shells do nothing to it, only spark; the bots' shells pass.
class DamageZonePvpBase : public DamageZone {
public:
    void Effect(const DamagePtr& damage) override;
    /// The splash of the player's shells is refused as their hits are.
    void BlastEffect(const DamagePtr& damage) override { Effect(damage); }

    Engine::Event<Engine::Ref<DamageZonePvpBase>, DamagePtr> DamageDeniedEvent;
};

}  // namespace GameCore
