/*
 * Releases a pack from one point, holding each vehicle back until the one before it is out of the
 * way, and describes the lane component that the pack then follows. The obstruction flag is raised
 * for the length of each wait and also picks the colour of the debug sphere.
 */
#include "pvp/creeps/PvpSpawner.h"

#include "battle/units/Unit.h"
#include "engine/content/Fields.h"
#include "missions/Pathway.h"
#include "pvp/world/PvpCreep.h"
#include "toolkit/debug/Gizmos.h"

namespace GameCore {

using namespace Engine;

REGISTER_TYPE(PvpSpawner, Component);
REGISTER_TYPE(PvpLine, Component);

void PvpSpawner::Describe(Fields<PvpSpawner>& fields) {
    fields.Add("spawnExitDistance", &PvpSpawner::_spawnExitDistance).Add("drawGizmos", &PvpSpawner::_drawGizmos);
}

Routine PvpSpawner::SpawnUnits(std::vector<InstantiateCreep> creators, PvpCreepSpawnImpl::StopCondition) {
    for (const InstantiateCreep& create : creators) {
        const Ref<PvpCreep> creep = create(GetTransform());
        IsObstructed = true;
        do {
            // The wait comes before the test, so a vehicle holds the spawner for at least one
            // check period even if it dies at once. With an exit distance of 3, a creep at 2.9
            // keeps the next one waiting and a creep at 3 lets it through. A creep that is dead or
            // gone no longer blocks.
            co_await _waitExitCheckPeriod;
        } while (creep && creep->GetUnit() && !creep->GetUnit()->IsDead() &&
                 Distance(GetTransform()->Position(), creep->GetTransform()->Position()) < _spawnExitDistance);
        IsObstructed = false;
    }
}

void PvpSpawner::OnLateFrame() {
    if (!_drawGizmos) return;
    Gizmos::SetColor(IsObstructed ? Color{1, 0, 0, 1} : Color{0, 1, 0, 1});
    Gizmos::DrawSphere(GetTransform()->Position(), _spawnExitDistance);
}

void PvpLine::Describe(Fields<PvpLine>& fields) {
    fields.Required("path", &PvpLine::_path).Add("capturePoints", &PvpLine::_capturePoints);
}

}  // namespace GameCore
