#pragma once

#include <optional>
#include <vector>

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
    /// The speed for these gaps of members to their markers, m; none without any.
    std::optional<float> SpeedForGaps(const std::vector<float>& gaps) const;

    float MaxSpeed = 3.5f;                      ///< m/s
    float MinSoldierGapToStartSlowingDown = 3;  ///< m
    float StopAtOneSoldierGap = 8;              ///< m
    Engine::Curve OneSoldierGapSlowdownCurve = Engine::Curve::EaseInOut(0, 1, 1, 0);
    float MinAverageGapToStartSlowingDown = 1;  ///< m
    float StopAtAverageGap = 5;                 ///< m
    Engine::Curve AverageGapSlowdownCurve = Engine::Curve::EaseInOut(0, 1, 1, 0);
};

}  // namespace Infantry

/// Walks a squad's anchor after its `Target`, and sets its pace once a second by how far its members are behind
/// their markers.
class SquadPaceMovementController : public SoldierMovementController {
public:
    static void Describe(Engine::Fields<SquadPaceMovementController>& fields);

    /// The speed for the members' present gaps; none while no member has a marker.
    std::optional<float> SpeedForGaps() const;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

    /// m, of each member that has a marker to its marker.
    virtual std::vector<float> Gaps() const = 0;

private:
    static constexpr float SpeedUpdatePeriod = 1;  ///< s

    Engine::Routine UpdateSpeed();

    Infantry::SquadMoveSpeedSettings _moveSpeedSettings;
    Engine::RoutineHandle _updateSpeedRoutine;
};

/// Walks a soldier squad's anchor at the pace of its slowest soldiers.
class SoldierSquadMovementController : public SquadPaceMovementController {
public:
    static void Describe(Engine::Fields<SoldierSquadMovementController>& fields);

protected:
    std::vector<float> Gaps() const override;

private:
    Engine::Ref<SoldierSquad> _squad;
};

}  // namespace GameCore
