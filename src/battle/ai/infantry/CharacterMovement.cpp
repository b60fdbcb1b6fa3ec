/*
 * Moves a character over the navigation mesh through its agent, and turns the resulting speeds
 * into animator parameters. A walk calls BeginMove, sets a destination, waits until cancellation
 * or the arrival test ends it, and then returns the state to FreeMovement. Walks share the agent
 * and _state, so two at once would overwrite each other's destination. The animation component
 * reads the movement's speeds; it looks up its parameters at start and then writes those that the
 * animator has.
 */
#include "battle/ai/infantry/CharacterMovement.h"

#include <limits>

#include "engine/animation/Animator.h"
#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavigationAgent.h"
#include "engine/physics/Physics.h"
#include "toolkit/extensions/Extensions.h"
#include "toolkit/extensions/TransformExtensions.h"

using namespace Engine;

namespace Template::CharacterMovement {

REGISTER_TYPE(CharacterMovementBase, Component);

void CharacterMovementBase::Describe(Fields<CharacterMovementBase>& fields) {
    fields.Add("rotationSpeed", &CharacterMovementBase::_rotationSpeed)
        .Add("FollowRotationInput", &CharacterMovementBase::_followRotationInput)
        .Add("maxSpeed", &CharacterMovementBase::_maxSpeed);
}

REGISTER_TYPE(CharacterMovementWithNavMesh, CharacterMovementBase);

void CharacterMovementWithNavMesh::Describe(Fields<CharacterMovementWithNavMesh>& fields) {
    fields.Required("navigationAgent", &CharacterMovementWithNavMesh::_navigationAgent)
        .Add("DetectDestinationOccupied", &CharacterMovementWithNavMesh::DetectDestinationOccupied)
        .Add("ObstructionLayerMask", &CharacterMovementWithNavMesh::ObstructionLayerMask)
        .Add("DistanceToStartObstructionCheck", &CharacterMovementWithNavMesh::DistanceToStartObstructionCheck)
        .Add("ObstructedDestinationTolerance", &CharacterMovementWithNavMesh::ObstructedDestinationTolerance);
}

void CharacterMovementWithNavMesh::OnCreated() { _navigationAgent->SetSpeed(_maxSpeed); }

// The agent's own angular speed replaces the base class's _rotationSpeed here, so setting that
// field doesn't change how fast this movement turns.
float CharacterMovementWithNavMesh::RotationSpeed() const { return _navigationAgent->AngularSpeed(); }

void CharacterMovementWithNavMesh::SetMaxSpeed(float speed) {
    _maxSpeed = speed;
    // Outside a walk the new limit is just stored; BeginMove hands it to the agent when the next
    // walk starts.
    if (_state == MovementMode::MoveToTarget) _navigationAgent->SetSpeed(speed);
}

float CharacterMovementWithNavMesh::CurrentSpeed() const { return Length(_navigationAgent->Velocity()); }

float CharacterMovementWithNavMesh::DesiredSpeed() const {
    // During a walk this is the full limit, even while the agent is slowed or still speeding up;
    // otherwise it is the speed that the agent itself asks for.
    return _state == MovementMode::MoveToTarget ? MaxSpeed() : Length(_navigationAgent->DesiredVelocity());
}

void CharacterMovementWithNavMesh::Suspend(bool suspend) {
    // Sets the flag that IsCancellationRequested reads, so a walk under way ends by itself.
    // Lifting the suspension enables the agent again but doesn't resume that walk; the caller has
    // to start a new one.
    CharacterMovementBase::Suspend(suspend);
    _navigationAgent->SetEnabled(!suspend);
}

void CharacterMovementWithNavMesh::Reset() {
    _state = MovementMode::FreeMovement;
    // The agent stays stopped until BeginMove releases it. This doesn't end a routine that is
    // still waiting; that takes its cancel condition or a suspension.
    _navigationAgent->SetStopped(true);
    _navigationAgent->SetVelocity(Zero);
    _navigationAgent->ResetPath();
}

bool CharacterMovementWithNavMesh::IsCancellationRequested(const CancelCondition& cancelCondition) const {
    // Each wait and loop of the walks asks here, so a suspension ends them even when the caller
    // passed an empty condition.
    return _isSuspended || Tools::Extensions::Happened(cancelCondition);
}

void CharacterMovementWithNavMesh::BeginMove() {
    _state = MovementMode::MoveToTarget;
    // Needed on each start, because SetMaxSpeed leaves the agent alone between walks.
    _navigationAgent->SetSpeed(_maxSpeed);
    _navigationAgent->SetStopped(false);
}

Routine CharacterMovementWithNavMesh::MoveToTarget(Ref<Transform> target, CancelCondition cancelCondition,
                                                   bool rotateTowardsTarget) {
    co_await MoveToTargetNavigationAgent(std::move(target), rotateTowardsTarget, std::move(cancelCondition));
}

// The parameters are taken by value because a coroutine outlives the call that starts it; a
// reference to a caller's temporary could dangle after the first suspension.
Routine CharacterMovementWithNavMesh::MoveToTargetNavigationAgent(Ref<Transform> target, bool rotateTowardsTarget,
                                                                  CancelCondition cancelCondition) {
    BeginMove();
    if (target) _navigationAgent->SetDestination(target->Position());
    // The arrival test first runs a frame after the destination was set, not in the same step.
    co_await NextFrame;
    co_await WaitUntilNavMeshTargetReached(cancelCondition, std::nullopt);

    // The target is tested again, since it may have gone during the walk.
    if (rotateTowardsTarget && target) {
        // The facing is read once, so a target that turns later isn't followed. The loop stops
        // within AngleEps: 3 degrees off counts as aligned, 4 does not.
        const Quaternion rotation = target->Rotation();
        while (!IsCancellationRequested(cancelCondition) && Angle(GetTransform()->Rotation(), rotation) > AngleEps) {
            Tools::TransformExtensions::UpdateRotation(GetTransform(), rotation, RotationSpeed(), AngleEps);
            co_await NextFrame;
        }
    }
    _state = MovementMode::FreeMovement;
}

Routine CharacterMovementWithNavMesh::MoveToPosition(Vector3 position, CancelCondition cancelCondition) {
    BeginMove();
    _navigationAgent->SetDestination(position);
    co_await NextFrame;
    co_await WaitUntilNavMeshTargetReached(cancelCondition, std::nullopt);
    _state = MovementMode::FreeMovement;
}

Routine CharacterMovementWithNavMesh::ChaseUntilTargetReached(Ref<Transform> target, float minDistance,
                                                              float updatePeriodSec, CancelCondition cancelCondition) {
    co_await ChaseImpl(std::move(target), minDistance, false, std::move(cancelCondition), updatePeriodSec);
}

Routine CharacterMovementWithNavMesh::ChaseUntilCondition(Ref<Transform> target, float minDistance,
                                                          CancelCondition cancelCondition, float updatePeriodSec) {
    co_await ChaseImpl(std::move(target), minDistance, true, std::move(cancelCondition), updatePeriodSec);
}

// Serves both public chases: infiniteMovement decides whether getting within minDistance ends the
// chase or just leads to the next round. Each round aims at the target's present position and
// lasts until cancellation, arrival or the end of the update period.
Routine CharacterMovementWithNavMesh::ChaseImpl(Ref<Transform> target, float minDistance, bool infiniteMovement,
                                                CancelCondition cancelCondition, float updatePeriodSec) {
    BeginMove();
    while (target && !IsCancellationRequested(cancelCondition)) {
        const int frame = Time::Frame();
        const float start = Time::Now();
        _navigationAgent->SetDestination(target->Position());
        co_await Until([&] {
            // With a period of 0.5 s, a round begun at 10.0 s ends at the first test from 10.5 s
            // on, if nothing ends it sooner, and the destination is then set afresh.
            return IsCancellationRequested(cancelCondition) || IsNavMeshTargetReached(minDistance) ||
                   Time::Now() - start >= updatePeriodSec;
        });
        if (!target || IsCancellationRequested(cancelCondition)) break;
        if (!infiniteMovement &&
            IsCloseEnough(_navigationAgent->Destination(), _navigationAgent->RemainingDistance(), minDistance))
            break;
        // A target that is already reached must not make the chase spin within the frame.
        if (Time::Frame() == frame) co_await NextFrame;
    }
    // Suspension disables the agent and also ends the loop, so the agent may be off here; the path
    // is reset just while it is enabled.
    if (_navigationAgent->IsEnabled()) _navigationAgent->ResetPath();
    _state = MovementMode::FreeMovement;
}

bool CharacterMovementWithNavMesh::IsNavMeshTargetReached(std::optional<float> defaultMinDistance) const {
    // Without a path, or with one that doesn't lead all the way, nothing counts as reached,
    // however small the remaining distance. A wait on such a path goes on until it is cancelled.
    if (!_navigationAgent->HasPath() || _navigationAgent->GetPathStatus() != PathStatus::Complete) return false;
    return IsCloseEnough(_navigationAgent->Destination(), _navigationAgent->RemainingDistance(), defaultMinDistance);
}

Routine CharacterMovementWithNavMesh::WaitUntilNavMeshTargetReached(CancelCondition cancelCondition,
                                                                    std::optional<float> defaultMinDistance) {
    co_await Until(
        [&] { return IsCancellationRequested(cancelCondition) || IsNavMeshTargetReached(defaultMinDistance); });
}

bool CharacterMovementWithNavMesh::IsCloseEnough(Vector3 destination, float remainingDistance,
                                                 std::optional<float> defaultMinDistance) const {
    // An explicit 0 is kept as 0; just a missing value falls back to the stopping distance.
    const float distance = defaultMinDistance.value_or(_navigationAgent->StoppingDistance());
    // The cheap tests come first, so the physics query runs just near the end of the path. With
    // the default 4 m and 3 m, the option on and a distance of 0.5 m, an occupied destination is
    // reached with 3.2 m left, as 3.2 is within 3.5. With 4.5 m left the query is skipped and 0.5
    // m applies.
    const bool occupied = DetectDestinationOccupied && remainingDistance <= DistanceToStartObstructionCheck &&
                          CheckPointOccupied(destination);
    return remainingDistance <= distance + (occupied ? ObstructedDestinationTolerance : 0.0f);
}

bool CharacterMovementWithNavMesh::CheckIsCloseEnough(Vector3 destination, float tolerance) const {
    // The straight distance stands in for the remaining path, so walls between the two points
    // don't count, while the slack for an occupied destination still does.
    return IsCloseEnough(destination, Distance(GetTransform()->Position(), destination), tolerance);
}

bool CharacterMovementWithNavMesh::CheckPointOccupied(Vector3 destination) const {
    // Tests a sphere of the agent's own radius, so the point counts as occupied as soon as a
    // collider in the mask reaches into the room the agent would need.
    return !Physics::OverlapSphere(destination, _navigationAgent->Radius(), ObstructionLayerMask).empty();
}

bool CharacterMovementWithNavMesh::CheckHavePathToGetCloser(Vector3 destination, float tolerance) {
    const Vector3 position = GetTransform()->Position();
    // Already near enough by the straight line, so the path calculation is spared. With a stopping
    // distance of 0.5 m and a tolerance of 1 m, this covers everything within 1.5 m.
    if (Distance(position, destination) <= _navigationAgent->StoppingDistance() + tolerance) return false;
    _pathCache = _navigationAgent->CalculatePath(destination);
    if (_pathCache->status != PathStatus::Complete) return false;
    // The two ends are added around the corners so that the length covers the whole way. If the
    // path already contains them, the repeated points add nothing.
    std::vector<Vector3> line{position};
    line.insert(line.end(), _pathCache->corners.begin(), _pathCache->corners.end());
    line.push_back(destination);
    const float length = Tools::Extensions::CalculateLineLength(line);
    Log::Info("Path length to get closer: {0}", length);
    // The slack for an occupied destination can still turn the answer to no: a path of 2.8 m with
    // a tolerance of 1 m and 3 m of slack is within 4 m, so walking it would gain nothing.
    return !IsCloseEnough(destination, length, tolerance);
}

REGISTER_TYPE(CharacterMovementAnimation, Component);

void CharacterMovementAnimation::Describe(Fields<CharacterMovementAnimation>& fields) {
    fields.Required("characterMovement", &CharacterMovementAnimation::_characterMovement)
        .Required("animator", &CharacterMovementAnimation::_animator)
        .Add("isMovingAnimatorParameterName", &CharacterMovementAnimation::_isMovingAnimatorParameterName)
        .Add("moveSpeed01AnimatorParameterName", &CharacterMovementAnimation::_moveSpeed01AnimatorParameterName)
        .Add("targetMoveSpeed01AnimatorParameterName",
             &CharacterMovementAnimation::_targetMoveSpeed01AnimatorParameterName)
        .Add("animationSpeedMultiplierParameterName",
             &CharacterMovementAnimation::_animationSpeedMultiplierParameterName)
        .Add("animationSpeedMultiplier", &CharacterMovementAnimation::_animationSpeedMultiplier);
}

float CharacterMovementAnimation::CurrentSpeed() const { return _characterMovement->CurrentSpeed(); }
float CharacterMovementAnimation::DesiredSpeed() const { return _characterMovement->DesiredSpeed(); }
float CharacterMovementAnimation::MaxSpeed() const { return _characterMovement->MaxSpeed(); }

CharacterMovementAnimation::ParameterInfoCache CharacterMovementAnimation::Find(const std::string& name) const {
    // An empty name gives an invalid entry, which switches that parameter off in UpdateParameters.
    if (name.empty()) return {};
    const int hash = Animator::StringToHash(name);
    return {_animator->HasParameter(hash), hash};
}

// The names are resolved once, so changing one later has no effect on the cached hashes.
void CharacterMovementAnimation::OnStarted() {
    _isMovingParameter = Find(_isMovingAnimatorParameterName);
    _moveSpeed01Parameter = Find(_moveSpeed01AnimatorParameterName);
    _targetMoveSpeed01Parameter = Find(_targetMoveSpeed01AnimatorParameterName);
    _animationSpeedMultiplierParameter = Find(_animationSpeedMultiplierParameterName);
}

float CharacterMovementAnimation::Share(float speed) const {
    const float maxSpeed = MaxSpeed();
    // Not clamped: 1.75 of 3.5 m/s gives 0.5, but 4.2 gives 1.2. The test keeps a limit of 0 from
    // causing a division by zero.
    return maxSpeed > 0 ? speed / maxSpeed : 0.0f;
}

void CharacterMovementAnimation::UpdateParameters() {
    // Read once, so that the flag, the multiplier and the share in this frame all rest on the same
    // speed.
    const float current = CurrentSpeed();
    if (_isMovingParameter.IsValid)
        _animator->SetBool(_isMovingParameter.Hash, current > std::numeric_limits<float>::denorm_min());
    if (_animationSpeedMultiplierParameter.IsValid)
        _animator->SetFloat(_animationSpeedMultiplierParameter.Hash,
                            _animationSpeedMultiplier.Evaluate(Share(current)));
    if (_targetMoveSpeed01Parameter.IsValid)
        _animator->SetFloat(_targetMoveSpeed01Parameter.Hash, Share(DesiredSpeed()));
    if (_moveSpeed01Parameter.IsValid) _animator->SetFloat(_moveSpeed01Parameter.Hash, Share(current));
}

}  // namespace Template::CharacterMovement
