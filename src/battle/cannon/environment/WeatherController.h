#pragma once

#include "engine/core/Color.h"
#include "engine/render/Environment.h"
#include "engine/scene/Component.h"

namespace GameCore {

/// The two looks of the battlefield: a clear or a rainy sky, with the terrain tinted to match. A scene that has it is
/// rainy from the start.
class WeatherController : public Engine::Component {
public:
    static void Describe(Engine::Fields<WeatherController>& fields);

    /// Every terrain of the scene, and the scene's sky.
    void SetRainy(bool enable);

protected:
    void OnStarted() override { SetRainy(true); }

private:
    Engine::Sky _clearSkybox;
    Engine::Sky _rainySkybox;
    Engine::Color _clearTerrainMaterial;  ///< the terrain's tint
    Engine::Color _rainyTerrainMaterial{0.78f, 0.8f, 0.82f};
};

}  // namespace GameCore
