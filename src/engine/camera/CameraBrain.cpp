/*
 * Drives the real camera from the foremost virtual one, once a frame for each enabled brain. A
 * step takes the frame's time, notices a change of camera, blends, and only then adds the
 * impulses. The view kept between steps is where the next blend begins, so it stays free of
 * shaking.
 */
#include "engine/camera/CameraBrain.h"

#include "engine/content/Fields.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Roster.h"
#include "engine/render/passes/WorldPainter.h"

namespace Engine {

namespace {

Static<std::optional<float>> frameTimeOverride;

void StepCameraBrains() {
    for (CameraBrain* brain : Roster<CameraBrain>::All()) brain->Step();
}

/// Angle by angle, because the shortest turn between two level views would tilt the horizon on its way.
Quaternion BlendRotation(Quaternion from, Quaternion to, float weight) {
    const Vector3 a = EulerAngles(from);
    const Vector3 b = EulerAngles(to);
    return Euler(LerpAngle(a.x, b.x, weight), LerpAngle(a.y, b.y, weight), LerpAngle(a.z, b.z, weight));
}

}  // namespace

REGISTER_TYPE(CameraBrain, Component);
REGISTER_SYSTEM(Phase::Cameras, StepCameraBrains);

void CameraBrain::Describe(Fields<CameraBrain>& fields) {
    fields.Add("defaultBlend", &CameraBrain::defaultBlend)
        .Add("blendSettings", &CameraBrain::_blendSettings)
        .Add("ignoreTimeScale", &CameraBrain::ignoreTimeScale);
}

void CameraBrain::SetFrameTimeOverride(float seconds) {
    *frameTimeOverride = seconds < 0.0f ? std::nullopt : std::optional(seconds);
}

// The -1 for no override can be handed back to `SetFrameTimeOverride` to restore that state.
float CameraBrain::FrameTimeOverride() { return frameTimeOverride->value_or(-1.0f); }

// Being in the roster is what gets a brain its steps and impulses.
void CameraBrain::OnEnabled() { Roster<CameraBrain>::Join(this); }

void CameraBrain::OnDisabled() { Roster<CameraBrain>::Leave(this); }

void CameraBrain::Step() {
    const float seconds = TakeFrameTime();
    const Ref<VirtualCamera> foremost = VirtualCamera::Foremost();
    // With no camera to show, everything is forgotten, impulses included. The next camera then
    // finds no view to blend from and is cut to.
    if (!foremost) {
        _live = nullptr;
        _view.reset();
        _viewSeen = false;
        _transition.reset();
        _impulses.clear();
        return;
    }
    // `_view` still holds the view of the step before, which the switch needs as its start.
    if (foremost != _live) SwitchTo(foremost);
    _view = Blended(_live->Step(seconds), seconds);
    if (!WorldHidden()) _viewSeen = true;
    Show(*_view, seconds);
}

float CameraBrain::TakeFrameTime() {
    // A second step in the same frame gets 0 s, under an override too, so neither blends nor
    // impulses run ahead.
    if (std::exchange(_steppedFrame, Time::Frame()) == Time::Frame()) return 0.0f;
    return frameTimeOverride->value_or(Time::Delta(ignoreTimeScale));
}

void CameraBrain::SwitchTo(const Ref<VirtualCamera>& camera) {
    const Ref<VirtualCamera> previous = std::exchange(_live, camera);
    if (!_view || !_viewSeen) {
        _transition.reset();
        return;
    }

    std::optional<CameraBlend> blend;
    if (_blendSettings) {
        blend = _blendSettings->Find(previous ? previous->GetObject()->Name() : "", camera->GetObject()->Name());
    }
    // A switch in the middle of a blend starts from the mixed view as it stood, held still,
    // because no single camera has that view. Otherwise the previous camera is kept, so that it
    // can go on moving.
    _transition = Transition{blend.value_or(defaultBlend), _transition ? nullptr : previous, *_view};
}

CameraView CameraBrain::Blended(const CameraView& live, float seconds) {
    if (!_transition) return live;
    // The step that starts a blend already counts: a linear one of 0.5 s is at 0.2 after a first
    // frame of 0.1 s. A cut reaches 1 at once and shows the new camera in that same step.
    _transition->elapsed += seconds;
    const float weight = _transition->blend.WeightAfter(_transition->elapsed);
    if (weight >= 1.0f) {
        _transition.reset();
        return live;
    }

    CameraView& from = _transition->fromView;
    // Without a camera to step, `from` keeps the last view stored.
    if (_transition->from) from = _transition->from->Step(seconds);
    // The far clip is taken from the new camera at once. A value of 0 there stands for the
    // camera's own, so mixing it with a real distance would mean nothing.
    return {Lerp(from.position, live.position, weight), BlendRotation(from.rotation, live.rotation, weight),
            Lerp(from.fieldOfView, live.fieldOfView, weight), live.farClip};
}

// Takes a copy of the view, so the shaking never reaches `_view`.
void CameraBrain::Show(CameraView view, float seconds) {
    for (CameraImpulse& impulse : _impulses) impulse.Shake(view, seconds);
    std::erase_if(_impulses, [](const CameraImpulse& impulse) { return impulse.IsOver(); });

    GetTransform()->SetPose(view.position, view.rotation);
    const auto camera = Get<Camera>();
    if (!camera) return;
    camera->fieldOfView = view.fieldOfView;
    // Remembered once, before the first overwrite; later `farClip` may hold a virtual camera's
    // value.
    if (!_ownFarClip) _ownFarClip = camera->farClip;
    camera->farClip = view.farClip > 0.0f ? view.farClip : *_ownFarClip;
}

}  // namespace Engine
