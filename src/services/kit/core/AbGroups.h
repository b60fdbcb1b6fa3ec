#pragma once

#include <map>
#include <memory>

#include "services/kit/core/OptionalText.h"

namespace CorvellKit {

enum class AbGroupsRequestType { AuthLive, AuthLaunch, AuthLogin, AuthNewGame, StatsInstall };

/// The A/B group label that each kind of request carries.
class AbGroups {
public:
    using Map = std::map<AbGroupsRequestType, std::string>;

    OptionalText GetGroup(AbGroupsRequestType type) const;
    void SetGroup(AbGroupsRequestType type, std::string label) { (*_abGroupsByType)[type] = std::move(label); }

    /// Shares the map with the caller, whose later changes are seen. None clears the labels.
    void SetGroups(std::shared_ptr<Map> groups);
    void Clear() { _abGroupsByType->clear(); }

private:
    std::shared_ptr<Map> _abGroupsByType = std::make_shared<Map>();
};

}  // namespace CorvellKit
