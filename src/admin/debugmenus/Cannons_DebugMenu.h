#pragma once

#include "engine/console/ConsoleOptions.h"

namespace GameCore::Admin::DebugMenus {

/// The debug console's page of guns.
class Cannons_DebugMenu {
public:
    static void DescribeOptions(Engine::ConsoleOptions<Cannons_DebugMenu>& options);

    /// Acquires artillery guns 0 to 11, listed in the catalogue or not.
    void BuyCannon_All();
};

}  // namespace GameCore::Admin::DebugMenus
