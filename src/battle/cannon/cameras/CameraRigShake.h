#pragma once

#include "engine/scene/Component.h"

namespace Engine {
class CameraNoise;
class VirtualCamera;
}  // namespace Engine

namespace GameCore {

/// Turns a virtual camera's noise up and lets it die away.
class CameraRigShake : public Engine::Component {
public:
    static void Describe(Engine::Fields<CameraRigShake>& fields);

    /// Nothing happens to a camera without a `CameraNoise`.
    void ShakeCamera(float intensity, float duration);
    void ShakeCamera() { ShakeCamera(_intensity, _duration); }

protected:
    void OnEnabled() override;

private:
    Engine::Ref<Engine::VirtualCamera> virtualCamera;
    float _intensity = 1;
    float _duration = 0;  ///< s
    bool playOnEnabled = false;
};

}  // namespace GameCore
