/*
 * Gives the debug console one button that marks a fixed range of artillery guns as acquired in the
 * player's profile.
 */
#include "admin/debugmenus/Cannons_DebugMenu.h"

#include "game/profile/Player.h"

namespace GameCore::Admin::DebugMenus {

namespace {

// The last ID is included, so the loop covers 12 guns.
constexpr int LastArtilleryId = 11;

}  // namespace

void Cannons_DebugMenu::DescribeOptions(Engine::ConsoleOptions<Cannons_DebugMenu>& options) {
    options.Button("BuyCannon_All", &Cannons_DebugMenu::BuyCannon_All, {"Buy Cannons", "Buy All Cannons"});
}

void Cannons_DebugMenu::BuyCannon_All() {
    for (int id = 0; id <= LastArtilleryId; id++)
        Player::Instance()->SetCannonAcquired({CannonType::Artillery, id}, true, true);
}

}  // namespace GameCore::Admin::DebugMenus
