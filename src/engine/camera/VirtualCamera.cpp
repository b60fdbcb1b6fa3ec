/*
 * Picks the live virtual camera among the enabled ones and works out its view. Step refreshes the
 * remembered target poses, lets the body move the transform, then the aim turn it, and shakes only
 * the resulting view. The shake thus never builds up in the transform from one step to the next.
 */
#include "engine/camera/VirtualCamera.h"

#include "engine/camera/CameraStages.h"
#include "engine/content/Fields.h"
#include "engine/core/Time.h"
#include "engine/render/Roster.h"

namespace Engine {

namespace {

void Observe(const Ref<Transform>& target, std::optional<CameraTarget>& known) {
    // A first pose is taken even from an inactive target; after that only an active one renews it.
    if (target && (!known || target->GetObject()->IsActiveInHierarchy())) {
        known = CameraTarget{target->Position(), target->Rotation()};
    }
}

template <class Stage>
Ref<Stage> EnabledStage(const VirtualCamera& camera) {
    const Ref<Stage> stage = camera.Get<Stage>();
    return stage && stage->IsEnabled() ? stage : nullptr;
}

}  // namespace

REGISTER_TYPE(VirtualCamera, Component);

void CameraView::Shake(Vector3 offset, Vector3 angles) {
    position += rotation * offset;
    // The default field of view, 60 degrees, is the measure: at 30, a jolt of 1 degree turns the
    // view by half a degree.
    rotation *= Euler(angles * fieldOfView / CameraView().fieldOfView);
}

void VirtualCamera::Describe(Fields<VirtualCamera>& fields) {
    fields.Add("priority", &VirtualCamera::_priority)
        .Add("fieldOfView", &VirtualCamera::_fieldOfView)
        .Add("farClip", &VirtualCamera::_farClip)
        .Add("follow", &VirtualCamera::_follow)
        .Add("lookAt", &VirtualCamera::_lookAt);
}

Ref<VirtualCamera> VirtualCamera::Foremost() {
    VirtualCamera* foremost = nullptr;
    for (VirtualCamera* camera : Roster<VirtualCamera>::All()) {
        // With >= a later entry of the roster wins a tie.
        if (!foremost || camera->_priority >= foremost->_priority) foremost = camera;
    }
    return foremost;
}

void VirtualCamera::OnEnabled() {
    Roster<VirtualCamera>::Join(this);
    // The next step then counts as a first one, for which CatchUp gives 1 whatever the damping, so
    // the camera starts at its goal.
    _steppedFrame.reset();
}

void VirtualCamera::OnDisabled() { Roster<VirtualCamera>::Leave(this); }

void VirtualCamera::SetFollow(const Ref<Transform>& target) {
    _follow = target;
    _followed.reset();
    Observe(_follow, _followed);
}

void VirtualCamera::SetLookAt(const Ref<Transform>& target) {
    _lookAt = target;
    _lookedAt.reset();
    Observe(_lookAt, _lookedAt);
}

CameraView VirtualCamera::Step(float seconds) {
    // After a step in frame 10, one in frame 11 carries on (10 < 10 is false), while one in frame
    // 12 starts afresh (10 < 11).
    const CameraStep step{.seconds = seconds, .isFirst = !_steppedFrame || *_steppedFrame < Time::Frame() - 1};
    _steppedFrame = Time::Frame();
    const Ref<Transform> transform = GetTransform();

    Observe(_follow, _followed);
    if (const auto body = EnabledStage<CameraBody>(*this)) body->Move(_followed, step);
    Observe(_lookAt, _lookedAt);
    // Must come after the body, since the aim is taken from the transform's position.
    if (const auto aim = EnabledStage<CameraAim>(*this); aim && _lookedAt) aim->Turn(*_lookedAt, step);

    CameraView view{transform->Position(), transform->Rotation(), _fieldOfView, _farClip};
    if (const auto noise = EnabledStage<CameraNoise>(*this)) noise->Shake(view, seconds);
    return view;
}

}  // namespace Engine
