#pragma once

#include <optional>

#include "battle/units/UnitName.h"
#include "engine/scene/Component.h"
#include "game/economy/CostData.h"

namespace GameCore {

/// The stats of a unit's parts.
struct UnitPartsData {
    static void Describe(Engine::Fields<UnitPartsData>& fields);

    float ArmorPlateHp = 0;  ///< of each plate
    float AoeDamage = 0;
};

/// The stats of one kind of unit in one mission, scaled to the gun that the mission expects.
struct UnitData {
    static void Describe(Engine::Fields<UnitData>& fields);

    /// The kind's localised name.
    static std::string GetLocalKey(UnitName name);

    RewardData rewardData;
    UnitName unitName = UnitName::None;
    float damage = 0;
    float hp = 0;
    float fullArmor = 0;
    std::optional<GameCore::UnitPartsData> UnitPartsData;
};

/// A component that takes its values from a record of the tables.
template <class T>
class IDataReceiver {
public:
    virtual ~IDataReceiver() = default;
    virtual void SetData(const T& sheetData) = 0;
};

/// Names the kind of the unit or barrel on its object, so that the mission can hand it the kind's stats.
class UnitDataProvider : public Engine::Component {
public:
    static void Describe(Engine::Fields<UnitDataProvider>& fields);

    /// Passes the record to the `IDataReceiver<UnitData>` on this object.
    void SetUnitData(const UnitData& data);

    UnitName Name = UnitName::None;
};

}  // namespace GameCore
