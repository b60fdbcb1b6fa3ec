/*
 * Finds the camera settings for a cannon in a given hangar state, and fits the hangar's virtual
 * camera to the screen. The lookup narrows nested lists by cannon type, then cannon ID, then
 * state, and gives null when a step finds nothing. Separately, HangarCamera widens its field of
 * view on narrow screens and moves the aim's tracked offset, at once or over time.
 */
#include "meta/hangar/HangarCameras.h"

#include <cmath>

#include "engine/camera/CameraStages.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/content/Fields.h"
#include "engine/core/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"

using namespace Engine;

namespace GameCore {

REGISTER_TYPE(HangarCannonsCameraController, Component);
REGISTER_TYPE(HangarCamera, Component);

void HangarCameraData::Describe(Fields<HangarCameraData>& fields) {
    fields.Add("transformPosition", &HangarCameraData::transformPosition)
        .Add("easing", &HangarCameraData::easing)
        .Add("duration", &HangarCameraData::duration)
        .Add("trackedObjectOffset", &HangarCameraData::trackedObjectOffset);
}

void HangarCannonCameraDataPair::Describe(Fields<HangarCannonCameraDataPair>& fields) {
    fields.Add("cannonID", &HangarCannonCameraDataPair::cannonID).Add("datas", &HangarCannonCameraDataPair::datas);
}

const HangarCameraData* HangarCannonCameraDataPair::GetData(HangarState state) const {
    for (const HangarCameraPair& pair : datas)
        if (pair.Key() == state) return &pair.Value();
    return nullptr;
}

void HangarCannonCameraPair::Describe(Fields<HangarCannonCameraPair>& fields) {
    fields.Add("cannonType", &HangarCannonCameraPair::cannonType)
        .Add("cannonsCameraData", &HangarCannonCameraPair::cannonsCameraData);
}

const HangarCannonCameraDataPair* HangarCannonCameraPair::GetData(int cannonID) const {
    for (const HangarCannonCameraDataPair& pair : cannonsCameraData)
        if (pair.CannonID() == cannonID) return &pair;
    return nullptr;
}

void HangarCannonsCameraController::Describe(Fields<HangarCannonsCameraController>& fields) {
    fields.Add("datas", &HangarCannonsCameraController::datas);
}

// The first entry of the type decides: if it lacks the cannon or the state, later entries of the
// same type are not tried. The result points into this controller's own data, so it must not
// outlive that data.
const HangarCameraData* HangarCannonsCameraController::GetCameraData(CannonType type, int cannonID,
                                                                     HangarState state) const {
    for (const HangarCannonCameraPair& pair : datas) {
        if (pair.CannonType() != type) continue;
        const HangarCannonCameraDataPair* cannon = pair.GetData(cannonID);
        return cannon ? cannon->GetData(state) : nullptr;
    }
    return nullptr;
}

void HangarCamera::Describe(Fields<HangarCamera>& fields) {
    fields.Add("defaultData", &HangarCamera::defaultData).Add("referenceAspect", &HangarCamera::referenceAspect);
}

// OnFrame reckons from this kept angle. Starting from the camera's current one would widen an
// already widened view again on each frame.
void HangarCamera::OnStarted() {
    if (VCam()) _authoredFieldOfView = VCam()->FieldOfView();
}

void HangarCamera::OnFrame() {
    const Ref<VirtualCamera> camera = VCam();
    if (!camera || Screen::Height() <= 0) return;
    const float aspect = static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height());
    float fieldOfView = _authoredFieldOfView;
    if (aspect < referenceAspect) {
        // Keeps the visible width of the reference aspect by showing more height. With 60 degrees,
        // a reference of 2 and a screen of 1.5, the half height grows from 0.577 to 0.770, which
        // gives about 75 degrees. Wider screens keep the authored angle.
        const float halfHeight = std::tan(_authoredFieldOfView * 0.5f * DegToRad) * referenceAspect / aspect;
        fieldOfView = 2.0f * std::atan(halfHeight) / DegToRad;
    }
    camera->SetFieldOfView(fieldOfView);
}

Ref<VirtualCamera> HangarCamera::VCam() {
    if (!vcam) vcam = Get<VirtualCamera>();
    return vcam;
}

Ref<CameraAim> HangarCamera::Composer() {
    // A found aim is kept; while there is none, each call searches again, inactive children
    // included.
    if (!composer) composer = GetInChildren<CameraAim>(Inactive::Include);
    return composer;
}

void HangarCamera::SetTrackedOffset(Vector3 offset, float duration) {
    const Ref<CameraAim> aim = Composer();
    if (!aim) return;
    if (duration <= 0) {
        aim->trackedObjectOffset = offset;
        return;
    }
    // Read at the call, so a new move sets out from wherever the offset stands, even partway
    // through an earlier one.
    const Vector3 from = aim->trackedObjectOffset;
    TweenWith(aim, duration, [aim, from, offset]() -> TweenStep {
        return [aim, from, offset](float progress) { aim->trackedObjectOffset = Interpolated(from, offset, progress); };
    });
}

}  // namespace GameCore
