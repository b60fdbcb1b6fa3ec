/*
 * Connects the debug console's options for scene elements to the switches that hold their state.
 * DescribeOptions binds each option to a getter and a setter; the element options go through Shown
 * and Show, which turn a string key in AdminDisableElement into a yes or no. The level of detail
 * and the freeze of units go to their own switch classes instead. As nothing is stored here, a
 * value changed elsewhere shows up at the next read.
 */
#include "admin/debugmenus/AdminDisableElement_DebugMenu.h"

#include "admin/switches/AdminDisableElement.h"
#include "admin/switches/AdminFreezeUnits.h"

namespace GameCore::Admin::DebugMenus {

namespace {

// The switch records what is disabled while the console asks what is shown, so the answer is
// inverted here and again in Show. A key that is not disabled reads as shown.
bool Shown(const char* key) { return !AdminDisableElement::IsDisabled(key); }

// Show("trees", false) sets the disable key to true, after which Shown("trees") returns false.
void Show(const char* key, bool shown) { AdminDisableElement::SetDisableKey(key, !shown); }

}  // namespace

void AdminDisableElement_DebugMenu::DescribeOptions(Engine::ConsoleOptions<AdminDisableElement_DebugMenu>& options) {
    using T = AdminDisableElement_DebugMenu;
    // The first string names the option, and the braces give its category and label. These texts
    // are separate from the keys used below, so a label can be reworded without touching a switch.
    options.Bool("ShowTrees", &T::ShowTrees, &T::SetShowTrees, {"Disable Models", "Trees"})
        .Bool("ShowPowerPoles", &T::ShowPowerPoles, &T::SetShowPowerPoles, {"Disable Models", "Power Poles"})
        .Bool("ShowMedicalBlocks", &T::ShowMedicalBlocks, &T::SetShowMedicalBlocks,
              {"Disable Models", "Medical Blocks"})
        .Bool("ShowTowers", &T::ShowTowers, &T::SetShowTowers, {"Disable Models", "Towers"})
        .Bool("ShowRuins", &T::ShowRuins, &T::SetShowRuins, {"Disable Models", "Ruins"})
        .Bool("ShowHouses", &T::ShowHouses, &T::SetShowHouses, {"Disable Models", "Houses"})
        .Bool("ShowProps", &T::ShowProps, &T::SetShowProps, {"Disable Models", "Props"})
        .Bool("ShowDebris", &T::ShowDebris, &T::SetShowDebris, {"Disable Models", "Debris"})
        .Bool("ShowFences", &T::ShowFences, &T::SetShowFences, {"Disable Models", "Fences"})
        .Bool("ShowBackgroundHouses", &T::ShowBackgroundHouses, &T::SetShowBackgroundHouses,
              {"Disable Models", "Background Houses"})
        .Bool("ShowHealthBars", &T::ShowHealthBars, &T::SetShowHealthBars, {"Disable Models", "HealthBars"})
        .Bool("ShowExplosions", &T::ShowExplosions, &T::SetShowExplosions, {"Disable Models", "Explosions"})
        .Bool("ShowHitEffects", &T::ShowHitEffects, &T::SetShowHitEffects, {"Disable Models", "Hit Effects"})
        .Bool("ShowShadows", &T::ShowShadows, &T::SetShowShadows, {"Disable Models", "Shadows"})
        .Choice("LODMode", &T::LODMode, &T::SetLODMode, {"LODs", "LOD Mode"})
        .Bool("FreezeUnits", &T::FreezeUnits, &T::SetFreezeUnits, {"FreezeUnits", "Freeze Units on Start"});
}

// Getter and setter of a pair must use the same key, spelled alike: with two different keys the
// option would write one switch and read another. The compiler cannot catch this, as the keys are
// plain strings.
bool AdminDisableElement_DebugMenu::ShowTrees() const { return Shown("trees"); }

void AdminDisableElement_DebugMenu::SetShowTrees(bool value) { Show("trees", value); }

bool AdminDisableElement_DebugMenu::ShowPowerPoles() const { return Shown("powerPoles"); }

void AdminDisableElement_DebugMenu::SetShowPowerPoles(bool value) { Show("powerPoles", value); }

// Keys of several words are in camel case, unlike the spaced label "Medical Blocks".
bool AdminDisableElement_DebugMenu::ShowMedicalBlocks() const { return Shown("medicalBlocks"); }

void AdminDisableElement_DebugMenu::SetShowMedicalBlocks(bool value) { Show("medicalBlocks", value); }

bool AdminDisableElement_DebugMenu::ShowTowers() const { return Shown("towers"); }

void AdminDisableElement_DebugMenu::SetShowTowers(bool value) { Show("towers", value); }

bool AdminDisableElement_DebugMenu::ShowRuins() const { return Shown("ruins"); }

void AdminDisableElement_DebugMenu::SetShowRuins(bool value) { Show("ruins", value); }

bool AdminDisableElement_DebugMenu::ShowHouses() const { return Shown("houses"); }

void AdminDisableElement_DebugMenu::SetShowHouses(bool value) { Show("houses", value); }

bool AdminDisableElement_DebugMenu::ShowProps() const { return Shown("props"); }

void AdminDisableElement_DebugMenu::SetShowProps(bool value) { Show("props", value); }

bool AdminDisableElement_DebugMenu::ShowDebris() const { return Shown("debris"); }

void AdminDisableElement_DebugMenu::SetShowDebris(bool value) { Show("debris", value); }

bool AdminDisableElement_DebugMenu::ShowFences() const { return Shown("fences"); }

void AdminDisableElement_DebugMenu::SetShowFences(bool value) { Show("fences", value); }

bool AdminDisableElement_DebugMenu::ShowBackgroundHouses() const { return Shown("backgroundHouses"); }

void AdminDisableElement_DebugMenu::SetShowBackgroundHouses(bool value) { Show("backgroundHouses", value); }

// This key and the three after it are singular, although their options are named in the plural.
bool AdminDisableElement_DebugMenu::ShowHealthBars() const { return Shown("healthBar"); }

void AdminDisableElement_DebugMenu::SetShowHealthBars(bool value) { Show("healthBar", value); }

bool AdminDisableElement_DebugMenu::ShowExplosions() const { return Shown("explosion"); }

void AdminDisableElement_DebugMenu::SetShowExplosions(bool value) { Show("explosion", value); }

bool AdminDisableElement_DebugMenu::ShowHitEffects() const { return Shown("hitEffect"); }

void AdminDisableElement_DebugMenu::SetShowHitEffects(bool value) { Show("hitEffect", value); }

bool AdminDisableElement_DebugMenu::ShowShadows() const { return Shown("shadow"); }

void AdminDisableElement_DebugMenu::SetShowShadows(bool value) { Show("shadow", value); }

// The mode is a choice among the values of an enum rather than a yes or no, so it passes through
// without a key and without inversion.
AdminLODController::LODMode AdminDisableElement_DebugMenu::LODMode() const {
    return AdminLODController::CurrentLODMode();
}

void AdminDisableElement_DebugMenu::SetLODMode(AdminLODController::LODMode value) {
    AdminLODController::SetCurrentLODMode(value);
}

// No inversion here either: true means that the units are frozen.
bool AdminDisableElement_DebugMenu::FreezeUnits() const { return AdminFreezeUnits::FreezeUnits(); }

void AdminDisableElement_DebugMenu::SetFreezeUnits(bool value) { AdminFreezeUnits::SetFreezeUnits(value); }

}  // namespace GameCore::Admin::DebugMenus
