/*
 * Two constraints that set their object's transform late in the frame, from where other transforms
 * stand by then: one turns it towards a weighted mean, the other places it along a line.
 */
#include "engine/animation/Constraints.h"

#include "engine/content/Fields.h"

namespace Engine {

REGISTER_TYPE(LookAtConstraint, Component);
REGISTER_TYPE(BetweenAnchors, Component);

namespace {

constexpr float Nearest = 1e-4f;  ///< m, closer than which there is no direction

}  // namespace

void LookAtConstraint::Source::Describe(Fields<Source>& fields) {
    fields.Add("transform", &Source::transform).Add("weight", &Source::weight);
}

void LookAtConstraint::Describe(Fields<LookAtConstraint>& fields) {
    fields.Add("sources", &LookAtConstraint::_sources).Add("up", &LookAtConstraint::_up);
}

void LookAtConstraint::OnLateFrame() {
    Vector3 sum(0.0f);
    float weights = 0.0f;
    for (const Source& source : _sources) {
        // Skipping these keeps the divisor positive. Weight 1 at x = 0 and weight 3 at x = 4 give
        // 12 / 4 = 3.
        if (!source.transform || source.weight <= 0.0f) continue;
        sum += source.transform->Position() * source.weight;
        weights += source.weight;
    }
    if (weights <= 0.0f) return;
    const Vector3 towards = sum / weights - GetTransform()->Position();
    if (SqrLength(towards) > Nearest * Nearest) GetTransform()->SetRotation(LookRotation(towards, _up));
}

void BetweenAnchors::Describe(Fields<BetweenAnchors>& fields) {
    fields.Required("rear", &BetweenAnchors::_rear)
        .Required("front", &BetweenAnchors::_front)
        .Required("rearAt", &BetweenAnchors::_rearAt)
        .Required("frontAt", &BetweenAnchors::_frontAt);
}

void BetweenAnchors::Apply() {
    if (!_rear || !_front) return;
    const Vector3 rear = _rear->Position(), front = _front->Position();
    const Quaternion rearTurn = _rear->Rotation(), frontTurn = _front->Rotation();
    if (SqrLength(front - rear) < Nearest * Nearest) return;
    const Quaternion rotation = LookRotation(front - rear, Up);
    // Puts the middle of the two places on the midpoint of the anchors. Along z, places -4 and 2
    // with anchors at 10 and 16 give 13 - (-1) = 14, so the places fall on 10 and 16.
    GetTransform()->SetPose((rear + front) / 2.0f - rotation * ((_rearAt + _frontAt) / 2.0f), rotation);
    // Moving the object carried these descendants along, so their saved world poses are put back.
    _rear->SetPose(rear, rearTurn);
    _front->SetPose(front, frontTurn);
}

}  // namespace Engine
