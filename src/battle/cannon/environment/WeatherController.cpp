/*
 * Switches the whole scene between two looks by writing one of two tints to the terrains and one
 * of two skies to the current environment.
 */
#include "battle/cannon/environment/WeatherController.h"

#include "engine/content/Fields.h"
#include "engine/render/terrain/Terrain.h"
#include "engine/scene/Scenes.h"

namespace GameCore {

using namespace Engine;

REGISTER_TYPE(WeatherController, Component);

void WeatherController::Describe(Fields<WeatherController>& fields) {
    fields.Add("clearSkybox", &WeatherController::_clearSkybox)
        .Add("rainySkybox", &WeatherController::_rainySkybox)
        .Add("clearTerrainMaterial", &WeatherController::_clearTerrainMaterial)
        .Add("rainyTerrainMaterial", &WeatherController::_rainyTerrainMaterial);
}

void WeatherController::SetRainy(bool enable) {
    // Inactive terrains are included so that one switched on later already has the right tint.
    for (const auto& terrain : Scenes::FindAll<Terrain>(Inactive::Include))
        terrain->color = enable ? _rainyTerrainMaterial : _clearTerrainMaterial;
    // A scene with no current environment still gets its terrain tinted; only the sky is skipped.
    if (const auto environment = Environment::Current()) environment->sky = enable ? _rainySkybox : _clearSkybox;
}

}  // namespace GameCore
