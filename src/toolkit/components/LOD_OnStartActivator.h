#pragma once

#include "engine/scene/Component.h"

namespace Engine {
class Camera;
class Renderer;
}  // namespace Engine

namespace Utils {

/// Switches renderers on and off by how large the object looks from the main camera.
class LOD_OnStartActivator : public Engine::Component {
public:
    static void Describe(Engine::Fields<LOD_OnStartActivator>& fields);

    /// Chooses anew whenever the camera has moved, for good.
    Engine::Routine UpdateLODs();

protected:
    void OnStarted() override { StartRoutine(UpdateLODs()); }

private:
    struct Level {
        static void Describe(Engine::Fields<Level>& fields);

        float screenHeight = 0.0f;  ///< the share of the view above which it is shown
        std::vector<Engine::Ref<Engine::Renderer>> renderers;
    };

    void ShowLevelFor(const Engine::Camera& camera);

    std::vector<Level> _lods;  ///< finest first
    float _size = 1.0f;        ///< m
    Engine::Vector3 _center;   ///< in world space
    std::optional<Engine::Vector3> _oldCamPos;
};

}  // namespace Utils
