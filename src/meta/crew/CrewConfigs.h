#pragma once

#include <optional>

#include "engine/canvas/graphics/Sprite.h"
#include "game/configs/SheetDataAsset.h"
#include "game/economy/CostData.h"
#include "meta/crew/CrewTypes.h"

namespace GameCore {

/// One level of one ability. Level 0, at which everybody starts, has no row and the value 0.
struct CrewAbilityData {
    static void Describe(Engine::Fields<CrewAbilityData>& fields);

    /// The price of this level.
    CostData GetCostData() const { return {.ExpCost = ExpCost}; }

    CrewAbilityType crewAbilityType = CrewAbilityType::Damage;
    int level = 0;
    float value = 0;  ///< %; a fraction for `CritDamage` and `AOE_Damage`
    int ExpCost = 0;
};

/// Every level of every ability.
class CrewAbilitiesConfig : public SheetDataAsset<CrewAbilitiesConfig> {
public:
    static constexpr Utils::PathAttribute ResourcePath{"GoogleTables/CrewAbilitiesConfig"};

    /// Logs an error and gives none for a level above 0 without a row.
    std::optional<CrewAbilityData> GetCrewAbility(CrewAbilityType type, int level) const;
    std::vector<CrewAbilityData> GetCrewAbilities(CrewAbilityType type) const;
    int MaxLevel(CrewAbilityType type) const;

private:
    void SetSheet(const Sheet& sheet) override;

    std::vector<CrewAbilityData> _crewAbilities;
};

/// How one ability is presented.
class CrewAbilityInfo {
public:
    static void Describe(Engine::Fields<CrewAbilityInfo>& fields);

    CrewAbilityType AbilityType() const { return _abilityType; }
    const Engine::Sprite& Ico() const { return _ico; }
    /// Shown, but not to be selected or raised.
    bool IsLocked() const { return _isLocked; }

private:
    CrewAbilityType _abilityType = CrewAbilityType::Damage;
    Engine::Sprite _ico;
    bool _isLocked = false;
};

/// How every ability is presented. In the registry.
class CrewAbilitiesInfoConfig : public Engine::DataAsset {
public:
    static void Describe(Engine::Fields<CrewAbilitiesInfoConfig>& fields);

    /// Logs an error and gives none for an ability without an entry.
    const CrewAbilityInfo* GetCrewAbilityInfo(CrewAbilityType type) const;

private:
    std::vector<CrewAbilityInfo> _abilitiesInfo;
};

/// One member of the crew and the abilities that are his.
class CrewMemberInfo {
public:
    static void Describe(Engine::Fields<CrewMemberInfo>& fields);

    std::string NameLocalizationKey() const { return StringUtils::GetName(_memberType, false); }
    const std::string& AbilitiesTitleKey() const { return _abilitiesTitle; }
    CrewMemberType MemberType() const { return _memberType; }
    const Engine::Sprite& Avatar() const { return _avatar; }
    const Engine::Sprite& Rank() const { return _rank; }
    const std::vector<CrewAbilityType>& CrewAbilities() const { return _crewAbilities; }

private:
    std::string _abilitiesTitle;
    CrewMemberType _memberType = CrewMemberType::Commander;
    Engine::Sprite _avatar;
    Engine::Sprite _rank;
    std::vector<CrewAbilityType> _crewAbilities;
};

/// The crew. In the registry.
class CrewMembersConfig : public Engine::DataAsset {
public:
    static void Describe(Engine::Fields<CrewMembersConfig>& fields);

    const std::vector<CrewMemberInfo>& Members() const { return _members; }
    /// These log an error and give none if there is no such member.
    const CrewMemberInfo* GetCrewMember(CrewMemberType type) const;
    const CrewMemberInfo* GetCrewMember(CrewAbilityType ability) const;

private:
    std::vector<CrewMemberInfo> _members;
};

}  // namespace GameCore
