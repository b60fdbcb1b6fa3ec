#pragma once

#include "battle/cannon/records/CannonKey.h"
#include "game/campaign/MissionKey.h"
#include "meta/upgrades/ParameterType.h"

namespace GameCore {

/// How a stat stands against a recommendation. A part of a gun gets `Passes` joined with the flags of its stats.
enum class RecommendationPassType {
    None = 0,
    Passes = 1,
    Warning = 2,       ///< met by the next level
    Blocked = 4,       ///< met by a later level
    Inaccessible = 8,  ///< out of this gun's reach
};
ENUM_NAMES(RecommendationPassType, None, Passes, Warning, Blocked, Inaccessible);

constexpr RecommendationPassType operator|(RecommendationPassType a, RecommendationPassType b) {
    return static_cast<RecommendationPassType>(static_cast<int>(a) | static_cast<int>(b));
}

constexpr bool HasFlag(RecommendationPassType flags, RecommendationPassType flag) { return (flags | flag) == flags; }

/// The gun stats that one mission expects; its enemies are scaled to them. 0 asks for nothing.
class GradeRecommendationData : public IParametrable {
public:
    static void Describe(Engine::Fields<GradeRecommendationData>& fields);

    MissionKey GetMissionKey() const { return {campaign, missionMode, id}; }
    CannonType GetCannonType() const { return CannonType::Artillery; }

    ParameterValues Parameters() const override;
    float GetParameterValue(ParameterType type) const override;

    int id = 0;
    MissionMode missionMode = MissionMode::Main;
    int campaign = 0;
    int damage = 0;
    int range = 0;          ///< m
    float reloadSpeed = 0;  ///< s; lower is better
    int ammunition = 0;
    float critDamage = 0;
    float critChance = 0;  ///< %
    float armor = 0;
    float penetration = 0;
    float accuracy = 0;
};

}  // namespace GameCore
