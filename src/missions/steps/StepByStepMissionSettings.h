#pragma once

#include <string>
#include <vector>

#include "engine/camera/CameraBlend.h"
#include "engine/core/Curve.h"
#include "engine/scene/Component.h"

namespace Engine {
class CameraBrain;
class CameraDolly;
class VirtualCamera;
}  // namespace Engine

namespace GameCore {

class CannonBase;
class Condition;
class StepByStepGlobalCondition;

struct RangedFloat {
    static void Describe(Engine::Fields<RangedFloat>& fields);

    bool Contains(float value) const { return value >= Min && value <= Max; }

    float Min = 0;
    float Max = 1;
};

/// How the camera flies over one section of the track.
struct DollyMovementDefinition {
    static void Describe(Engine::Fields<DollyMovementDefinition>& fields);

    RangedFloat TrackSection;                                      ///< in track positions
    Engine::Curve SpeedCurve = Engine::Curve::Linear(0, 1, 1, 1);  ///< a factor of the speed
    float TimeWait = 0;  ///< s of pause as the camera enters the section, once a scene
    bool isWaitEnded = false;
};

/// The flight into a step.
struct DollyCameraSettingsData {
    static void Describe(Engine::Fields<DollyCameraSettingsData>& fields);

    Engine::Ref<Engine::VirtualCamera> VirtualCamera;  ///< rides a `CameraDolly`; active during the flight only
    bool isStopTime = true;                            ///< game time stands, and the flight goes by the real clock
    float DeactivationPointForCurrentStep = 0;         ///< track position from which the old scenery is off
    float ActivationPointForNextStep = 0;              ///< track position from which the new step is on
    float DelayBeforeFlight = 0;                       ///< game s
    float FlightTime = 0;                              ///< s over the whole track at speed factor 1; 0 cuts
    Engine::CameraBlend BlendDefinition;
    std::vector<DollyMovementDefinition> DollyMovementDefinitions;
};

struct StepSettingsData {
    static void Describe(Engine::Fields<StepSettingsData>& fields);

    std::string stepName;
    std::string CutsceneMessage;                         ///< a term shown during the flight into the step
    float CutsceneMessageStepActivation = 0;             ///< track position that shows it; 0 shows none
    Engine::Ref<Engine::SceneObject> EnvironmentOnStep;  ///< the step's scenery, units and conditions
    Engine::Ref<Engine::Transform> CannonPointOnStep;
    Engine::Vector2 CannonLookOnStep;  ///< degrees, as `CannonRotation::RotateTo` takes them
    DollyCameraSettingsData DollyVirtualCameraSettingsOnStep;
};

/// Moves the gun between the steps of a `StepByStepGlobalCondition`: when a step is done the camera flies along the
/// next step's track while the old scenery goes off and the new one on, and the gun stands at the new point.
class StepByStepMissionSettings : public Engine::Component {
public:
    static void Describe(Engine::Fields<StepByStepMissionSettings>& fields);

    /// Takes the gun and switches off every flying camera.
    void Initialize(const Engine::Ref<CannonBase>& gun);
    const StepSettingsData& CurrentStepData() const;
    /// The primary pointer went down in this frame while time runs.
    static bool IsClicked();

    void DisableAllVcamSubSteps();
    void DisableAllSubSteps();
    void DeactivateCurrentStep(int step);
    void ActivateNextStep(int step);

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void OnAnotherStepComplete(int step, const Engine::Ref<Condition>& condition);
    Engine::Routine Cutscene(int step);
    Engine::Routine Flight(int from);
    Engine::Ref<Engine::CameraBrain> Brain();

    Engine::Ref<StepByStepGlobalCondition> stepByStepGlobalCondition;
    std::vector<StepSettingsData> missionSteps;
    bool IsSetupAmmunitionEveryStep = false;
    Engine::Ref<CannonBase> _cannonBase;
    Engine::Ref<Engine::CameraBrain> cameraRigBrain;
    Engine::CameraBlend defaultBlendDefinition;
};

}  // namespace GameCore
