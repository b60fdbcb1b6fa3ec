/*
 * Turns the pack settings authored on a scene component into the settings the spawn routines take,
 * and starts those routines once when the component starts. The authored types exist for the
 * content reader; nothing here spawns by itself.
 */
#include "pvp/creeps/PvpCreepLinesStarter.h"

#include "battle/units/Unit.h"
#include "engine/content/Fields.h"
#include "pvp/creeps/PvpCreepSpawnImpl.h"
#include "pvp/match/PvpInitData.h"
#include "pvp/match/PvpPlayer.h"

namespace GameCore {

using namespace Engine;

REGISTER_TYPE(PvpCreepLinesStarter, Component);

void PvpCreepLinesStarter::Creep::Describe(Fields<Creep>& fields) {
    fields.Required("unitTemplate", &Creep::unitTemplate)
        .Required("unitData", &Creep::unitData)
        .Add("scoreForDestruction", &Creep::scoreForDestruction);
}

void PvpCreepLinesStarter::Line::Describe(Fields<Line>& fields) {
    fields.Add("spawnPeriodSec", &Line::spawnPeriodSec).Add("creeps", &Line::creeps);
}

void PvpCreepLinesStarter::Describe(Fields<PvpCreepLinesStarter>& fields) {
    fields.Required("player", &PvpCreepLinesStarter::_player).Add("lines", &PvpCreepLinesStarter::_lines);
}

void PvpCreepLinesStarter::OnStarted() {
    std::vector<PvpPlayerLineSettings> settings;
    // The order must be kept: the spawn routine matches settings to the player's spawners and
    // lines by index alone.
    for (const Line& line : _lines) {
        std::vector<PvpCreepSpawnImpl::CreepSpawnSettings> creeps;
        for (const Creep& creep : line.creeps) {
            creeps.emplace_back(creep.unitTemplate, creep.unitData, creep.scoreForDestruction);
        }
        settings.emplace_back(std::move(creeps), line.spawnPeriodSec);
    }
    // A null stop condition counts as one that never holds, so the packs keep coming for as long
    // as the routine is allowed to run.
    StartRoutine(PvpCreepSpawnImpl::SpawnCreepsOnLines(this, {{_player, std::move(settings)}}, nullptr));
}

}  // namespace GameCore
