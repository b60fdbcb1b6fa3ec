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
        .Add("lookTarget", &IKBikerControl::_lookTarget)
        .Add("leftHandTarget", &IKBikerControl::_leftHandTarget)
        .Add("rightHandTarget", &IKBikerControl::_rightHandTarget);
}

void IKBikerControl::OnStarted() {
    _animator = Get<Animator>();
    if (_animator) _animator->OnInverseKinematics.Subscribe(this, &IKBikerControl::SetGoals);
}

void IKBikerControl::SetGoals() {
    if (!ikActive) {
        _animator->leftHand = _animator->rightHand = {};
        _animator->lookAtWeight = 0;
        return;
    }
    if (_leftHandTarget) _animator->leftHand = GripOn(*_leftHandTarget);
    if (_rightHandTarget) _animator->rightHand = GripOn(*_rightHandTarget);
    if (_lookTarget) {
        _animator->lookAtPosition = _lookTarget->Position();
        _animator->lookAtWeight = 1;
    }
}

REGISTER_TYPE(SwitchRandomSceneObject, Component);

void SwitchRandomSceneObject::Describe(Fields<SwitchRandomSceneObject>& fields) {
    fields.Required("options", &SwitchRandomSceneObject::_options);
}

void SwitchRandomSceneObject::OnCreated() {
    const int count = static_cast<int>(_options.size());
    const int chosen = Random::Range(0, count);
    for (int i = 0; i < count; ++i) _options[i]->SetActive(i == chosen);
}

}  // namespace GameCore
