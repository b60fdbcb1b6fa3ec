#pragma once

namespace GameCore {

/// How the player has left a mission's result screen.
struct MissionResultArgs {
    explicit MissionResultArgs(bool showUpgradeState = false) : ShowUpgradeState(showUpgradeState) {}

    bool ShowUpgradeState;  ///< to upgrade the gun
};

}  // namespace GameCore
