/*
 * Loads the stat records of units and their parts, and passes a unit's record to whichever
 * component on the same object receives it.
 */
#include "battle/units/UnitData.h"

#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "toolkit/text/Loc.h"

namespace GameCore {

using namespace Engine;

void UnitPartsData::Describe(Fields<UnitPartsData>& fields) {
    fields.Add("ArmorPlateHp", &UnitPartsData::ArmorPlateHp).Add("AoeDamage", &UnitPartsData::AoeDamage);
}

void UnitData::Describe(Fields<UnitData>& fields) {
    fields.Add("rewardData", &UnitData::rewardData)
        .Add("unitName", &UnitData::unitName)
        .Add("damage", &UnitData::damage)
        .Add("hp", &UnitData::hp)
        .Add("fullArmor", &UnitData::fullArmor)
        .Add("UnitPartsData", &UnitData::UnitPartsData);
}

// Returns the localised text, not the key: the name fills the gap in the key before the lookup.
std::string UnitData::GetLocalKey(UnitName name) { return Loc::Localized(fmt::format("Units/{0}.Name", name)); }

REGISTER_TYPE(UnitDataProvider, Component);

void UnitDataProvider::Describe(Fields<UnitDataProvider>& fields) { fields.Required("Name", &UnitDataProvider::Name); }

void UnitDataProvider::SetUnitData(const UnitData& data) {
    if (const auto receiver = Get<IDataReceiver<UnitData>>()) {
        receiver->SetData(data);
    } else {
        // Without a receiver the record is dropped, and only the log tells of it.
        Log::Error("Can't get IDataReceiver from {}", GetObject()->Name());
    }
}

}  // namespace GameCore
