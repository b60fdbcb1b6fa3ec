/*
 * Builds the text terms of abilities and crew members from their enum names and returns either the
 * term or its localized text, as the caller asks.
 */
#include "meta/crew/CrewTypes.h"

#include "toolkit/text/Loc.h"

namespace GameCore {
namespace {

std::string TextOrTerm(const std::string& term, bool localize) { return localize ? Loc::Localized(term) : term; }

std::string AbilityText(CrewAbilityType type, std::string_view aspect, bool localize) {
    // The count has no term, so it gets a fixed placeholder whether or not localization is asked
    // for.
    if (type >= CrewAbilityType::Total) return "<null>";
    return TextOrTerm(fmt::format("UI/Crew.Ability.{}{}", type, aspect), localize);
}

}  // namespace

std::string StringUtils::GetName(CrewAbilityType type, bool localize) { return AbilityText(type, ".Name", localize); }

std::string StringUtils::GetEffectName(CrewAbilityType type, bool localize) {
    return AbilityText(type, ".Effect", localize);
}

std::string StringUtils::GetName(CrewMemberType type, bool localize) {
    return TextOrTerm("UI/Crew.Member." + Engine::EnumName(type), localize);
}

}  // namespace GameCore
