#include "services/analytics/ABTestGroup.h"

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/storage/Preferences.h"
#include "services/kit/core/PrefsStorage.h"

using namespace Engine;

namespace ABTestGroup {
namespace {

using enum AB_GroupType;

constexpr std::string_view GroupKey = "AB_GROUP";

}  // namespace

void Initialize() {
    if (!Preferences::HasKey(GroupKey)) Preferences::SetString(GroupKey, AssignPlayerGroup());
}

std::string AssignPlayerGroup() {
    return Text::ToString(CorvellKit::PrefsStorage::InstallId() % 2 == 0 ? GROUP_A : GROUP_B);
}

std::string GetUserGroupString() { return Preferences::GetString(GroupKey, AssignPlayerGroup()); }

AB_GroupType GetUserGroupType() { return GetUserGroupString() == Text::ToString(GROUP_A) ? GROUP_A : GROUP_B; }

void CheatChangeGroup() {
    const std::string other = Text::ToString(GetUserGroupType() == GROUP_A ? GROUP_B : GROUP_A);
    Preferences::SetString(GroupKey, other);
    Log::Info("AB GROUP = {0}", other);
}

}  // namespace ABTestGroup
