/*
 * Holds the crew's tables and answers lookups in them. Ability levels come from a sheet, checked
 * for keys, gaps and prices before its rows are kept, while presentation and crew membership come
 * from assets mapped by the `Describe` functions. A lookup of a single entry logs an error on a
 * miss and gives an empty optional or null, which the caller must handle.
 */
#include "meta/crew/CrewConfigs.h"

#include "engine/content/Fields.h"
#include "engine/core/Log.h"

namespace GameCore {

using namespace Engine;

void CrewAbilityData::Describe(Fields<CrewAbilityData>& fields) {
    fields.Required("crewAbilityType", &CrewAbilityData::crewAbilityType)
        .Required("level", &CrewAbilityData::level)
        .Required("value", &CrewAbilityData::value)
        .Required("ExpCost", &CrewAbilityData::ExpCost);
}

REGISTER_SHEET(CrewAbilitiesConfig);

void CrewAbilitiesConfig::SetSheet(const Sheet& sheet) {
    // A level read as 0 would leave its level without a row, so that it sold for nothing; an ability read as another
    // would take a level from its own, and the saved level above it would be cut.
    RequireKeys<CrewAbilityType>(sheet, {"crewAbilityType"});
    RequireKeys<int>(sheet, {"level"});
    // An ability's top level is the count of its rows: a level taken from the middle would leave the top one unreached.
    LogGapsIn(sheet, "level", {"crewAbilityType"});
    RequirePrices(sheet, {"ExpCost"});
    _crewAbilities = ReadRows<CrewAbilityData>(sheet);
}

std::optional<CrewAbilityData> CrewAbilitiesConfig::GetCrewAbility(CrewAbilityType type, int level) const {
    // Answered before the search because the sheet holds no row for level 0. The value and price
    // stay at their defaults of 0, and no error is logged for an ability not yet raised.
    if (level == 0) return CrewAbilityData{.crewAbilityType = type};
    for (const CrewAbilityData& row : _crewAbilities) {
        if (row.crewAbilityType == type && row.level == level) return row;
    }
    Log::Error("CrewAbilitiesConfig doesn't contain data for type {0} level {1}", type, level);
    return std::nullopt;
}

// Gives copies in sheet order; an ability without rows gives an empty list and logs nothing.
std::vector<CrewAbilityData> CrewAbilitiesConfig::GetCrewAbilities(CrewAbilityType type) const {
    return RowsWhere(_crewAbilities, [=](const CrewAbilityData& row) { return row.crewAbilityType == type; });
}

// Counts rows and doesn't look at their level numbers: levels 1 to 5 give 5. An ability without
// rows gives 0, so its starting level is already its top.
int CrewAbilitiesConfig::MaxLevel(CrewAbilityType type) const {
    return static_cast<int>(std::ranges::count(_crewAbilities, type, &CrewAbilityData::crewAbilityType));
}

void CrewAbilityInfo::Describe(Fields<CrewAbilityInfo>& fields) {
    fields.Required("abilityType", &CrewAbilityInfo::_abilityType)
        .Add("ico", &CrewAbilityInfo::_ico)
        .Add("isLocked", &CrewAbilityInfo::_isLocked);
}

REGISTER_TYPE(CrewAbilitiesInfoConfig, DataAsset);

void CrewAbilitiesInfoConfig::Describe(Fields<CrewAbilitiesInfoConfig>& fields) {
    fields.Required("abilitiesInfo", &CrewAbilitiesInfoConfig::_abilitiesInfo);
}

const CrewAbilityInfo* CrewAbilitiesInfoConfig::GetCrewAbilityInfo(CrewAbilityType type) const {
    const auto* info = FindRow(_abilitiesInfo, type, &CrewAbilityInfo::AbilityType);
    if (!info) Log::Error("CrewAbilitiesInfoConfig not contains data for ability type: {0}", type);
    return info;
}

void CrewMemberInfo::Describe(Fields<CrewMemberInfo>& fields) {
    fields.Required("memberType", &CrewMemberInfo::_memberType)
        .Add("abilitiesTitle", &CrewMemberInfo::_abilitiesTitle)
        .Add("avatar", &CrewMemberInfo::_avatar)
        .Add("rank", &CrewMemberInfo::_rank)
        .Required("crewAbilities", &CrewMemberInfo::_crewAbilities);
}

REGISTER_TYPE(CrewMembersConfig, DataAsset);

void CrewMembersConfig::Describe(Fields<CrewMembersConfig>& fields) {
    fields.Required("members", &CrewMembersConfig::_members);
}

const CrewMemberInfo* CrewMembersConfig::GetCrewMember(CrewMemberType type) const {
    const auto* member = FindRow(_members, type, &CrewMemberInfo::MemberType);
    if (!member) Log::Error("CrewMembersConfig not contains data for member type: {0}", type);
    return member;
}

// Goes from an ability back to its owner. The first member in asset order who lists the ability is
// taken, so the order of the members decides if two share one. The pointer leads into `_members`
// and is good only while that vector stands.
const CrewMemberInfo* CrewMembersConfig::GetCrewMember(CrewAbilityType ability) const {
    for (const CrewMemberInfo& member : _members) {
        if (std::ranges::count(member.CrewAbilities(), ability) > 0) return &member;
    }
    Log::Error("CrewMembersConfig not contains member for crewAbilityType: {0}", ability);
    return nullptr;
}

}  // namespace GameCore
