/*
 * Decides which targets can be seen: by distance, by view cone, by an unobstructed ray, by the
 * number of body parts in the open, or by team. All but the team test share a base that stores one
 * answer per target. A target enters through `Set` or `OnTargetDetected`, which run the derived
 * class's `CheckIsVisible`, and leaves through `OnTargetLost`. In between, a routine repeats the
 * test and raises `VisibilityChangedEvent` where the answer differs, while readers get the stored
 * one, so a target must be added before it is asked about.
 */
#include "battle/ai/fight_targets/VisibilityFeatures.h"

#include <stdexcept>

#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/render/DebugDraw.h"
#include "toolkit/debug/Gizmos.h"
#include "toolkit/extensions/TransformExtensions.h"

using namespace Engine;
using GameCore::Gizmos::DrawLine;
using GameCore::Gizmos::DrawSphere;
using GameCore::Gizmos::SetColor;

namespace Template::FightTargets {
namespace {

/// The last stretch before a target that a line of sight leaves untested, since the target's own colliders lie there.
constexpr float UntestedEnd = 0.5f;      ///< m
// Only the size of the drawn arc; no visibility test reads it.
constexpr float UnbandedArcRadius = 50;  ///< m

bool ShowsGizmos(const Component& component, bool drawGizmos) {
    return drawGizmos && component.IsEnabled() && DebugDraw::IsEnabled();
}

}  // namespace

REGISTER_TYPE(FightTargetVisibility_PeriodicBase, FightTargetDetector::VisibilityFeature);

void FightTargetVisibility_PeriodicBase::Describe(Fields<FightTargetVisibility_PeriodicBase>& fields) {
    fields.Add("updateMode", &FightTargetVisibility_PeriodicBase::_updateMode)
        .Add("updatePeriodSec", &FightTargetVisibility_PeriodicBase::_updatePeriodSec);
}

// Adds to what is already held rather than replacing it, and raises no event for these first
// answers. A duplicate throws partway, with the targets before it already stored.
void FightTargetVisibility_PeriodicBase::Set(const TargetList& detectedTargets) {
    for (const auto& target : detectedTargets) _targetsVisibility.Add(target, CheckIsVisible(target));
}

bool FightTargetVisibility_PeriodicBase::OnTargetDetected(const TargetRef& target) {
    // The test runs before the target is stored, so a test that throws leaves no entry behind. The
    // first answer goes back to the caller, not out as an event.
    const bool visible = CheckIsVisible(target);
    _targetsVisibility.Add(target, visible);
    return visible;
}

void FightTargetVisibility_PeriodicBase::OnTargetLost(const TargetRef& target) { _targetsVisibility.Remove(target); }

void FightTargetVisibility_PeriodicBase::OnEnabled() {
    // On demand no routine runs, so stored answers stay as they are until somebody calls
    // `UpdateImpl`.
    if (_updateMode != UpdateMode::OnDemand) StartRoutine(UpdateRoutine());
}

Routine FightTargetVisibility_PeriodicBase::UpdateRoutine() {
    while (true) {
        UpdateImpl();
        if (_updateMode == UpdateMode::Update) {
            co_await NextFrame;
        } else {
            co_await Seconds(_updatePeriodSec);
        }
    }
}

void FightTargetVisibility_PeriodicBase::UpdateImpl() {
    // Walks by position and reads the size anew at each step, because handlers may shrink or grow
    // the map, which would invalidate an iterator.
    for (size_t position = 0; position < _targetsVisibility.size(); ++position) {
        auto* entry = _targetsVisibility.EntryAt(position);
        // A copy, since the entry it comes from may be gone once the test has run.
        const TargetRef target = entry->first;
        const bool visible = CheckIsVisible(target);
        // The test may have run handlers that changed the map.
        entry = _targetsVisibility.EntryAt(position);
        // If the position is now empty or holds another target, the fresh answer belongs to
        // neither and is dropped. An unchanged answer raises nothing.
        if (!entry || entry->first != target || entry->second == visible) continue;
        // Stored before the event, so that a handler asking `IsVisible` gets the new answer. The
        // entry must not be touched after the event, as a handler may have removed it.
        entry->second = visible;
        VisibilityChangedEvent.Raise(target, visible);
    }
}

void FightTargetVisibility_PeriodicBase::DrawTargetLines(Color color) const {
    const Vector3 from = GetTransform()->Position();
    for (const auto& [target, visible] : _targetsVisibility.Entries()) {
        if (!target || target->IsSceneObjectDestroyed()) continue;
        // The colour shows the stored answer, which can lag behind the scene until the next pass.
        SetColor(visible ? color : Color::Red);
        DrawLine(from, target->GetTransform()->Position());
    }
}

REGISTER_TYPE(FightTargetVisibility_Distance, FightTargetVisibility_PeriodicBase);

void FightTargetVisibility_Distance::Describe(Fields<FightTargetVisibility_Distance>& fields) {
    using Feature = FightTargetVisibility_Distance;
    fields.Add("enable2DMode", &Feature::_enable2DMode)
        .Add("range", &Feature::_range)
        .Add("drawGizmos", &Feature::_drawGizmos)
        .Add("gizmoColor", &Feature::_gizmoColor);
}

bool FightTargetVisibility_Distance::CheckDistance(const Ref<Transform>& transform) const {
    Vector3 offset = transform->Position() - GetTransform()->Position();
    // With an offset of (3, 4, 12) the length is 13 in space but 5 here, so a range of 10 takes
    // the target in only in 2D mode.
    if (_enable2DMode) offset.z = 0;
    return Length(offset) <= _range;
}

void FightTargetVisibility_Distance::OnLateFrame() {
    if (!ShowsGizmos(*this, _drawGizmos)) return;
    SetColor(_gizmoColor);
    DrawSphere(GetTransform()->Position(), _range);
    DrawTargetLines(_gizmoColor);
}

void FightTargetVisibility_FOV::DistanceAndFov::Describe(Fields<DistanceAndFov>& fields) {
    fields.Add("MaxDistance", &DistanceAndFov::MaxDistance).Add("Fov", &DistanceAndFov::Fov);
}

REGISTER_TYPE(FightTargetVisibility_FOV, FightTargetVisibility_PeriodicBase);

void FightTargetVisibility_FOV::Describe(Fields<FightTargetVisibility_FOV>& fields) {
    using Feature = FightTargetVisibility_FOV;
    fields.Add("fovConeSource", &Feature::_fovConeSource)
        .Add("fovConeAngle", &Feature::_fovConeAngle)
        .Add("UseCustomFovByDistance", &Feature::UseCustomFovByDistance)
        .Add("fovByDistance", &Feature::_fovByDistance)
        .Add("drawGizmos", &Feature::_drawGizmos)
        .Add("gizmoColor", &Feature::_gizmoColor);
}

// The first band whose limit exceeds the distance wins, so the list must ascend. With bands of 3 m
// at 200 degrees and 10 m at 90, a target at 2 m gets 200 and one at exactly 3 m gets 90. The
// distance is measured from this component's own transform, not from the cone source.
float FightTargetVisibility_FOV::BandedAngle(const Ref<Transform>& target) const {
    if (_fovByDistance.empty()) throw std::logic_error("Необходимо настроить углы обзора в поле _fovByDistance!");
    const float distance = Distance(GetTransform()->Position(), target->Position());
    for (const auto& band : _fovByDistance) {
        if (distance < band->MaxDistance) return band->Fov;
    }
    // Past the last limit the last angle still applies, so bands alone set no maximum distance.
    return _fovByDistance.back()->Fov;
}

bool FightTargetVisibility_FOV::IsLookingAt(const Ref<Transform>& target) const {
    const float angle = UseCustomFovByDistance ? BandedAngle(target) : _fovConeAngle;
    // The fields hold the whole cone, so half is passed on: 20 degrees become 10 to either side.
    return Template::Tools::TransformExtensions::IsLookingAt(FovConeSource(), target, angle * 0.5f);
}

void FightTargetVisibility_FOV::OnLateFrame() {
    if (!ShowsGizmos(*this, _drawGizmos)) return;
    const auto source = FovConeSource();
    SetColor(_gizmoColor);
    // With bands switched on but none set, the plain cone is drawn, whereas the test itself
    // throws.
    if (UseCustomFovByDistance && !_fovByDistance.empty()) {
        float previous = 0;
        for (const auto& band : _fovByDistance) {
            GameCore::GizmosImpls::DrawWireSemicircle(source->Position(), source->Forward(), band->MaxDistance,
                                                      band->Fov, source->Up(), previous);
            // Each band is drawn with the limit of the one before it, 0 for the first, so the
            // drawing relies on ascending order too.
            previous = band->MaxDistance;
        }
    } else {
        GameCore::GizmosImpls::DrawWireSemicircle(source->Position(), source->Forward(), UnbandedArcRadius,
                                                  _fovConeAngle, source->Up());
    }
    DrawTargetLines(_gizmoColor);
}

namespace {

/// One ray that stops half a metre short of the point; a point that near is always in sight.
bool ClearLine(Vector3 origin, Vector3 to, LayerMask mask, bool draw) {
    const Vector3 direction = to - origin;
    const float length = Length(direction) - UntestedEnd;
    if (draw) GameCore::GizmosImpls::DrawRaycast(origin, direction, length, mask, Triggers::Ignore);
    // At 0.4 m the length is -0.1 and no ray is cast; at 10 m the ray runs 9.5 m.
    if (length <= 0) return true;
    return !Physics::Raycast(Ray(origin, direction), length, mask, Triggers::Ignore);
}

}  // namespace

REGISTER_TYPE(FightTargetVisibility_Raycast, FightTargetVisibility_PeriodicBase);

void FightTargetVisibility_Raycast::Describe(Fields<FightTargetVisibility_Raycast>& fields) {
    using Feature = FightTargetVisibility_Raycast;
    fields.Add("raycastFrom", &Feature::_raycastFrom)
        .Add("obstaclesLayerMask", &Feature::_obstaclesLayerMask)
        .Add("drawGizmos", &Feature::_drawGizmos)
        .Add("gizmoColor", &Feature::_gizmoColor);
}

// Aims at the target's origin alone, so a target whose origin is hidden counts as unseen even if
// the rest of it shows.
bool FightTargetVisibility_Raycast::HaveLineOfSight(const TargetRef& target) const {
    return ClearLine(RaycastFrom()->Position(), target->GetTransform()->Position(), _obstaclesLayerMask, _drawGizmos);
}

void FightTargetVisibility_Humanoid::DistanceAndHits::Describe(Fields<DistanceAndHits>& fields) {
    fields.Add("MaxDistance", &DistanceAndHits::MaxDistance)
        .Add("BodypartHitsRequired", &DistanceAndHits::BodypartHitsRequired);
}

REGISTER_TYPE(FightTargetVisibility_Humanoid, FightTargetVisibility_PeriodicBase);

void FightTargetVisibility_Humanoid::Describe(Fields<FightTargetVisibility_Humanoid>& fields) {
    using Feature = FightTargetVisibility_Humanoid;
    fields.Add("raycastFrom", &Feature::_raycastFrom)
        .Add("distanceAndHits", &Feature::_distanceAndHits)
        .Add("obstaclesLayerMask", &Feature::_obstaclesLayerMask)
        .Add("drawGizmos", &Feature::_drawGizmos)
        .Add("drawDistance", &Feature::_drawDistance)
        .Add("gizmoColor", &Feature::_gizmoColor);
}

bool FightTargetVisibility_Humanoid::ClearLineTo(const Ref<Transform>& to) const {
    // An unset part is a setup error and not a hidden part. The message names this component's
    // object, not the target's.
    if (!to) throw std::logic_error(GetObject()->Name() + ": a body part of its target is not set");
    return ClearLine(RaycastFrom()->Position(), to->Position(), _obstaclesLayerMask, _drawGizmos);
}

bool FightTargetVisibility_Humanoid::HaveLineOfSight(const TargetRef& target) const {
    const auto humanoid = target.As<IFightTargetHumanoid>();
    const auto body = humanoid ? humanoid->Bodyparts() : nullptr;
    // Reached both by a target of another type and by a humanoid whose body is null. The warning
    // is repeated at each test of such a target.
    if (!body) {
        Log::Warning("Target is not IFightTargetHumanoid, using simple raycast.");
        return ClearLineTo(target->GetTransform());
    }
    const float distance = Distance(GetTransform()->Position(), target->GetTransform()->Position());
    // Takes the first band that reaches past the target, so the order must ascend. With the
    // default bands, 12 m falls in the first, 13 m in the second, and 20 m in none.
    const auto band = std::ranges::find_if(_distanceAndHits, [&](const auto& b) { return distance < b.MaxDistance; });
    // Unlike the cone's bands, the last limit here is the farthest distance at which a body can be
    // seen.
    if (band == _distanceAndHits.end()) return false;
    // A band that asks for 0 sees its targets without casting a ray, even behind obstacles.
    // Without this line, one clear part would still be needed.
    if (band->BodypartHitsRequired == 0) return true;
    int clear = 0;
    // Tests all seven parts without stopping early, so an unset part throws even when enough
    // others are clear.
    for (const auto& part : {body->Head(), body->LeftHand(), body->RightHand(), body->UpperChest(), body->LowerChest(),
                             body->LeftLeg(), body->RightLeg()}) {
        if (ClearLineTo(part)) ++clear;
    }
    // Strictly more: a band of 2 needs 3 clear parts, and 6 is the highest value that seven parts
    // can satisfy.
    return clear > band->BodypartHitsRequired;
}

void FightTargetVisibility_Humanoid::OnLateFrame() {
    // This switch covers only the band limits; the rays have their own, `_drawGizmos`, and are
    // drawn during the test.
    if (!_drawDistance || !DebugDraw::IsEnabled()) return;
    SetColor(Color::Green);
    for (const auto& band : _distanceAndHits) DrawSphere(GetTransform()->Position(), band.MaxDistance);
}

REGISTER_TYPE(HumanoidBodyparts, Engine::Component);

void HumanoidBodyparts::Describe(Fields<HumanoidBodyparts>& fields) {
    fields.Add("head", &HumanoidBodyparts::_head)
        .Add("leftHand", &HumanoidBodyparts::_leftHand)
        .Add("rightHand", &HumanoidBodyparts::_rightHand)
        .Add("upperChest", &HumanoidBodyparts::_upperChest)
        .Add("lowerChest", &HumanoidBodyparts::_lowerChest)
        .Add("leftLeg", &HumanoidBodyparts::_leftLeg)
        .Add("rightLeg", &HumanoidBodyparts::_rightLeg);
}

REGISTER_TYPE(FightTargetVisibility_IsEnemy, FightTargetDetector::VisibilityFeature);

void FightTargetVisibility_IsEnemy::Describe(Fields<FightTargetVisibility_IsEnemy>& fields) {
    fields.Add("owner", &FightTargetVisibility_IsEnemy::_owner);
}

const IHaveTeam* FightTargetVisibility_IsEnemy::TeamOwner() {
    // Looked up on first use and then kept; while nothing is found, each call tries again.
    if (!_teamOwner && _owner) _teamOwner = _owner->Get<IHaveTeam>();
    return _teamOwner.Get();
}

bool FightTargetVisibility_IsEnemy::IsVisible(const TargetRef& target) {
    const IHaveTeam* owner = TeamOwner();
    // An owner object without an `IHaveTeam` counts as no owner, so every target is visible then
    // too.
    return !owner || owner->IsEnemy(*target);
}

}  // namespace Template::FightTargets
