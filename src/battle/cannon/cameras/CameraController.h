#pragma once

#include "engine/scene/Layers.h"
#include "toolkit/singletons/GameSingleton.h"

namespace Engine {
class Camera;
class CameraBrain;
}  // namespace Engine

namespace GameCore {

/// The battle's real camera. It does not draw the gun while the player looks through the sight.
class CameraController : public GameSingleton<CameraController> {
public:
    static void Describe(Engine::Fields<CameraController>& fields);

    const Engine::Ref<Engine::Camera>& MainCamera() const { return _mainCamera; }
    Engine::Ref<Engine::CameraBrain> CameraRigBrain() const;
    void SetCullingMask(Engine::LayerMask mask);

    Engine::LayerMask IgnoreLayers;  ///< never drawn

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    Engine::Ref<Engine::Camera> _mainCamera;
};

}  // namespace GameCore
