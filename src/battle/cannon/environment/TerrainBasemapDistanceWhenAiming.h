#pragma once

#include "engine/scene/Component.h"

namespace Engine {

class Terrain;

}  // namespace Engine

namespace GameCore {

/// Draws the terrain's fine detail farther while the gun is zoomed in, so that a far target's ground is not bare.
class TerrainBasemapDistanceWhenAiming : public Engine::Component {
public:
    static void Describe(Engine::Fields<TerrainBasemapDistanceWhenAiming>& fields);

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void OnZoomView();
    void OnNormalView();
    Engine::Ref<Engine::Terrain> GetTerrain() const;

    Engine::Ref<Engine::Terrain> _terrain;      ///< the scene's own when none is given
    float _addBasemapDistanceWhenAiming = 500;  ///< m
    bool _isBasemapAdjusted = false;
};

}  // namespace GameCore
