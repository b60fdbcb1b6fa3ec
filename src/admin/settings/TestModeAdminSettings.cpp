/*
 * Offers switches for dynamic resolution, for driving a test car and for flying a drone. Each
 * GetAdminSettings() reads the starting values from the engine or the scene and returns bindings
 * whose callbacks act on the same things. The two mode switches go through SetDrivingMode and
 * SetFlyMode, which show the mode's own objects, hide the battle's screen, and turn both round
 * again when the mode ends.
 */
#include "admin/settings/TestModeAdminSettings.h"

#include "admin/testing/driving/UIThirdPersonDriving.h"
#include "admin/testing/drone/AdminTimeScalePauseExceptCameraRig.h"
#include "admin/testing/drone/DroneController.h"
#include "battle/units/movement/driving/VehicleDriving.h"
#include "engine/content/Fields.h"
#include "engine/core/Time.h"
#include "engine/render/DynamicResolution.h"
#include "engine/render/Quality.h"
#include "ui/elements/UILayer.h"
#include "ui/elements/UIManager.h"

using namespace Engine;
using Template::AdminSettings::PropertyActionsPtr;

namespace Velmora {
namespace {

/// The screen that a test mode hides: the one given, else the battle's own.
Ref<SceneObject> DefaultUI(const Ref<SceneObject>& given) {
    // A given object wins. Without a UIManager the result may be none, which SetActive() accepts.
    if (given || !GameCore::UIManager::Instance()) return given;
    const auto layer = GameCore::UIManager::MainLayer();
    return layer ? layer->GetObject() : nullptr;
}

void SetActive(const Ref<SceneObject>& object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

REGISTER_TYPE(DynamicResolutionAdminSettings, Template::AdminSettings::AdminSettingsBase);
REGISTER_TYPE(ThirdPersonDrivingAdminSettings, Template::AdminSettings::AdminSettingsBase);

void DynamicResolutionAdminSettings::Describe(Fields<DynamicResolutionAdminSettings>& fields) {}

std::vector<PropertyActionsPtr> DynamicResolutionAdminSettings::GetAdminSettings() {
    constexpr const char* Group = "Dynamic Resolution";
    return {
        Bool("dynamicResolutionEnabled", "Enabled", Group, DynamicResolution::Enabled(),
             [](bool enabled) {
                 // Without support neither call is made, so the switch has no effect on the engine
                 // there.
                 if (!DynamicResolution::IsSupported()) return;
                 if (enabled) {
                     DynamicResolution::Enable();
                 } else {
                     DynamicResolution::Disable();
                 }
             }),
        Float("dynamicResolutionMinScaleFactor", "Min Scale Factor", Group, DynamicResolution::MinScaleFactor(),
              DynamicResolution::SetMinScaleFactor),
        Float("dynamicResolutionMaxScaleFactor", "Max Scale Factor", Group, DynamicResolution::MaxScaleFactor(),
              DynamicResolution::SetMaxScaleFactor),
    };
}

void ThirdPersonDrivingAdminSettings::Describe(Fields<ThirdPersonDrivingAdminSettings>& fields) {
    // The car and the driving screen are used untested when the list is built, so they must be
    // set. Without a defaultUI, DefaultUI() picks the main layer at each switch.
    fields.Required("drivableCar", &ThirdPersonDrivingAdminSettings::_drivableCar)
        .Required("camera", &ThirdPersonDrivingAdminSettings::_camera)
        .Required("uiThirdPersonDriving", &ThirdPersonDrivingAdminSettings::_uiThirdPersonDriving)
        .Add("defaultUI", &ThirdPersonDrivingAdminSettings::_defaultUI)
        .Add("drivingShadowDistance", &ThirdPersonDrivingAdminSettings::_drivingShadowDistance);
}

std::vector<PropertyActionsPtr> ThirdPersonDrivingAdminSettings::GetAdminSettings() {
    constexpr const char* Group = "Driving";
    // The camera switch captures these two copies instead of the component, and tests them at each
    // change.
    const Ref<ThirdPersonDriving::UIThirdPersonDriving> screen = _uiThirdPersonDriving;
    const Ref<SceneObject> car = _drivableCar;
    return {
        Bool("drivingMode", "Driving Mode", Group, _drivableCar->IsActiveSelf(),
             [this](bool driving) { SetDrivingMode(driving); }),
        Bool("inputRelativeToCamera", "Input Relative To Camera", Group, screen->InputRelativeToCamera,
             [screen, car](bool relative) {
                 if (screen) screen->InputRelativeToCamera = relative;
                 // The screen's flag and this component of the car are switched together. The
                 // component is looked up at each change, and a car without one is skipped.
                 if (const auto driving = car ? car->Get<Vuroza::UnitComponents::MoveTowardsTargetBase>() : nullptr) {
                     driving->SetEnabled(relative);
                 }
             }),
    };
}

void ThirdPersonDrivingAdminSettings::SetDrivingMode(bool driving) {
    SetActive(_uiThirdPersonDriving->GetObject(), driving);
    SetActive(_camera, driving);
    // The car's own active state is also what the starting value of drivingMode is read from.
    SetActive(_drivableCar, driving);
    SetActive(DefaultUI(_defaultUI), !driving);
    // A reference and not a copy, so the assignments below change the current quality settings
    // themselves.
    float& shadowDistance = Quality::Current().shadowDistance;
    if (driving) {
        // A second switch-on would remember the driving distance in place of the battle's.
        if (!_prevShadowDistance) _prevShadowDistance = shadowDistance;
        shadowDistance = _drivingShadowDistance;
    } else if (_prevShadowDistance) {
        // With 120 m in the battle and 30 m for driving, switching on remembers 120 and sets 30,
        // and switching off puts 120 back and empties the memory. A second switch-off then finds
        // nothing to restore and leaves the distance alone. A distance set by other means while
        // driving is overwritten here.
        shadowDistance = *std::exchange(_prevShadowDistance, std::nullopt);
    }
}

}  // namespace Velmora

namespace Velmora::Admin {

REGISTER_TYPE(CameraFlyAdminSettings, Template::AdminSettings::AdminSettingsBase);

void CameraFlyAdminSettings::Describe(Fields<CameraFlyAdminSettings>& fields) {
    fields.Add("defaultUI", &CameraFlyAdminSettings::_defaultUI)
        .Required("droneSetup", &CameraFlyAdminSettings::_droneSetup)
        .Required("uiDroneControls", &CameraFlyAdminSettings::_uiDroneControls)
        .Required("pauseHandler", &CameraFlyAdminSettings::_pauseHandler);
}

std::vector<PropertyActionsPtr> CameraFlyAdminSettings::GetAdminSettings() {
    constexpr const char* Group = "Drone Mode";
    // Taken once, when the list is built. With no drone the two flight switches start as off and
    // their callbacks do nothing, while the flying mode itself still works.
    const Ref<DroneController> drone = _droneSetup->Drone();
    return {
        Bool("flyMode", "Flying Mode", Group, _droneSetup->GetObject()->IsActiveSelf(),
             [this](bool flying) { SetFlyMode(flying); }),
        Bool("accelerationMode", "Use Acceleration", Group, drone && drone->UseAcceleration(),
             [drone](bool use) {
                 if (drone) drone->SetUseAcceleration(use);
             }),
        Bool("moveTowardsLook", "Move Towards Look", Group, drone && drone->MoveTowardsLook(),
             [drone](bool move) {
                 if (drone) drone->SetMoveTowardsLook(move);
             }),
    };
}

void CameraFlyAdminSettings::SetFlyMode(bool flying) {
    // The setup's object is what flyMode's starting value is read from, so the switch and the
    // scene agree when the list is built during a flight.
    SetActive(_droneSetup->GetObject(), flying);
    SetActive(_uiDroneControls, flying);
    SetActive(DefaultUI(_defaultUI), !flying);
    _pauseHandler->SetIsPaused(flying);
    // A scale of 0 stops scaled game time. Ending the flight sets 1 outright and does not bring
    // back a scale that was in force before it.
    Time::SetScale(flying ? 0.0f : 1.0f);
}

}  // namespace Velmora::Admin
