#pragma once

#include "admin/settings/AdminSettingsBase.h"

namespace Velmora::ThirdPersonDriving {
class UIThirdPersonDriving;
}

namespace Velmora::Admin {
class AdminTimeScalePauseExceptCameraRig;
class DroneSetup;
}  // namespace Velmora::Admin

namespace Velmora {

/// The engine's dynamic resolution: on or off, and the range of render scales it may choose from.
class DynamicResolutionAdminSettings : public Template::AdminSettings::AdminSettingsBase {
public:
    static void Describe(Engine::Fields<DynamicResolutionAdminSettings>& fields);

protected:
    std::vector<Template::AdminSettings::PropertyActionsPtr> GetAdminSettings() override;
};

/// The driving test: the test car, its camera and its screen in place of the battle's.
class ThirdPersonDrivingAdminSettings : public Template::AdminSettings::AdminSettingsBase {
public:
    static void Describe(Engine::Fields<ThirdPersonDrivingAdminSettings>& fields);

protected:
    std::vector<Template::AdminSettings::PropertyActionsPtr> GetAdminSettings() override;

private:
    /// Remembers the shadow distance only when driving really begins, and puts back only what it remembered.
    void SetDrivingMode(bool driving);

    Engine::Ref<Engine::SceneObject> _drivableCar;
    Engine::Ref<Engine::SceneObject> _camera;
    Engine::Ref<ThirdPersonDriving::UIThirdPersonDriving> _uiThirdPersonDriving;
    Engine::Ref<Engine::SceneObject> _defaultUI;  ///< none for the battle's screens
    std::optional<float> _prevShadowDistance;     ///< m, while driving
    float _drivingShadowDistance = 30.0f;         ///< m
};

}  // namespace Velmora

namespace Velmora::Admin {

/// The drone: flying freezes the battle, puts the drone's controls in place of the battle's screen, and sets how it
/// flies.
class CameraFlyAdminSettings : public Template::AdminSettings::AdminSettingsBase {
public:
    static void Describe(Engine::Fields<CameraFlyAdminSettings>& fields);

protected:
    std::vector<Template::AdminSettings::PropertyActionsPtr> GetAdminSettings() override;

private:
    void SetFlyMode(bool flying);

    Engine::Ref<Engine::SceneObject> _defaultUI;  ///< none for the battle's screens
    Engine::Ref<DroneSetup> _droneSetup;
    Engine::Ref<Engine::SceneObject> _uiDroneControls;
    Engine::Ref<AdminTimeScalePauseExceptCameraRig> _pauseHandler;
};

}  // namespace Velmora::Admin
