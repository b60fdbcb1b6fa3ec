#pragma once

#include <functional>
#include <optional>

#include "engine/core/Curve.h"
#include "engine/navigation/Navigation.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"

namespace Engine {
class Animator;
class Collider;
class NavigationAgent;
}  // namespace Engine

// How infantry walks: over the navigation mesh, through an agent that moves the body.

namespace Template::CharacterMovement {

/// Asked once a frame; an empty one never happens.
using CancelCondition = std::function<bool()>;

class CharacterMovementBase : public Engine::Component {
public:
    static void Describe(Engine::Fields<CharacterMovementBase>& fields);

    /// degrees a second
    virtual float RotationSpeed() const { return _rotationSpeed; }
    virtual bool FollowRotationInput() const { return _followRotationInput; }
    virtual void SetFollowRotationInput(bool follow) { _followRotationInput = follow; }
    /// m/s
    virtual float MaxSpeed() const { return _maxSpeed; }
    virtual void SetMaxSpeed(float speed) { _maxSpeed = speed; }
    virtual float CurrentSpeed() const = 0;
    virtual float DesiredSpeed() const = 0;
    /// A suspended movement stands, and every walk under way ends at its next test.
    virtual void Suspend(bool suspend) { _isSuspended = suspend; }
    bool IsSuspended() const { return _isSuspended; }

    /// A free-movement direction in local space; kept for whoever steers by hand.
    Engine::Vector2 MoveDirectionLocal;

protected:
    float _rotationSpeed = 180;
    bool _followRotationInput = true;
    float _maxSpeed = 3.5f;
    bool _isSuspended = false;
};

/// Walks by a `NavigationAgent` on its object. The routines are run nested by their caller, one at a time.
class CharacterMovementWithNavMesh : public CharacterMovementBase {
public:
    enum class MovementMode { FreeMovement, MoveToTarget };

    static void Describe(Engine::Fields<CharacterMovementWithNavMesh>& fields);

    float RotationSpeed() const override;
    void SetMaxSpeed(float speed) override;
    float CurrentSpeed() const override;
    float DesiredSpeed() const override;
    void Suspend(bool suspend) override;

    /// Stands still and forgets the path.
    virtual void Reset();

    MovementMode State() const { return _state; }
    const Engine::Ref<Engine::NavigationAgent>& NavigationAgent() const { return _navigationAgent; }

    /// Walks to where the target is now, and then turns as it faces, if asked to.
    Engine::Routine MoveToTarget(Engine::Ref<Engine::Transform> target, CancelCondition cancelCondition,
                                 bool rotateTowardsTarget);
    virtual Engine::Routine MoveToTargetNavigationAgent(Engine::Ref<Engine::Transform> target, bool rotateTowardsTarget,
                                                        CancelCondition cancelCondition);
    Engine::Routine MoveToPosition(Engine::Vector3 position, CancelCondition cancelCondition);

    /// Follows a moving target until it is within `minDistance`.
    Engine::Routine ChaseUntilTargetReached(Engine::Ref<Engine::Transform> target, float minDistance,
                                            float updatePeriodSec, CancelCondition cancelCondition);
    /// Follows a moving target, and stays with it, until cancelled.
    Engine::Routine ChaseUntilCondition(Engine::Ref<Engine::Transform> target, float minDistance,
                                        CancelCondition cancelCondition, float updatePeriodSec);

    /// Ends when cancelled, or once the whole path is walked to within the distance (by default the agent's
    /// stopping distance), with some slack when somebody stands on the destination.
    Engine::Routine WaitUntilNavMeshTargetReached(CancelCondition cancelCondition,
                                                  std::optional<float> defaultMinDistance);

    bool IsCloseEnough(Engine::Vector3 destination, float remainingDistance,
                       std::optional<float> defaultMinDistance) const;
    /// By the straight line.
    bool CheckIsCloseEnough(Engine::Vector3 destination, float tolerance) const;
    bool CheckPointOccupied(Engine::Vector3 destination) const;
    /// Whether a complete path leads nearer to the destination than it is now.
    bool CheckHavePathToGetCloser(Engine::Vector3 destination, float tolerance);

    bool DetectDestinationOccupied = false;
    Engine::LayerMask ObstructionLayerMask = Engine::LayerMask::All();
    float DistanceToStartObstructionCheck = 4;  ///< m of path left
    float ObstructedDestinationTolerance = 3;   ///< m

protected:
    void OnCreated() override;

    virtual Engine::Routine ChaseImpl(Engine::Ref<Engine::Transform> target, float minDistance, bool infiniteMovement,
                                      CancelCondition cancelCondition, float updatePeriodSec);

private:
    static constexpr float AngleEps = 3.0f;  ///< degrees

    bool IsCancellationRequested(const CancelCondition& cancelCondition) const;
    bool IsNavMeshTargetReached(std::optional<float> defaultMinDistance) const;
    void BeginMove();

    Engine::Ref<Engine::NavigationAgent> _navigationAgent;
    MovementMode _state = MovementMode::FreeMovement;
    std::optional<Engine::NavigationPath> _pathCache;
};

/// Feeds the animator with the movement's speeds.
class CharacterMovementAnimation : public Engine::Component {
public:
    static void Describe(Engine::Fields<CharacterMovementAnimation>& fields);

    float CurrentSpeed() const;
    float DesiredSpeed() const;
    float MaxSpeed() const;

protected:
    struct ParameterInfoCache {
        bool IsValid = false;
        int Hash = -1;
    };

    void OnStarted() override;
    /// One frame's parameters.
    virtual void UpdateParameters();

    /// A share of the greatest speed; 0 when that is 0.
    float Share(float speed) const;

    Engine::Ref<CharacterMovementBase> _characterMovement;
    Engine::Ref<Engine::Animator> _animator;
    std::string _isMovingAnimatorParameterName = "IsMoving";
    ParameterInfoCache _isMovingParameter;
    std::string _moveSpeed01AnimatorParameterName = "MoveSpeed01";
    ParameterInfoCache _moveSpeed01Parameter;
    std::string _targetMoveSpeed01AnimatorParameterName = "TargetMoveSpeed01";
    ParameterInfoCache _targetMoveSpeed01Parameter;
    std::string _animationSpeedMultiplierParameterName = "MoveAnimationSpeedMultiplier";
    ParameterInfoCache _animationSpeedMultiplierParameter;
    Engine::Curve _animationSpeedMultiplier = Engine::Curve::Linear(0, 1, 1, 1);

private:
    void OnFrame() override { UpdateParameters(); }
    ParameterInfoCache Find(const std::string& name) const;
};

}  // namespace Template::CharacterMovement
