#pragma once

#include <memory>
#include <vector>

#include "battle/units/Team.h"
#include "battle/units/UnitInterfaces.h"
#include "engine/scene/Component.h"

namespace Engine {
template <class T>
class Fields;
}

namespace GameCore {

class IPvpMatchContext;
class PvpBase;
class PvpBuilding;
class PvpCannon;
class PvpCannonPosition;
class PvpCreep;
class PvpLine;
class PvpPlayerInitData;
class PvpSpawner;

/// One side of a match, the player's or a bot's: its firing positions, base, creeps and the gun that stands for it.
/// It passes on what happens to them as its own events.
class PvpPlayer : public Engine::Component {
public:
    /// A creep spawner with the line its creeps walk.
    struct SpawnerAndLine {
        static void Describe(Engine::Fields<SpawnerAndLine>& fields);

        const Engine::Ref<PvpSpawner>& Spawner() const { return _spawner; }
        const Engine::Ref<PvpLine>& Line() const { return _line; }

        Engine::Ref<PvpSpawner> _spawner;
        Engine::Ref<PvpLine> _line;
    };

    static void Describe(Engine::Fields<PvpPlayer>& fields);

    const GameCore::Team& Team() const { return _team; }
    const Engine::Ref<Engine::Transform>& CannonRoot() const { return _cannonRoot; }
    const std::vector<Engine::Ref<PvpCannonPosition>>& CannonPositions() const { return _cannonPositions; }
    const Engine::Ref<PvpBase>& Base() const { return _base; }
    const std::vector<SpawnerAndLine>& SpawnersAndLines() const { return _spawnersAndLines; }
    const std::vector<Engine::Ref<PvpCreep>>& Creeps() const { return _creeps; }
    const Engine::Ref<Engine::Transform>& UnitsRoot() const { return _unitsRoot; }

    /// Stores the side's data for the match and renames the object after the player.
    void Set(std::shared_ptr<const PvpPlayerInitData> initData);
    const std::shared_ptr<const PvpPlayerInitData>& InitData() const { return _initData; }

    /// Replaces the side's gun by a new one on the position.
    void InstantiatePlayerCannon(const Engine::Ref<IPvpMatchContext>& matchContext,
                                 const Engine::Ref<PvpCannonPosition>& position);
    void DestroyPlayerCannon();
    void RegisterCreep(const Engine::Ref<PvpCreep>& creep);

    /// The current gun; a destroyed one stays until it is replaced or removed.
    Engine::Ref<PvpCannon> CannonInstance;

    Engine::Event<Engine::Ref<PvpPlayer>, Engine::Ref<PvpCannon>, Engine::Ref<PvpCannonPosition>>
        CannonPositionSwitchEvent;
    Engine::Event<Engine::Ref<PvpPlayer>, Engine::Ref<PvpCannon>, DamagePtr> CannonDamagedEvent;
    Engine::Event<Engine::Ref<PvpPlayer>, Engine::Ref<PvpCannon>> CannonRespawnEvent;
    Engine::Event<Engine::Ref<PvpPlayer>, Engine::Ref<PvpCannon>, DamagePtr> CannonDeathEvent;
    Engine::Event<Engine::Ref<PvpPlayer>, Engine::Ref<PvpBuilding>, DamagePtr> BuildingLostEvent;
    Engine::Event<Engine::Ref<PvpPlayer>, Engine::Ref<PvpCreep>, DamagePtr> CreepLostEvent;

protected:
    void OnCreated() override;

private:
    void OnCannonDamaged(const Engine::Ref<PvpCannon>& cannon, const DamagePtr& damage);
    void OnCannonDeath(const Engine::Ref<PvpCannon>& cannon, const DamagePtr& damage);
    void OnCannonSwitchPosition(const Engine::Ref<PvpCannon>& cannon, const Engine::Ref<PvpCannonPosition>& position);
    void OnBuildingDestroyed(const Engine::Ref<PvpBuilding>& building, const DamagePtr& damage);
    void OnCreepDeath(const Engine::Ref<PvpCreep>& creep, const DamagePtr& damage);

    GameCore::Team _team;
    Engine::Ref<Engine::Transform> _cannonRoot;
    std::vector<Engine::Ref<PvpCannonPosition>> _cannonPositions;
    Engine::Ref<PvpBase> _base;
    std::vector<SpawnerAndLine> _spawnersAndLines;
    std::vector<Engine::Ref<PvpCreep>> _creeps;
    std::vector<Engine::Ref<PvpCreep>> _preInstantiatedUnits;
    Engine::Ref<Engine::Transform> _unitsRoot;
    std::shared_ptr<const PvpPlayerInitData> _initData;
};

/// On the player's gun while the match hides health: an enemy's bar shows while the player's gun hits it.
class PvpRevealCannonHealth : public Engine::Component {
public:
    /// Once; throws the second time.
    void Set(const Engine::Ref<PvpPlayer>& observablePlayer, std::vector<Engine::Ref<PvpPlayer>> enemyPlayers);
    static void SetHpVisible(const Engine::Ref<PvpPlayer>& player, bool visible);

protected:
    void OnDestroyed() override;

private:
    void OnEnemyDamaged(const Engine::Ref<PvpPlayer>& enemy, const Engine::Ref<PvpCannon>& cannon,
                        const DamagePtr& damage);
    void OnEnemyDeath(const Engine::Ref<PvpPlayer>& enemy, const Engine::Ref<PvpCannon>& cannon,
                      const DamagePtr& damage);
    void OnEnemySwitchPosition(const Engine::Ref<PvpPlayer>& enemy, const Engine::Ref<PvpCannon>& cannon,
                               const Engine::Ref<PvpCannonPosition>& position);

    Engine::Ref<PvpPlayer> _observablePlayer;
    std::vector<Engine::Ref<PvpPlayer>> _enemyPlayers;
};

}  // namespace GameCore
