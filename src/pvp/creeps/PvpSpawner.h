#pragma once

#include <vector>

#include "engine/routine/Wait.h"
#include "engine/scene/Component.h"
#include "pvp/creeps/PvpCreepSpawnImpl.h"

namespace GameCore {

class ScenePathway;

/// Where a side's creeps enter a line: one vehicle at a time, the next once the last has driven clear.
class PvpSpawner : public Engine::Component {
public:
    using InstantiateCreep = PvpCreepSpawnImpl::InstantiateCreep;

    static void Describe(Engine::Fields<PvpSpawner>& fields);

    /// Creates the vehicles one after another at this node. The condition is not consulted: a pack once begun leaves
    /// whole.
    Engine::Routine SpawnUnits(std::vector<InstantiateCreep> creators, PvpCreepSpawnImpl::StopCondition stopCondition);

    /// A new vehicle is still near.
    bool IsObstructed = false;

protected:
    void OnLateFrame() override;

private:
    float _spawnExitDistance = 3;  ///< m a new vehicle must reach before the next is made
    Engine::Delay _waitExitCheckPeriod = Engine::Seconds(0.5f);
    bool _drawGizmos = false;
};

/// A side's lane: the pathway its creeps patrol, and capture points along it that nothing reads.
class PvpLine : public Engine::Component {
public:
    static void Describe(Engine::Fields<PvpLine>& fields);

    const Engine::Ref<ScenePathway>& Path() const { return _path; }
    const std::vector<Engine::Ref<Engine::Transform>>& CapturePoints() const { return _capturePoints; }

private:
    Engine::Ref<ScenePathway> _path;
    std::vector<Engine::Ref<Engine::Transform>> _capturePoints;
};

}  // namespace GameCore
