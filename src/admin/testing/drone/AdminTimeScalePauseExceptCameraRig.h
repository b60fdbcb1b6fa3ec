#pragma once

#include "engine/scene/Component.h"

namespace Engine {
class CameraBrain;
}

namespace Velmora::Admin {

/// Freezes the game's time while the cameras go on moving and blending on real time.
class AdminTimeScalePauseExceptCameraRig : public Engine::Component {
public:
    static void Describe(Engine::Fields<AdminTimeScalePauseExceptCameraRig>& fields);

    bool IsPaused() const { return _isPaused; }
    /// Ending the pause gives the cameras the frame's own time again.
    void SetIsPaused(bool paused);

    void Pause();
    void Resume();

protected:
    void OnCreated() override;
    void OnDisabled() override;

private:
    void OnLateFrame() override;

    Engine::Ref<Engine::CameraBrain> _brain;
    bool _isPaused = false;
};

}  // namespace Velmora::Admin
