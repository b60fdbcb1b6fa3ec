/*
 * Exposes two drawing switches and two distances of one terrain as properties whose callbacks
 * write straight to its fields. The list is not kept: each request builds it anew, with starting
 * values read from the terrain at that moment.
 */
#include "admin/settings/impls/TerrainAdminSettings.h"

#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "engine/render/terrain/Terrain.h"

using namespace Engine;

namespace Template::AdminSettings::Impls {
namespace {

constexpr const char* TerrainGroup = "Terrain";

}  // namespace

REGISTER_TYPE(TerrainAdminSettings, AdminSettingsBase);

void TerrainAdminSettings::Describe(Fields<TerrainAdminSettings>& fields) {
    fields.Add("terrain", &TerrainAdminSettings::_terrain);
}

std::vector<PropertyActionsPtr> TerrainAdminSettings::GetAdminSettings() {
    // The field is optional, so a page without a terrain logs an error and shows no terrain
    // settings.
    if (!_terrain) {
        Log::Error("Terrain is not setup in TerrainAdminSettings");
        return {};
    }
    // The callbacks capture this local reference rather than the component, and test it at each
    // change.
    const Ref<Terrain> terrain = _terrain;
    return {
        Bool("renderTerrain", "Render Terrain", TerrainGroup, terrain->drawHeightmap,
             [terrain](bool draw) {
                 if (terrain) terrain->drawHeightmap = draw;
             }),
        Bool("renderGrass", "Render Grass", TerrainGroup, terrain->drawTreesAndFoliage,
             [terrain](bool draw) {
                 if (terrain) terrain->drawTreesAndFoliage = draw;
             }),
        Float("terrainBaseMapDistance", "BaseMap Distance", TerrainGroup, terrain->detailDistance,
              [terrain](float distance) {
                  // The distance is written as it comes, with no range applied here.
                  if (terrain) terrain->detailDistance = distance;
              }),
        Float("terrainDetailObjectDistance", "Details Distance", TerrainGroup, terrain->detailObjectDistance,
              [terrain](float distance) {
                  if (terrain) terrain->detailObjectDistance = distance;
              }),
    };
}

}  // namespace Template::AdminSettings::Impls
