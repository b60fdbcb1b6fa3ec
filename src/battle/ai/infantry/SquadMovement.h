#pragma once

#include <optional>

#include "battle/ai/infantry/SoldierParts.h"
#include "engine/core/Curve.h"

namespace GameCore {

class SoldierSquad;

namespace Infantry {

/// How a squad slows down for its stragglers.
struct SquadMoveSpeedSettings {
    static void Describe(Engine::Fields<SquadMoveSpeedSettings>& fields);

    /// m/s for the average gap and the largest gap of one soldier to its marker, in metres.
    float GetMaxSpeed(float currentAverageGap, float currentMaxOneSoldierGap) const;

    float MaxSpeed = 3.5f;                      ///< m/s
    float MinSoldierGapToStartSlowingDown = 3;  ///< m
    float StopAtOneSoldierGap = 8;              ///< m
    Engine::Curve OneSoldierGapSlowdownCurve = Engine::Curve::EaseInOut(0, 1, 1, 0);
    float MinAverageGapToStartSlowingDown = 1;  ///< m
    float StopAtAverageGap = 5;                 ///< m
    Engine::Curve AverageGapSlowdownCurve = Engine::Curve::EaseInOut(0, 1, 1, 0);
};

}  // namespace Infantry

/// Walks the squad's anchor after its `Target`, at the pace of its slowest soldiers.
class SoldierSquadMovementController : public SoldierMovementController {
public:
    static void Describe(Engine::Fields<SoldierSquadMovementController>& fields);

    /// The speed for the soldiers' present gaps; none while no soldier lives.
    std::optional<float> SpeedForGaps() const;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    static constexpr float SpeedUpdatePeriod = 1;  ///< s

    Engine::Routine UpdateSpeed();

    Engine::Ref<SoldierSquad> _squad;
    Infantry::SquadMoveSpeedSettings _moveSpeedSettings;
    Engine::RoutineHandle _updateSpeedRoutine;
};

}  // namespace GameCore
