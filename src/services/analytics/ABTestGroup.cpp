/*
 * Splits players into two halves and keeps the choice in preferences. Reads go through
 * StoredGroup, and when it finds nothing usable the assigned group fills in without being written.
 * Until Initialize stores a group, the answer therefore follows the install id and can change once
 * that id becomes known.
 */
#include "services/analytics/ABTestGroup.h"

#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/storage/Preferences.h"
#include "services/kit/core/PrefsStorage.h"

using namespace Engine;

namespace ABTestGroup {
namespace {

using enum AB_GroupType;

constexpr std::string_view GroupKey = "AB_GROUP";

/// The stored group if it is one of the known ones; anything else is told once and reads as none.
std::optional<std::string> StoredGroup() {
    if (!Preferences::HasKey(GroupKey)) return std::nullopt;
    std::string group = Preferences::GetString(GroupKey);
    if (ParseEnum<AB_GroupType>(group)) return group;
    Preferences::ReportUnreadable(GroupKey, "a known group", "unset");
    return std::nullopt;
}

}  // namespace

void Initialize() {
    if (!StoredGroup()) Preferences::SetString(GroupKey, AssignPlayerGroup());
}

std::string AssignPlayerGroup() {
    // An install id of 42 gives GROUP_A and 43 gives GROUP_B, so the same id leads to the same
    // group.
    return Text::ToString(CorvellKit::PrefsStorage::InstallId() % 2 == 0 ? GROUP_A : GROUP_B);
}

std::string GetUserGroupString() { return StoredGroup().value_or(AssignPlayerGroup()); }

AB_GroupType GetUserGroupType() { return GetUserGroupString() == Text::ToString(GROUP_A) ? GROUP_A : GROUP_B; }

void CheatChangeGroup() {
    const std::string other = Text::ToString(GetUserGroupType() == GROUP_A ? GROUP_B : GROUP_A);
    Preferences::SetString(GroupKey, other);
    Log::Info("AB GROUP = {0}", other);
}

}  // namespace ABTestGroup
