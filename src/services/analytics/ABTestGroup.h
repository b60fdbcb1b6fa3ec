#pragma once

#include <string>

#include "engine/content/Enum.h"

enum class AB_GroupType { GROUP_A, GROUP_B };
ENUM_NAMES(AB_GroupType, GROUP_A, GROUP_B);

/// The player's half of the audience, which tags every event sent to the backend.
namespace ABTestGroup {

/// Stores the group for good, unless one of the known ones is stored. Call it once the kit has had its chance to learn
/// the install id.
void Initialize();

/// By the parity of the install id; an unknown id counts as odd.
std::string AssignPlayerGroup();

/// The stored group, or until then (or in place of one that is unknown) the assigned one.
std::string GetUserGroupString();
AB_GroupType GetUserGroupType();

/// For developers: stores the other group.
void CheatChangeGroup();

}  // namespace ABTestGroup
