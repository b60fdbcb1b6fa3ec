#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/camera/CameraBlend.h"
#include "engine/scene/Component.h"

namespace Engine {
class CameraBrain;
class VirtualCamera;
}  // namespace Engine

namespace GameCore {

/// One shot of a mission's overview.
struct OverviewCameraData {
    static void Describe(Engine::Fields<OverviewCameraData>& fields);

    const Engine::Ref<Engine::VirtualCamera>& VirtualCamera() const { return virtualCamera; }
    float Delay() const { return delay; }
    bool PreventTransitionUntilEvent() const { return preventTransitionUntilEvent; }
    bool CanSkip() const { return canSkip; }
    const Engine::CameraBlend& BlendDefinition() const { return blendDefinition; }

    void ReplaceVCam(Engine::Ref<Engine::VirtualCamera> vcam) { virtualCamera = std::move(vcam); }
    /// Harmless without a camera.
    void SetActive(bool active) const;

    Engine::Ref<Engine::VirtualCamera> virtualCamera;
    float delay = 0;                           ///< s that it holds after its blend-in
    bool preventTransitionUntilEvent = false;  ///< it also waits for `RequestNextCamera`
    bool canSkip = false;                      ///< a tap ends it, once it has blended in
    Engine::CameraBlend blendDefinition;       ///< from this shot to the next
};

/// Flies through a list of shots at the start of a mission, on the scaled clock.
class MissionCamera : public Engine::Component {
public:
    static void Describe(Engine::Fields<MissionCamera>& fields);

    /// The primary pointer went down in this frame, and the game is not paused.
    static bool IsClicked();

    /// `endAction` is called at the end, however that comes.
    void StartProcess(std::function<void()> endAction);
    /// Switches the shots off. With `instantStop` the end waits for the view to blend back; without, it is at once.
    void StopProcess(bool instantStop);
    bool IsShowing() const { return _isShowing; }

    void RequestNextCamera() { _nextCameraRequested = true; }
    void ReplaceFirstCamera(const Engine::Ref<Engine::VirtualCamera>& vcam) { virtualCameras.at(0).ReplaceVCam(vcam); }

protected:
    void OnCreated() override;
    void OnFrame() override;

private:
    void SetShotsActive(bool active) const;
    void SetIntroOver(bool isOver) const;
    Engine::Routine Overview();
    Engine::Routine HoldShot(OverviewCameraData shot, float blendInTime);
    Engine::Routine EndAfter(float seconds);
    void EndSequence();

    std::vector<OverviewCameraData> virtualCameras;
    bool canSkipAll = false;  ///< a tap ends the whole overview
    int startPriority = 100;  ///< the shots get the priorities above it
    std::vector<Engine::Ref<Engine::SceneObject>> _enableAfterIntro;
    std::vector<Engine::Ref<Engine::SceneObject>> _disableAfterIntro;

    Engine::Ref<Engine::CameraBrain> cameraRigBrain;
    Engine::CameraBlend defaultBlendDefinition;
    std::function<void()> endSequenceAction;
    bool _isShowing = false;
    bool isInterrupted = false;
    bool _nextCameraRequested = false;
};

}  // namespace GameCore
