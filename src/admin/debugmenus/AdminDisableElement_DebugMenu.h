#pragma once

#include "admin/switches/AdminLODController.h"
#include "engine/console/ConsoleOptions.h"

namespace GameCore::Admin::DebugMenus {

/// The debug console's page of scene elements: a switch for each kind of element, the forced level of detail and the
/// freeze of units. It forwards everything to the switches and keeps nothing.
class AdminDisableElement_DebugMenu {
public:
    static void DescribeOptions(Engine::ConsoleOptions<AdminDisableElement_DebugMenu>& options);

    bool ShowTrees() const;
    void SetShowTrees(bool value);
    bool ShowPowerPoles() const;
    void SetShowPowerPoles(bool value);
    bool ShowMedicalBlocks() const;
    void SetShowMedicalBlocks(bool value);
    bool ShowTowers() const;
    void SetShowTowers(bool value);
    bool ShowRuins() const;
    void SetShowRuins(bool value);
    bool ShowHouses() const;
    void SetShowHouses(bool value);
    bool ShowProps() const;
    void SetShowProps(bool value);
    bool ShowDebris() const;
    void SetShowDebris(bool value);
    bool ShowFences() const;
    void SetShowFences(bool value);
    bool ShowBackgroundHouses() const;
    void SetShowBackgroundHouses(bool value);
    bool ShowHealthBars() const;
    void SetShowHealthBars(bool value);
    bool ShowExplosions() const;
    void SetShowExplosions(bool value);
    bool ShowHitEffects() const;
    void SetShowHitEffects(bool value);
    bool ShowShadows() const;
    void SetShowShadows(bool value);

    AdminLODController::LODMode LODMode() const;
    void SetLODMode(AdminLODController::LODMode value);
    bool FreezeUnits() const;
    void SetFreezeUnits(bool value);
};

}  // namespace GameCore::Admin::DebugMenus
