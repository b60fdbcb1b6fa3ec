/*
 * Two components that shape how a unit looks. One passes hand and gaze goals to an animator each
 * time that animator raises its inverse kinematics event; the other switches on one object of a
 * list and the rest off. Without an animator the first never subscribes, so no goal is written.
 */
#include "battle/units/UnitLooks.h"

#include "engine/animation/Animator.h"
#include "engine/content/Fields.h"
#include "engine/core/Random.h"

namespace GameCore {

using namespace Engine;

namespace {

Reach GripOn(const Transform& target) { return {target.Position(), target.Rotation(), 1, 1}; }

}  // namespace

REGISTER_TYPE(IKBikerControl, Component);

void IKBikerControl::Describe(Fields<IKBikerControl>& fields) {
    fields.Add("ikActive", &IKBikerControl::ikActive)
        .Add("lookTarget", &IKBikerControl::lookTarget)
        .Add("leftHandTarget", &IKBikerControl::leftHandTarget)
        .Add("rightHandTarget", &IKBikerControl::rightHandTarget);
}

void IKBikerControl::OnStarted() {
    animator = Get<Animator>();
    if (animator) animator->OnInverseKinematics.Subscribe(this, &IKBikerControl::SetGoals);
}

void IKBikerControl::SetGoals() {
    if (!ikActive) {
        // Clears goals set earlier, since the branches below only set them and would leave the
        // last grip in place.
        animator->leftHand = animator->rightHand = {};
        animator->lookAtWeight = 0;
        return;
    }
    // A missing target leaves that goal as it last was.
    if (leftHandTarget) animator->leftHand = GripOn(*leftHandTarget);
    if (rightHandTarget) animator->rightHand = GripOn(*rightHandTarget);
    if (lookTarget) {
        animator->lookAtPosition = lookTarget->Position();
        animator->lookAtWeight = 1;
    }
}

REGISTER_TYPE(SwitchRandomSceneObject, Component);

void SwitchRandomSceneObject::Describe(Fields<SwitchRandomSceneObject>& fields) {
    fields.Required("options", &SwitchRandomSceneObject::_options);
}

void SwitchRandomSceneObject::OnCreated() {
    const int count = static_cast<int>(_options.size());
    const int chosen = Random::Range(0, count);
    // With three options and 1 drawn, object 1 is switched on and objects 0 and 2 off.
    for (int i = 0; i < count; ++i) _options[i]->SetActive(i == chosen);
}

}  // namespace GameCore
