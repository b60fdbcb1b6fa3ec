#pragma once

#include <memory>

#include "engine/navigation/Navigation.h"
#include "engine/scene/Component.h"

namespace Engine {

class ContentNode;

namespace Pathfinding {
class Crowd;
class Route;
}  // namespace Pathfinding

/// Finds its way over the navigation mesh and keeps clear of other agents of its type.
///
/// It either walks its object there, going on from wherever somebody else puts it, or, with `SetUpdatePosition(false)`,
/// only plans: it is told where it is and answers with `DesiredVelocity`. While disabled it has no path and ignores
/// orders; its settings can always be changed.
class NavigationAgent : public Component {
public:
    static void Describe(Fields<NavigationAgent>& fields);

    explicit NavigationAgent(int agentTypeId = 0);
    ~NavigationAgent() override;

    int AgentTypeId() const { return _type.id; }
    std::uint32_t AreaMask() const { return NavigationFilter::AllAreas; }
    NavigationFilter Filter() const { return {AgentTypeId(), AreaMask()}; }

    /// m, of its agent type.
    float Radius() const;

    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }
    float AngularSpeed() const { return _angularSpeed; }
    float StoppingDistance() const { return _stoppingDistance; }
    void SetStoppingDistance(float distance) { _stoppingDistance = distance; }

    void SetUpdatePosition(bool update) { _updatePosition = update; }
    void SetUpdateRotation(bool update) { _updateRotation = update; }

    /// Plans inside the call, and is cheap to repeat every frame. False if the path is invalid.
    bool SetDestination(Vector3 destination);
    void ResetPath();

    /// A path stays after arrival, until it is reset.
    bool HasPath() const;
    PathStatus GetPathStatus() const;

    /// The point of the mesh nearest to what was asked for; without a path, the agent's position.
    Vector3 Destination() const;

    /// Short of the destination if the path is partial.
    Vector3 PathEndPosition() const;
    float RemainingDistance() const;  ///< m to that end; 0 without a path
    NavigationPath Path() const;

    /// A path from here that leaves the agent's own alone.
    NavigationPath CalculatePath(Vector3 destination) const;

    /// A stopped agent keeps its path but does not follow it. A new destination lets it go on.
    bool IsStopped() const { return _stopped; }
    void SetStopped(bool stopped);

    /// m/s; exactly zero at rest.
    Vector3 Velocity() const { return _velocity; }
    void SetVelocity(Vector3 velocity);

    /// Along the path and round others. One that only plans wants its full speed until the stopping distance.
    Vector3 DesiredVelocity() const;

    /// Tells an agent that only plans where its object has got to.
    void SetNextPosition(Vector3 position);

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    friend class Pathfinding::Crowd;

    /// In content: the type's name.
    struct Type {
        int id = 0;

        static Type FromContent(const ContentNode& node);
    };

    /// The route, brought up to date with the mesh and with outside writes to the transform.
    Pathfinding::Route& CurrentRoute() const;
    float DistanceToEnd() const;
    Vector3 Heading() const;
    float ApproachSpeed(float distance) const;
    void Walk(float deltaTime);
    void StandOnRoute();
    void TurnTowardsVelocity(float deltaTime);

    Type _type;
    float _speed = 3.5f;             ///< m/s
    float _acceleration = 12.0f;     ///< m/s²
    float _angularSpeed = 360.0f;    ///< degrees a second
    float _stoppingDistance = 0.0f;  ///< m
    bool _avoidance = true;          ///< off: it neither minds others nor is minded, like a squad's unseen anchor
    bool _updatePosition = true;
    bool _updateRotation = true;

    bool _stopped = false;
    Vector3 _velocity;
    mutable Vector3 _position;       ///< where the object was last seen or put, on the mesh or not
    mutable bool _isPlaced = false;  ///< that position is its own doing, or it was told so
    std::unique_ptr<Pathfinding::Route> _route;
};

}  // namespace Engine
