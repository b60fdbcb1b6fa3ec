#pragma once

#include <optional>

#include "engine/camera/CameraBlend.h"
#include "engine/camera/CameraImpulse.h"
#include "engine/camera/VirtualCamera.h"

namespace Engine {

/// Gives the `Camera` of its object the view of the foremost virtual camera, blending when that changes. A view that
/// was only ever drawn unseen, behind a loading screen (`HideWorld`), is cut from instead: nobody saw where a blend
/// from it would start.
class CameraBrain : public Component {
public:
    static void Describe(Fields<CameraBrain>& fields);

    /// Makes every step of every brain last so many seconds, whatever the clocks say. Below 0 there is no override.
    static void SetFrameTimeOverride(float seconds);
    static float FrameTimeOverride();

    /// Moves the cameras and the blend on by one frame. The engine does it late in each frame; however often it is
    /// called, a frame's time passes once.
    void Step();

    bool IsBlending() const { return _transition.has_value(); }

    void AddImpulse(const CameraImpulse& impulse) { _impulses.push_back(impulse); }

    /// Used where the blend settings have no entry.
    CameraBlend defaultBlend{.time = 0.5f};
    bool ignoreTimeScale = false;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    struct Transition {
        CameraBlend blend;
        Ref<VirtualCamera> from;  ///< none when it began in the middle of another
        CameraView fromView;
        float elapsed = 0.0f;  ///< s
    };

    float TakeFrameTime();
    void SwitchTo(const Ref<VirtualCamera>& camera);
    CameraView Blended(const CameraView& live, float seconds);
    void Show(CameraView view, float seconds);

    Ref<CameraBlendSettings> _blendSettings;

    Ref<VirtualCamera> _live;
    std::optional<CameraView> _view;  ///< the last one shown, without impulses
    bool _viewSeen = false;           ///< whether a frame that showed the world showed it from `_view`'s camera
    std::optional<Transition> _transition;
    std::vector<CameraImpulse> _impulses;
    int _steppedFrame = -1;
    std::optional<float> _ownFarClip;  ///< m, the camera's, for virtual cameras that keep it
};

}  // namespace Engine
