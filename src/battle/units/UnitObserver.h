#pragma once

#include "engine/scene/Component.h"

namespace GameCore {

class BaseUnit;

/// Tells a mission when the last active enemy, or the last active ally, is gone. Units without a team and those marked
/// `dontUseInConditions` do not count, and nothing is told while no unit at all is enabled.
class UnitObserver : public Engine::Component {
public:
    static inline Engine::Static<Engine::Event<>> OnEnemyUnitsGone;
    static inline Engine::Static<Engine::Event<>> OnAlliedUnitsGone;

    /// The enemies placed under the observer's "Units" and "Trains", active or not, less the enemies that have died.
    static inline Engine::Static<int> EnemyCount;

    /// As of the last frame.
    int ActiveAlliedUnitsCount = 0;
    int ActiveEnemyUnitsCount = 0;

protected:
    void OnStarted() override;

private:
    void OnFrame() override;
    void OnUnitDied(const Engine::Ref<BaseUnit>& died);

    /// A child or a grandchild.
    Engine::Ref<Engine::Transform> FindContainer(std::string_view name) const;
};

}  // namespace GameCore
