/*
 * Looks up group labels in a map that callers may share; a type without a label gives no value.
 */
#include "services/kit/core/AbGroups.h"

namespace CorvellKit {

OptionalText AbGroups::GetGroup(AbGroupsRequestType type) const {
    const auto found = _abGroupsByType->find(type);
    if (found == _abGroupsByType->end()) return std::nullopt;
    return found->second;
}

void AbGroups::SetGroups(std::shared_ptr<Map> groups) {
    // A fresh map, not a cleared one, leaves the caller's earlier map intact and keeps the pointer
    // non-null for GetGroup.
    _abGroupsByType = groups ? std::move(groups) : std::make_shared<Map>();
}

}  // namespace CorvellKit
