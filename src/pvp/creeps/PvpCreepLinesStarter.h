#pragma once

#include <vector>

#include "battle/units/UnitData.h"
#include "engine/scene/Component.h"

namespace GameCore {

class PvpPlayer;
class Unit;

/// Sends a side's packs of creeps down its lines from the scene's start, for a scene that tries lines out on its own:
/// a match itself spawns no creeps.
class PvpCreepLinesStarter : public Engine::Component {
public:
    struct Creep {
        static void Describe(Engine::Fields<Creep>& fields);

        Engine::Ref<Unit> unitTemplate;
        UnitData unitData;
        int scoreForDestruction = 0;
    };

    /// The pack and period of one of the side's lines, in the side's order of lines.
    struct Line {
        static void Describe(Engine::Fields<Line>& fields);

        float spawnPeriodSec = 10;  ///< s
        std::vector<Creep> creeps;
    };

    static void Describe(Engine::Fields<PvpCreepLinesStarter>& fields);

protected:
    void OnStarted() override;

private:
    Engine::Ref<PvpPlayer> _player;
    std::vector<Line> _lines;
};

}  // namespace GameCore
