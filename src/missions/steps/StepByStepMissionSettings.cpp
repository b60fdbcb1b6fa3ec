/*
 * Takes the player from one step of the mission to the next with a camera flight. When the step
 * condition reports a finished step, `Cutscene` waits, leaves the scope, closes the top interface
 * state and awaits `Flight`; then it restores the interface. `Flight` moves a camera along its
 * track and on the way switches the scenery and calls `ActivateNextStep`, which moves the gun.
 * `Initialize` has to supply the gun beforehand, or only the scenery and the goal list change. The
 * camera brain's blend and time settings are borrowed for the flight and put back at its end.
 */
#include "missions/steps/StepByStepMissionSettings.h"

#include <limits>

#include "battle/cannon/cameras/CameraController.h"
#include "battle/cannon/gun/CannonController.h"
#include "battle/cannon/gun/CannonRotation.h"
#include "battle/cannon/hud/UICannon.h"
#include "battle/cannon/hud/conditions/UIMissionConditions.h"
#include "battle/cannon/hud/messages/UIMessage.h"
#include "battle/units/PlayerUnit.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraStages.h"
#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "missions/steps/StepByStepGlobalCondition.h"
#include "toolkit/text/Loc.h"
#include "ui/elements/UIManager.h"

using namespace Engine;

namespace GameCore {

REGISTER_TYPE(StepByStepMissionSettings, Component);

void RangedFloat::Describe(Fields<RangedFloat>& fields) {
    fields.Add("Min", &RangedFloat::Min).Add("Max", &RangedFloat::Max);
}

void DollyMovementDefinition::Describe(Fields<DollyMovementDefinition>& fields) {
    fields.Add("TrackSection", &DollyMovementDefinition::TrackSection)
        .Add("SpeedCurve", &DollyMovementDefinition::SpeedCurve)
        .Add("TimeWait", &DollyMovementDefinition::TimeWait);
}

void DollyCameraSettingsData::Describe(Fields<DollyCameraSettingsData>& fields) {
    fields.Add("VirtualCamera", &DollyCameraSettingsData::VirtualCamera)
        .Add("isStopTime", &DollyCameraSettingsData::isStopTime)
        .Add("DeactivationPointForCurrentStep", &DollyCameraSettingsData::DeactivationPointForCurrentStep)
        .Add("ActivationPointForNextStep", &DollyCameraSettingsData::ActivationPointForNextStep)
        .Add("DelayBeforeFlight", &DollyCameraSettingsData::DelayBeforeFlight)
        .Add("FlightTime", &DollyCameraSettingsData::FlightTime)
        .Add("BlendDefinition", &DollyCameraSettingsData::BlendDefinition)
        .Add("DollyMovementDefinitions", &DollyCameraSettingsData::DollyMovementDefinitions);
}

void StepSettingsData::Describe(Fields<StepSettingsData>& fields) {
    fields.Add("stepName", &StepSettingsData::stepName)
        .Add("CutsceneMessage", &StepSettingsData::CutsceneMessage)
        .Add("CutsceneMessageStepActivation", &StepSettingsData::CutsceneMessageStepActivation)
        .Add("EnvironmentOnStep", &StepSettingsData::EnvironmentOnStep)
        .Add("CannonPointOnStep", &StepSettingsData::CannonPointOnStep)
        .Add("CannonLookOnStep", &StepSettingsData::CannonLookOnStep)
        .Add("DollyVirtualCameraSettingsOnStep", &StepSettingsData::DollyVirtualCameraSettingsOnStep);
}

void StepByStepMissionSettings::Describe(Fields<StepByStepMissionSettings>& fields) {
    fields.Required("stepByStepGlobalCondition", &StepByStepMissionSettings::stepByStepGlobalCondition)
        .Required("missionSteps", &StepByStepMissionSettings::missionSteps)
        .Add("IsSetupAmmunitionEveryStep", &StepByStepMissionSettings::IsSetupAmmunitionEveryStep);
}

// The brain's own blend is saved together with the brain, since each flight overwrites it and
// restores it from here.
void StepByStepMissionSettings::OnCreated() {
    cameraRigBrain = CameraController::Instance() ? CameraController::Instance()->CameraRigBrain() : nullptr;
    defaultBlendDefinition = cameraRigBrain ? cameraRigBrain->defaultBlend : CameraBlend{};
}

// `Flight` calls this before it changes the blend; a later first call would save the flight's
// blend as the default.
Ref<CameraBrain> StepByStepMissionSettings::Brain() {
    // The gun brings the camera rig, which may come after this scene was made.
    if (!cameraRigBrain) OnCreated();
    return cameraRigBrain;
}

void StepByStepMissionSettings::OnEnabled() {
    if (stepByStepGlobalCondition) {
        stepByStepGlobalCondition->OnAnotherStepComplete.Subscribe(this,
                                                                   &StepByStepMissionSettings::OnAnotherStepComplete);
    }
}

void StepByStepMissionSettings::OnDisabled() {
    Unsubscribe(stepByStepGlobalCondition, &StepByStepGlobalCondition::OnAnotherStepComplete, this,
                &StepByStepMissionSettings::OnAnotherStepComplete);
}

// The flight cameras are switched off so that none takes the view before its own flight.
void StepByStepMissionSettings::Initialize(const Ref<CannonBase>& gun) {
    _cannonBase = gun;
    DisableAllVcamSubSteps();
}

const StepSettingsData& StepByStepMissionSettings::CurrentStepData() const {
    // Throws if the condition has more steps than there are settings.
    return missionSteps.at(stepByStepGlobalCondition->CurrentStep());
}

// A click counts only while game time runs, so a flight that stops time cannot be cut short by
// one.
bool StepByStepMissionSettings::IsClicked() { return Input::WasPointerPressed() && Time::Scale() > 0; }

void StepByStepMissionSettings::DisableAllVcamSubSteps() {
    for (const StepSettingsData& step : missionSteps) {
        if (const auto& camera = step.DollyVirtualCameraSettingsOnStep.VirtualCamera)
            camera->GetObject()->SetActive(false);
    }
}

void StepByStepMissionSettings::DisableAllSubSteps() {
    for (int step = 0; step < static_cast<int>(missionSteps.size()); ++step) DeactivateCurrentStep(step);
}

void StepByStepMissionSettings::DeactivateCurrentStep(int step) {
    if (const auto& scenery = missionSteps.at(step).EnvironmentOnStep) scenery->SetActive(false);
}

void StepByStepMissionSettings::ActivateNextStep(int step) {
    const StepSettingsData& data = missionSteps.at(step);
    if (data.EnvironmentOnStep) data.EnvironmentOnStep->SetActive(true);
    // Every goal and limit that the list shows stays in it, the step's line now naming the new step's goal; the
    // mission's extra information was for the first position only.
    if (UIManager::Instance()) UIManager::MainLayer()->GetElement<UIMissionConditions>()->Refresh({});
    // Without a gun, the scenery and the goal list have already changed, and nothing more is done.
    if (!_cannonBase) return;
    // A step without a point leaves the gun where it stands; it is still turned to the step's
    // view, and its health is set up again.
    if (data.CannonPointOnStep) {
        _cannonBase->GetTransform()->SetPosition(data.CannonPointOnStep->Position());
        _cannonBase->GetTransform()->SetRotation(data.CannonPointOnStep->Rotation());
    }
    if (const auto& rotation = _cannonBase->RotationBehaviour()) rotation->RotateTo(data.CannonLookOnStep, true);
    // The gun's unit of the new point takes the hits from here on.
    const auto controller = _cannonBase.As<CannonController>();
    const auto unit =
        data.CannonPointOnStep ? data.CannonPointOnStep->GetInChildren<PlayerUnit>(Inactive::Include) : nullptr;
    if (controller && unit) controller->SetPlayerUnit(unit);
    _cannonBase->TrySetupCannonHp();
    if (IsSetupAmmunitionEveryStep) _cannonBase->SetupCannonAmmunition();
}

void StepByStepMissionSettings::OnAnotherStepComplete(int step, const Ref<Condition>&) {
    // The settings used are those of the step being entered. With two entries, finishing step 0
    // flies by entry 1, while finishing step 1 would need entry 2 and ends in the log with no
    // flight.
    if (step + 1 >= static_cast<int>(missionSteps.size())) {
        return Log::Error("The step mission has no settings for step {}", step + 1);
    }
    StartRoutine(Cutscene(step));
}

Routine StepByStepMissionSettings::Cutscene(int step) {
    co_await Seconds(missionSteps[step + 1].DollyVirtualCameraSettingsOnStep.DelayBeforeFlight);
    const auto controller = _cannonBase.As<CannonController>();
    // The scope is left first and its blend waited out, so that the flight starts from the normal
    // view.
    if (controller && controller->CameraBehaviour() && controller->CurrentViewState() != CannonViewType::Normal) {
        controller->SetNormalViewState(true);
        co_await Seconds(controller->CameraBehaviour()->FromScopeToNormal().BlendTime());
    }
    const Ref<UILayer> layer = UIManager::Instance() ? UIManager::MainLayer() : nullptr;
    // The top state is remembered because it is closed for the flight and set again afterwards.
    const UIStatePtr shown = layer ? layer->GetTopState() : nullptr;
    if (shown) layer->CloseState(shown);

    co_await Flight(step);

    if (shown && layer) layer->SetState(shown);
    // The HUD turns to the unit at the new point only now, after its state is back; a step without
    // a point passes null.
    if (controller && layer) {
        const auto& point = missionSteps[step + 1].CannonPointOnStep;
        const auto hud = layer->GetElement<UICannon>();
        hud->SetCannonHP(point ? point->GetInChildren<PlayerUnit>(Inactive::Include) : nullptr);
        hud->ResetAirStrikeTimer();
    }
}

Routine StepByStepMissionSettings::Flight(int from) {
    const int to = from + 1;
    DollyCameraSettingsData& flight = missionSteps[to].DollyVirtualCameraSettingsOnStep;
    const StepSettingsData& next = missionSteps[to];
    const Ref<CameraBrain> brain = Brain();
    const Ref<CameraDolly> dolly = flight.VirtualCamera ? flight.VirtualCamera->Get<CameraDolly>() : nullptr;
    const bool stopTime = flight.isStopTime;
    const float blend = flight.BlendDefinition.BlendTime();
    // Kept so that the end of the flight can restore the brain's setting whatever it was.
    const bool brainIgnoredTimeScale = brain && brain->ignoreTimeScale;

    // The blend must be in place before the camera is switched on, because that switch starts the
    // blend.
    if (brain) brain->defaultBlend = flight.BlendDefinition;
    if (flight.VirtualCamera) flight.VirtualCamera->GetObject()->SetActive(true);
    if (stopTime) {
        // At time scale 0 the blend would stand still if the brain kept to game time.
        if (brain) brain->ignoreTimeScale = true;
        Time::SetScale(0);
    }
    co_await Delay{blend, stopTime};

    // These flags let each change happen once on the way and tell the code after the loop which
    // ones are still due.
    bool oldOff = false;
    bool nextOn = false;
    bool messageShown = false;
    // A flight of no time, or with no track, cuts to its end.
    if (dolly && flight.FlightTime > 0) {
        // A track that ends at 10 with a flight time of 5 gives a speed of 2, so a frame of 0.02 s
        // moves the camera by 0.04 where no section alters the pace.
        const float speed = dolly->MaxPosition() / flight.FlightTime;
        const float target = dolly->MaxPosition();
        float position = dolly->MinPosition();
        // The limit is the smallest normal positive float, so in effect the loop runs until the
        // end of the track is reached or a click cuts it.
        while (target - position > std::numeric_limits<float>::min() && !IsClicked()) {
            const float frame = Time::Delta(stopTime);
            float factor = 1;
            float pause = 0;
            // Sections may overlap: their waits add up and their speed factors multiply. Waits of
            // 1 and 2 make one pause of 3 s, and two factors of 0.5 give a quarter of the speed.
            for (DollyMovementDefinition& section : flight.DollyMovementDefinitions) {
                const RangedFloat& range = section.TrackSection;
                if (!range.Contains(position)) continue;
                if (section.TimeWait > 0 && !section.isWaitEnded) {
                    pause += section.TimeWait;
                    // The mark stays in the step's data. Without it the camera, still at the same
                    // position after the pause, would wait there again and again.
                    section.isWaitEnded = true;
                }
                factor *= section.SpeedCurve.Evaluate(range.Min + (range.Max - range.Min) * (position - range.Min));
            }
            if (pause > 0) {
                co_await Delay{pause, stopTime};
                // The position has not moved; the next round tests for a click and reads a new
                // frame time, so the pause itself does not count as travel.
                continue;
            }
            position += frame * speed * factor;
            // An activation position of 0 means no message, as does an empty text.
            if (!messageShown && next.CutsceneMessageStepActivation > 0 &&
                position >= next.CutsceneMessageStepActivation && !next.CutsceneMessage.empty() &&
                UIManager::Instance()) {
                messageShown = true;
                UIManager::MainLayer()->AddState({UIKey<UISingleMessage>()});
                UIManager::MainLayer()->GetElement<UISingleMessage>()->ShowMessage(Loc::Localized(next.CutsceneMessage),
                                                                                   std::nullopt, false);
            }
            // The two positions are independent: with 4 for the old step and 6 for the new, both
            // steps' scenery is off in between. If both are passed in one frame, off comes before
            // on, so scenery shared by the two steps stays visible.
            if (!oldOff && position >= flight.DeactivationPointForCurrentStep) {
                oldOff = true;
                DeactivateCurrentStep(from);
            }
            if (!nextOn && position >= flight.ActivationPointForNextStep) {
                nextOn = true;
                ActivateNextStep(to);
            }
            dolly->position = position;
            co_await NextFrame;
        }
        // The last move may overshoot, as from 9.97 to 10.01 on a track of 10, and is brought back
        // to the end. After a click the camera stays where it was.
        dolly->position = std::min(position, target);
    }

    // A flight that was cut, had no track, or never reached one of the positions still owes these
    // changes; thanks to them the next step begins with its own scenery and gun position.
    if (!oldOff) DeactivateCurrentStep(from);
    if (!nextOn) ActivateNextStep(to);
    // Switching the camera off starts the blend back to the gun's view.
    if (flight.VirtualCamera) flight.VirtualCamera->GetObject()->SetActive(false);
    // The game runs again during the blend back, though its wait still uses the flight's clock.
    if (stopTime) Time::SetScale(1);
    co_await Delay{blend, stopTime};
    if (brain) {
        // The brain gets its settings back only after that blend has had its time, so they do not
        // change in the middle of it.
        brain->ignoreTimeScale = brainIgnoredTimeScale;
        brain->defaultBlend = defaultBlendDefinition;
    }
}

}  // namespace GameCore
