#pragma once

#include "battle/units/UnitInterfaces.h"
#include "engine/scene/Component.h"

namespace GameCore {

class PvpPlayer;
class Unit;

/// A ground unit of a side that walks the side's lines; its death scores for whoever killed it.
class PvpCreep : public Engine::Component {
public:
    static void Describe(Engine::Fields<PvpCreep>& fields);

    /// Listens for the unit's death, which it reports once.
    void Set(const Engine::Ref<GameCore::Unit>& unit, int scoreForDestruction, const Engine::Ref<PvpPlayer>& owner);

    const Engine::Ref<GameCore::Unit>& GetUnit() const { return _unit; }
    void SetUnit(const Engine::Ref<GameCore::Unit>& unit) { _unit = unit; }
    int ScoreForDestruction() const { return _scoreForDestruction; }
    void SetScoreForDestruction(int score) { _scoreForDestruction = score; }

    Engine::Ref<PvpPlayer> Owner;
    Engine::Event<Engine::Ref<PvpCreep>, DamagePtr> DeathEvent;

protected:
    void OnDestroyed() override;

private:
    void OnUnitDied(const Engine::Ref<GameCore::Unit>& unit, const DamagePtr& damage);

    Engine::Ref<GameCore::Unit> _unit;
    int _scoreForDestruction = 0;
};

}  // namespace GameCore
