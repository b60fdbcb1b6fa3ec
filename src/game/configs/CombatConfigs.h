#pragma once

#include "battle/units/damage/DamageData.h"
#include "game/configs/SheetDataAsset.h"

namespace GameCore {

/// What one class of weapon does to one armor.
struct ArmorPenetration {
    static void Describe(Engine::Fields<ArmorPenetration>& fields);

    float PenetrationValue() const { return penetrationValue / 100; }

    ArmorType armorType = ArmorType::None;
    float penetrationValue = 0;  ///< % of the damage
};

/// What one class of weapon does to each armor.
struct DamagePenetration {
    static void Describe(Engine::Fields<DamagePenetration>& fields);

    const ArmorPenetration* GetArmorPenetration(ArmorType armorType) const;
    float GetValue(ArmorType armorType) const;

    DamageArmorType damageArmorType = DamageArmorType::Default;
    std::vector<ArmorPenetration> armorPenetrations;
};

/// The armor table. In the registry.
class ArmorConfig : public Engine::DataAsset {
public:
    static void Describe(Engine::Fields<ArmorConfig>& fields);

    /// Throws a `DamagedFile` where a class of shell or an armor has no entry: every class meets every armor in the
    /// battles, and a table cut short at an entry's end would leave those hits doing nothing.
    void OnLoaded() override;

    /// A missing entry logs an error and gives 0.
    float GetValueMultiplier(DamageArmorType damageArmorType, ArmorType armorType) const;

private:
    std::vector<DamagePenetration> _penetrations;
};

/// How likely a shell is to glance off one armor.
struct RicochetData {
    static void Describe(Engine::Fields<RicochetData>& fields);

    ArmorType armorType = ArmorType::None;
    float baseChance = 0;     ///< %
    float increaseValue = 0;  ///< % added for each earlier hit that did not ricochet
};

/// The ricochet chances of the player's shells.
class RicochetChanceConfig : public SheetDataAsset<RicochetChanceConfig> {
public:
    static constexpr Utils::PathAttribute ResourcePath{"GoogleTables/RicochetChanceConfig"};

    const RicochetData* GetData(ArmorType armorType) const;
    /// In percent; 0 for an armor without a row. A negative `crewReduceChance` takes that percentage off.
    float TotalChance(ArmorType armorType, int attemptNumber, float crewReduceChance) const;

private:
    void SetSheet(const Sheet& sheet) override;

    std::vector<RicochetData> _ricochetsData;
};

/// The random spread of a shot's penetration. In the registry.
class PenetrationConfig : public Engine::DataAsset {
public:
    static void Describe(Engine::Fields<PenetrationConfig>& fields);

    float PercentOffset() const { return _percentOffset; }
    float GetRandomOffsetMultiplier() const;

private:
    float _percentOffset = 0;  ///< % either way
};

/// What the player's shots do to allies. In the registry.
class FriendlyFireConfig : public Engine::DataAsset {
public:
    static void Describe(Engine::Fields<FriendlyFireConfig>& fields);

    float Multiplier() const { return _multiplier; }

private:
    float _multiplier = 1;
};

/// One aim position across the spread, and how often it is drawn.
struct AccuracyWeight {
    static void Describe(Engine::Fields<AccuracyWeight>& fields);

    int point = 1;
    int weight = 0;
};

/// How shots are distributed across a gun's spread. In the registry.
class AccuracyWeightConfig : public Engine::DataAsset {
public:
    static void Describe(Engine::Fields<AccuracyWeightConfig>& fields);

    int GetMaxPoints() const { return static_cast<int>(_weights.size()); }
    /// 1 without any entry.
    int GetRandomWeightPoint() const;

    /// Draws in proportion to the weights; the first item when they are all 0, and none of an empty list.
    static const AccuracyWeight* GetRandomItem(const std::vector<AccuracyWeight>& items);

private:
    std::vector<AccuracyWeight> _weights;
};

/// The side effects of a hit. In the registry. Only the ricochet's speed is in use.
class HitConfig : public Engine::DataAsset {
public:
    static void Describe(Engine::Fields<HitConfig>& fields);

    float navMeshHoleSize = 4;    ///< m
    float navMeshHoleTime = 4;    ///< s
    float speedAffectRadius = 4;  ///< m
    float speedAffectTime = 4;    ///< s
    float speedMultiplier = 2;
    float neighborsAffectRadius = 30;  ///< m
    float ricochetMaxAngle = 25;       ///< degrees
    float ricochetDispersion = 0.2f;
    float ricochetSpeed = 50;  ///< m/s
};

}  // namespace GameCore
