/*
 * Spawns packs of creeps as nested routines. The outermost starts one routine for each line, each
 * line routine launches a pack when its period is due, and the pack routine turns its settings
 * into creator functions that it hands to the spawner. The spawner calls a creator only when the
 * vehicle's turn comes, and it is there that the unit is built, given its side and set patrolling.
 */
#include "pvp/creeps/PvpCreepSpawnImpl.h"

#include "battle/ai/states/PathStates.h"
#include "battle/ai/states/UnitStateMachine.h"
#include "battle/units/Unit.h"
#include "battle/units/movement/pathways/PathwayFollower.h"
#include "battle/units/parts/UnitKinds.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "missions/Pathway.h"
#include "pvp/creeps/PvpSpawner.h"
#include "pvp/match/PvpInitData.h"
#include "pvp/match/PvpPlayer.h"
#include "pvp/world/PvpCreep.h"

namespace GameCore {

using namespace Engine;
using ::Vuroza::UnitComponents::PathwayFollower;

namespace {

// An empty condition means "never stop". The test for emptiness has to come first, as calling an
// empty std::function throws.
bool Holds(const PvpCreepSpawnImpl::StopCondition& stopCondition) { return stopCondition && stopCondition(); }

}  // namespace

Routine PvpCreepSpawnImpl::SpawnCreepsOnLines(Template::Tools::Runner routineRunner, std::vector<PlayerLines> players,
                                              StopCondition stopCondition) {
    std::vector<RoutineHandle> lines;
    for (const auto& [player, linesSettings] : players) {
        const auto& spawnersAndLines = player->SpawnersAndLines();
        // Settings and lines are paired by index, and the surplus on either side is ignored: with
        // 3 lines and 2 settings, the third line stays quiet.
        const size_t count = std::min(spawnersAndLines.size(), linesSettings.size());
        for (size_t i = 0; i < count; ++i) {
            const PvpPlayerLineSettings& settings = linesSettings[i];
            CreepSpawnPlayerArgs args(player, spawnersAndLines[i].Spawner(), settings.CreepsSpawnSettings,
                                      settings.SpawnPeriodSec);
            lines.push_back(routineRunner->StartCoroutine(
                SpawnCreepsOnLine(spawnersAndLines[i].Line(), std::move(args), stopCondition)));
        }
    }
    // The handles are awaited in turn, but the lines already run side by side; this only delays
    // the end until the slowest has finished.
    for (const RoutineHandle& line : lines) co_await line;
}

// The arguments have to be taken by value. The caller builds them inside a loop, and this routine
// is still using them long after that iteration is over.
Routine PvpCreepSpawnImpl::SpawnCreepsOnLine(Ref<PvpLine> line, CreepSpawnPlayerArgs spawnArgs,
                                             StopCondition stopCondition) {
    Log::Info("Spawning creeps for " + spawnArgs.CreepOwner()->GetObject()->Name() + ", line " +
              line->GetObject()->Name());
    float nextSpawnTime = Time::Now();
    // The condition is tested between packs and between waits, so a stop takes effect only after
    // the pack under way has left.
    while (!Holds(stopCondition)) {
        // The clock is polled every half second, so a pack can start slightly after it is due.
        if (Time::Now() < nextSpawnTime) {
            co_await Seconds(0.5f);
            continue;
        }
        // The next time is counted from the last due time and not from now, so delays do not add
        // up. With a start at 100 and a period of 10, a pack that takes until 125 to leave is
        // followed at once by the one due at 110, and later packs catch up likewise.
        nextSpawnTime += spawnArgs.SpawnPeriodSec();
        const int packStartedAt = Time::Frame();
        co_await SpawnCreepPack(line, spawnArgs, stopCondition);
        // An empty pack at a period of 0 would otherwise go round for ever within the frame.
        if (Time::Frame() == packStartedAt) co_await NextFrame;
    }
}

Routine PvpCreepSpawnImpl::SpawnCreepPack(Ref<PvpLine> line, CreepSpawnPlayerArgs spawnArgs,
                                          StopCondition stopCondition) {
    std::vector<InstantiateCreep> creators;
    for (const CreepSpawnSettings& settings : spawnArgs.CreepsOnLine()) {
        creators.push_back(CreateUnitGenerator(spawnArgs.CreepOwner(), line, settings));
    }
    co_await spawnArgs.Spawner()->SpawnUnits(std::move(creators), std::move(stopCondition));
}

PvpCreepSpawnImpl::InstantiateCreep PvpCreepSpawnImpl::CreateUnitGenerator(Ref<PvpPlayer> owner, Ref<PvpLine> line,
                                                                           CreepSpawnSettings creepSettings) {
    // Everything is captured by value, since the creator may run many seconds later, once the
    // vehicles ahead of it have cleared the spawner.
    return [owner, line, creepSettings](const Ref<Transform>& spawnNode) {
        const Ref<Unit> unit =
            Instantiate(creepSettings.UnitTemplate(), spawnNode->Position(), spawnNode->Rotation(), owner->UnitsRoot());
        unit->SetTeam(owner->Team());
        unit->SetData(creepSettings.UnitData());

        const Ref<PvpCreep> creep = unit->GetObject()->Add<PvpCreep>();
        creep->Set(unit, creepSettings.ScoreForDestruction(), owner);

        const Ref<BattleVehicleUnitType> vehicle = unit->GetObject()->Get<BattleVehicleUnitType>();
        // The patrol set up below works on this component, so a template without it cannot be used
        // as a creep.
        if (!vehicle) {
            throw std::logic_error("Creep " + unit->GetObject()->Name() +
                                   " is not a BattleVehicleUnitType: not implemented");
        }

        const Ref<PathwayFollower> follower = unit->GetObject()->GetOrAdd<PathwayFollower>();
        // The lane is added before the state machine runs, so the patrol state is given a follower
        // that already has its path.
        follower->AddPathway(MovementBehaviourPathwayPair{.movementBehaviour = {}, .scenePathway = line->Path()});

        auto initializer = std::make_shared<Patrol_StateInitializer>();
        initializer->GetComponentsInEditor(vehicle);
        vehicle->SetBaseState(initializer);

        UnitStates::ManeuveringData maneuvering;
        maneuvering.enableManeuvering = false;
        const Ref<UnitStateMachine> machine = vehicle->StateMachine();
        machine->Run(std::make_shared<Patrol_UnitState>(machine, follower, *vehicle, maneuvering,
                                                        UnitStates::AttackSettings(), nullptr));

        // Registration comes last, so the side receives a creep that already has its team, data
        // and patrol.
        owner->RegisterCreep(creep);
        return creep;
    };
}

}  // namespace GameCore
