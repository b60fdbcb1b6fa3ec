#pragma once

#include <vector>

#include "engine/content/Enum.h"
#include "engine/core/Color.h"
#include "engine/scene/Component.h"

namespace GameCore {

class SceneEventTrigger;

using PathPoints = std::vector<Engine::Ref<Engine::Transform>>;

/// A chain of points to drive along, which an event of the scene may break.
class Pathway : public Engine::Receiver {
public:
    static void Describe(Engine::Fields<Pathway>& fields);

    /// In driving order.
    const PathPoints& Path() const { return _path; }
    void AddPathPoint(const Engine::Ref<Engine::Transform>& node);
    void RemoveNullPoints();

    /// Whoever has passed it keeps to the pathway even when that breaks. May be none.
    const Engine::Ref<Engine::Transform>& CheckPoint() const { return _checkPoint; }

    bool IsValid() const { return _isValid; }
    void SetIsValid(bool isValid);

    /// In between, the trigger breaks the pathway.
    void Subscribe();
    void Unsubscribe();

    Engine::Event<Engine::Ref<Pathway>> OnValidChange;

private:
    void BrakePathway() { SetIsValid(false); }

    PathPoints _path;
    Engine::Ref<Engine::Transform> _checkPoint;
    Engine::Ref<SceneEventTrigger> _trigger;
    bool _isValid = true;
};

/// Holds a pathway in a scene. One that lists no points runs through the children of its object.
class ScenePathway : public Engine::Component {
public:
    static void Describe(Engine::Fields<ScenePathway>& fields);

    Pathway data;

protected:
    void OnCreated() override;
    void OnEnabled() override { data.Subscribe(); }
    void OnDisabled() override { data.Unsubscribe(); }

private:
    void OnLateFrame() override;

    Engine::Color _debugColor{0, 1, 0, 1};
};

enum class MovementBehaviourType {
    Forward,   ///< once, to the last point
    Loop,      ///< from the last point on to the first
    PingPong,  ///< back and forth
};
ENUM_NAMES(MovementBehaviourType, Forward, Loop, PingPong);

/// How a pathway is walked.
struct MovementBehaviour {
    static void Describe(Engine::Fields<MovementBehaviour>& fields);

    MovementBehaviourType BehaviourType() const { return movementBehaviourType; }
    int Cycle() const { return cycle; }
    bool IsInfinite() const { return cycle == 0; }

    bool operator==(const MovementBehaviour&) const = default;

    MovementBehaviourType movementBehaviourType = MovementBehaviourType::Forward;
    int cycle = 0;  ///< runs from end to end; 0 goes on for ever
};

/// One of a unit's pathways.
struct MovementBehaviourPathwayPair {
    static void Describe(Engine::Fields<MovementBehaviourPathwayPair>& fields);

    const MovementBehaviour& Behaviour() const { return movementBehaviour; }
    /// None without a scene pathway.
    Engine::Ref<Pathway> GetPathway() const { return scenePathway ? &scenePathway->data : nullptr; }

    bool operator==(const MovementBehaviourPathwayPair&) const = default;

    MovementBehaviour movementBehaviour;
    Engine::Ref<ScenePathway> scenePathway;
};

/// Joins the points that exist with debug lines, `lift` metres above them.
void DrawPathPoints(const PathPoints& points, Engine::Color color, float lift);

}  // namespace GameCore
