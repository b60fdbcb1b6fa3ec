#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "battle/ai/targeting/FightController.h"
#include "battle/units/UnitData.h"
#include "toolkit/routines/Runners.h"

namespace GameCore {

class PvpCreep;
class PvpLine;
class PvpPlayer;
class PvpSpawner;
class Unit;
struct PvpPlayerLineSettings;

/// The routines that send a side's packs of creeps down its lines.
class PvpCreepSpawnImpl {
public:
    using StopCondition = ::Vuroza::UnitComponents::StopCondition;
    using InstantiateCreep = std::function<Engine::Ref<PvpCreep>(const Engine::Ref<Engine::Transform>& spawnNode)>;

    /// One vehicle of a pack.
    class CreepSpawnSettings {
    public:
        CreepSpawnSettings(Engine::Ref<Unit> unitTemplate, GameCore::UnitData unitData, int scoreForDestruction)
            : _unitTemplate(std::move(unitTemplate)),
              _unitData(std::move(unitData)),
              _scoreForDestruction(scoreForDestruction) {}

        const Engine::Ref<Unit>& UnitTemplate() const { return _unitTemplate; }
        const GameCore::UnitData& UnitData() const { return _unitData; }
        int ScoreForDestruction() const { return _scoreForDestruction; }

    private:
        Engine::Ref<Unit> _unitTemplate;
        GameCore::UnitData _unitData;
        int _scoreForDestruction = 0;
    };

    /// One line of one side.
    class CreepSpawnPlayerArgs {
    public:
        CreepSpawnPlayerArgs(Engine::Ref<PvpPlayer> creepOwner, Engine::Ref<PvpSpawner> spawner,
                             std::vector<CreepSpawnSettings> creepsOnLine, float spawnPeriodSec)
            : _creepOwner(std::move(creepOwner)),
              _spawner(std::move(spawner)),
              _creepsOnLine(std::move(creepsOnLine)),
              _spawnPeriodSec(spawnPeriodSec) {}

        const Engine::Ref<PvpPlayer>& CreepOwner() const { return _creepOwner; }
        const Engine::Ref<PvpSpawner>& Spawner() const { return _spawner; }
        /// One pack, in the order the vehicles leave.
        const std::vector<CreepSpawnSettings>& CreepsOnLine() const { return _creepsOnLine; }
        float SpawnPeriodSec() const { return _spawnPeriodSec; }  ///< s

    private:
        Engine::Ref<PvpPlayer> _creepOwner;
        Engine::Ref<PvpSpawner> _spawner;
        std::vector<CreepSpawnSettings> _creepsOnLine;
        float _spawnPeriodSec = 0;
    };

    using PlayerLines = std::pair<Engine::Ref<PvpPlayer>, std::vector<PvpPlayerLineSettings>>;

    /// Runs a line routine for each of a player's spawners and lines that has settings, all at once, on the runner;
    /// ends when they all have.
    static Engine::Routine SpawnCreepsOnLines(Template::Tools::Runner routineRunner, std::vector<PlayerLines> players,
                                              StopCondition stopCondition);
    /// A pack at the start and then every period, until the condition holds.
    static Engine::Routine SpawnCreepsOnLine(Engine::Ref<PvpLine> line, CreepSpawnPlayerArgs spawnArgs,
                                             StopCondition stopCondition);
    static Engine::Routine SpawnCreepPack(Engine::Ref<PvpLine> line, CreepSpawnPlayerArgs spawnArgs,
                                          StopCondition stopCondition);
    /// Makes one vehicle of the side at the node: on the side's team, patrolling the lane, registered with the side.
    static InstantiateCreep CreateUnitGenerator(Engine::Ref<PvpPlayer> owner, Engine::Ref<PvpLine> line,
                                                CreepSpawnSettings creepSettings);
};

}  // namespace GameCore
