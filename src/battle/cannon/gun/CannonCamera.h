#pragma once

#include <memory>
#include <string>

#include "battle/units/UnitInterfaces.h"
#include "engine/camera/CameraBlend.h"
#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"

namespace Engine {
class VirtualCamera;
}

namespace GameCore {

class PlayerUnit;
struct ZoomData;

enum class CannonViewType { Normal, Zoom };
ENUM_NAMES(CannonViewType, Normal, Zoom);

/// The view part of the field gun: from behind it, through its sight, or at its wreck.
class CannonCamera : public Engine::Component, public IDeathable, public IReviveable {
public:
    static void Describe(Engine::Fields<CannonCamera>& fields);

    void Initialize(std::shared_ptr<const ZoomData> data);

    /// The template key of the gun's own sight; empty for the common one.
    const std::string& CannonAimUIKey() const { return cannonAimUIKey; }

    /// Changes at the start of a switch, before the cameras do. The wrecked view leaves it as it was.
    CannonViewType CurrentViewState() const { return _currentViewState; }

    /// Each switch calls off a zoom that is still on its way. The normal camera comes on at once either way.
    void SetNormalView(bool animate = false);
    /// Animated, it goes to the scope first.
    void SetZoomView(bool animate);
    void SetWreckedView(bool shake);
    bool IsWrecked() const;

    /// Makes the sight and the pointers of the scene's layer before the first zoom needs them.
    void PreheatingUI();

    /// Its hits flash the pointers of the units that dealt them.
    void SetPlayerUnit(const Engine::Ref<PlayerUnit>& playerUnit);

    void Death() override { SetWreckedView(true); }
    void Revive() override;

    /// Degrees. The zoom's lasts until the next `SetZoomView`.
    void SetNormalFOV(float fov);
    void SetZoomFOV(float fov);

    const Engine::Ref<Engine::VirtualCamera>& NormalVC() const { return normalVC; }
    const Engine::Ref<Engine::VirtualCamera>& ZoomVC() const { return zoomVC; }
    /// What the normal camera looks at, for the HUD to drag, and its place of rest. They have one parent.
    const Engine::Ref<Engine::Transform>& LookAt() const { return lookAt; }
    const Engine::Ref<Engine::Transform>& LookAtOrigin() const { return lookAtOrigin; }

    /// Raised whenever that camera is switched on.
    static inline Engine::Static<Engine::Event<>> OnSetNormalView;
    static inline Engine::Static<Engine::Event<>> OnSetZoomView;

    /// The blend back from the sight, which a cut scene waits for.
    Engine::CameraBlend FromScopeToNormal() const;

protected:
    void OnDisabled() override { StopAllRoutines(); }

private:
    void SwitchTo(const Engine::Ref<Engine::VirtualCamera>& shown);
    void SetZoomedView();
    /// The view on the way between the two, which tells nobody.
    void SetScopedView() { SwitchTo(scopeVC); }
    Engine::CameraBlend FromNormalToScope() const;
    Engine::Routine ZoomIn();

    std::string cannonAimUIKey;  ///< the template key of the sight
    Engine::Ref<Engine::VirtualCamera> normalVC;
    Engine::Ref<Engine::VirtualCamera> scopeVC;
    Engine::Ref<Engine::VirtualCamera> zoomVC;
    Engine::Ref<Engine::VirtualCamera> wreckedVC;
    Engine::Ref<Engine::Transform> lookAtOrigin;
    Engine::Ref<Engine::Transform> lookAt;
    Engine::Ref<Engine::CameraBlendSettings> blenderSettings;  ///< the same as the brain's

    std::shared_ptr<const ZoomData> _data;
    CannonViewType _currentViewState = CannonViewType::Normal;
    Engine::RoutineHandle _currentProcess;
};

/// Slides its object aside while the gun is zoomed in.
class MoveOnZoom : public Engine::Component {
public:
    static void Describe(Engine::Fields<MoveOnZoom>& fields);

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void MoveTo(Engine::Vector3 position, float duration, Engine::Ease ease);

    Engine::Vector3 targetPosition;  ///< local
    float inDuration = 0;            ///< s
    float outDuration = 0;           ///< s
    Engine::Ease inEase = Engine::Ease::Linear;
    Engine::Ease outEase = Engine::Ease::Linear;

    Engine::Vector3 defaultPosition;
};

}  // namespace GameCore
