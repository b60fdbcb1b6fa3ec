/*
 * Maps the upgradable parts of a gun to the stats they improve and to their localisation terms.
 * One table serves both directions: FindPart looks up a part for its stat or term, and
 * ToUpgradeType scans the same rows for a stat. The terms of the stats themselves are built from
 * their enum names instead.
 */
#include "meta/upgrades/ParameterType.h"

#include "toolkit/text/Loc.h"

namespace GameCore {
namespace {

struct Part {
    UpgradeType type;
    std::optional<ParameterType> parameter;
    const char* term;
};

// The two enums order their members differently, so a cast cannot replace this table:
// UpgradeType::Armor is 2, and 2 among the stats is Stability. Keep each stat in one row at most,
// since ToUpgradeType returns the first match.
constexpr Part Parts[] = {
    {UpgradeType::Damage, ParameterType::Damage, "UI/Upgrade.GunBarrel"},
    {UpgradeType::MuzzleBrake, std::nullopt, "UI/Upgrade.MuzzleBrake"},
    {UpgradeType::Armor, ParameterType::Armor, "UI/Upgrade.Hull"},
    {UpgradeType::Range, ParameterType::Range, "UI/Upgrade.ReturnGear"},
    {UpgradeType::Ammunition, ParameterType::Ammunition, "UI/Upgrade.AmmoBox"},
    {UpgradeType::GunTrigger, std::nullopt, "UI/Upgrade.GunTrigger"},
    {UpgradeType::Breechblock, std::nullopt, "UI/Upgrade.Breechblock"},
    {UpgradeType::GunBelt, std::nullopt, "UI/Upgrade.GunBelt"},
    {UpgradeType::Reload, ParameterType::ReloadSpeed, "UI/Upgrade.Reload"},
    {UpgradeType::Accuracy, std::nullopt, "UI/Upgrade.Accuracy"},
    {UpgradeType::TargetDesignator, std::nullopt, "UI/Upgrade.TargetDesignator"},
    {UpgradeType::CritChance, ParameterType::CritChance, "UI/Upgrade.GunMounts"},
    {UpgradeType::Penetration, ParameterType::Penetration, "UI/Upgrade.Penetration"},
};

const Part* FindPart(UpgradeType type) {
    const Part* part = std::ranges::find(Parts, type, &Part::type);
    return part == std::end(Parts) ? nullptr : part;
}

}  // namespace

std::optional<ParameterType> UpgradeTypeExtensions::FindParameterType(UpgradeType type) {
    const Part* part = FindPart(type);
    return part ? part->parameter : std::nullopt;
}

ParameterType UpgradeTypeExtensions::ToParameterType(UpgradeType type) {
    if (const auto parameter = FindParameterType(type)) return *parameter;
    throw std::logic_error(Engine::EnumName(type));
}

UpgradeType UpgradeTypeExtensions::ToUpgradeType(ParameterType type) {
    for (const Part& part : Parts) {
        // An empty optional equals no stat, so parts without one are passed over.
        // ParameterType::Accuracy therefore ends in the throw, although a part bears the same
        // name.
        if (part.parameter == type) return part.type;
    }
    throw std::logic_error(Engine::EnumName(type));
}

std::string UpgradeTypeExtensions::GetName(UpgradeType type, bool localize) {
    const Part* part = FindPart(type);
    if (!part) return "<null>";
    return localize ? Loc::Localized(part->term) : part->term;
}

std::string StringUtils::GetName(ParameterType type, bool localize) {
    // Renaming a ParameterType member changes its term, except for ReloadSpeed, whose term is
    // spelled out here.
    const std::string term =
        type == ParameterType::ReloadSpeed ? "UI/Parameter.Reload" : "UI/Parameter." + Engine::EnumName(type);
    return localize ? Loc::Localized(term) : term;
}

}  // namespace GameCore
