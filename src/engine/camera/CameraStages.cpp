#include "engine/camera/CameraStages.h"

#include "engine/content/Fields.h"

namespace Engine {

namespace {

/// Radians: an aim less far than this from its target stays as it is. A pixel of a full-HD picture is some fifty
/// times as wide.
constexpr float LeastTurn = 1e-5f;

Quaternion AxesOf(const CameraTarget& target, OffsetSpace space) {
    switch (space) {
        case OffsetSpace::Heading: return LookRotation(ProjectOnPlane(target.rotation * Forward, Up));
        case OffsetSpace::Target: return target.rotation;
        default: return Identity;
    }
}

/// The smooth curve from `b` to `c` that comes from `a` and goes on to `d`.
Vector3 CatmullRom(Vector3 a, Vector3 b, Vector3 c, Vector3 d, float t) {
    return b + 0.5f * t * (c - a + t * (2.0f * a - 5.0f * b + 4.0f * c - d + t * (3.0f * (b - c) + d - a)));
}

/// Three unrelated smooth noises in -1..1.
Vector3 NoiseAt(float phase, float firstRow) {
    const auto row = [&](float index) {
        return 2.0f * PerlinNoise(phase + 0.3f * index, firstRow + 7.3f * index) - 1.0f;
    };
    return {row(0), row(1), row(2)};
}

}  // namespace

REGISTER_TYPE(CameraBody, Component);
REGISTER_TYPE(CameraTether, CameraBody);
REGISTER_TYPE(CameraFollow, CameraTether);
REGISTER_TYPE(CameraOrbit, CameraTether);
REGISTER_TYPE(CameraDolly, CameraBody);
REGISTER_TYPE(CameraAim, Component);
REGISTER_TYPE(CameraNoise, Component);

float CameraStep::CatchUp(float damping) const {
    return isFirst || damping <= 0.0f ? 1.0f : 1.0f - std::exp(-seconds / damping);
}

void CameraTether::Describe(Fields<CameraTether>& fields) {
    fields.Add("space", &CameraTether::_space).Add("damping", &CameraTether::_damping);
}

void CameraTether::Move(const std::optional<CameraTarget>& followed, const CameraStep& step) {
    if (!followed) return;
    const Vector3 goal = followed->position + AxesOf(*followed, _space) * Offset();
    GetTransform()->SetPosition(Lerp(GetTransform()->Position(), goal, step.CatchUp(_damping)));
}

void CameraFollow::Describe(Fields<CameraFollow>& fields) { fields.Add("followOffset", &CameraFollow::followOffset); }

void CameraOrbit::Describe(Fields<CameraOrbit>& fields) {
    fields.Add("radius", &CameraOrbit::radius)
        .Add("horizontalAngle", &CameraOrbit::horizontalAngle)
        .Add("verticalAngle", &CameraOrbit::verticalAngle);
}

Vector3 CameraOrbit::Offset() const { return Euler(verticalAngle, horizontalAngle, 0.0f) * (Back * radius); }

void CameraDolly::Describe(Fields<CameraDolly>& fields) {
    fields.Required("waypoints", &CameraDolly::_waypoints)
        .Add("position", &CameraDolly::position)
        .Add("speed", &CameraDolly::speed);
}

float CameraDolly::MaxPosition() const { return std::max(0.0f, static_cast<float>(_waypoints.size()) - 1.0f); }

void CameraDolly::Move(const std::optional<CameraTarget>&, const CameraStep& step) {
    if (_waypoints.empty()) return;
    position = Clamp(position + speed * step.seconds, MinPosition(), MaxPosition());

    const int from = FloorToInt(position);
    const auto point = [&](int index) { return _waypoints[Clamp(index, 0, static_cast<int>(_waypoints.size()) - 1)]; };
    GetTransform()->SetLocalPosition(
        CatmullRom(point(from - 1), point(from), point(from + 1), point(from + 2), position - from));
}

void CameraAim::Describe(Fields<CameraAim>& fields) {
    fields.Add("trackedObjectOffset", &CameraAim::trackedObjectOffset).Add("damping", &CameraAim::_damping);
}

void CameraAim::Turn(const CameraTarget& target, const CameraStep& step) {
    const Ref<Transform> transform = GetTransform();
    const Vector3 toTarget = target.position + target.rotation * trackedObjectOffset - transform->Position();
    if (Approximately(toTarget, Zero)) return;
    // Aimed anew from its own rounded forward, a view that has caught up would turn back and forth by a hair in every
    // frame, and a still scene would never give the same picture twice. What is left out is the rest of the way, not
    // the frame's share of it: a lagging aim would otherwise stop short where that share grows too small.
    const Quaternion rest = Inverse(transform->Rotation()) * LookRotation(toTarget);
    if (2.0f * Length(Vector3(rest.x, rest.y, rest.z)) < LeastTurn) return;
    transform->SetRotation(LookRotation(Slerp(transform->Forward(), Normalized(toTarget), step.CatchUp(_damping))));
}

void CameraNoise::Describe(Fields<CameraNoise>& fields) {
    fields.Add("amplitudeGain", &CameraNoise::amplitudeGain)
        .Add("frequencyGain", &CameraNoise::frequencyGain)
        .Add("angles", &CameraNoise::_angles)
        .Add("offset", &CameraNoise::_offset)
        .Add("frequency", &CameraNoise::_frequency);
}

void CameraNoise::Shake(CameraView& view, float seconds) {
    constexpr float OffsetRow = 0.4f;
    constexpr float AngleRow = 31.6f;
    _phase += seconds * _frequency * frequencyGain;
    view.Shake(amplitudeGain * _offset * NoiseAt(_phase, OffsetRow),
               amplitudeGain * _angles * NoiseAt(_phase, AngleRow));
}

}  // namespace Engine
