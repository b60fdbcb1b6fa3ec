#pragma once

#include <functional>
#include <optional>

#include "missions/Pathway.h"

namespace GameCore {

/// A unit's pathways in order of preference, and the points that it is to drive now. When it changes from one pathway
/// to another, those points lead over the crossing of the two.
class PathwayHandler : public Engine::Receiver {
public:
    int PathwaysCount() const { return static_cast<int>(_pathways.size()); }
    int CurrentPathwayIndex() const { return _currentPathwayIndex; }
    /// None while there are no pathways.
    Engine::Ref<Pathway> CurrentPathway() const;
    MovementBehaviour CurrentPathwayBehaviour() const;

    /// The current pathway, or the way over to it from an earlier one.
    const PathPoints& ActualPath() const { return _actualPath; }
    const PathPoints& ResetActualToCurrentPath();

    /// In between, a pathway that breaks is left for the next valid one. Subscribing again changes nothing.
    void Subscribe();
    void Unsubscribe();

    void AddPathway(const MovementBehaviourPathwayPair& pair);

    /// Nothing happens if it is not listed, broken, in use, or its checkpoint has been passed.
    void ChangePathway(const Engine::Ref<ScenePathway>& scenePathway);
    /// Lists it first, if need be.
    void ChangePathway(const MovementBehaviourPathwayPair& pair);

    void DrawDebugLine() const;

    /// The index in `ActualPath` of the point that the unit is heading for.
    std::function<int()> CurrentTargetPointIndex = [] { return 0; };

    /// True when `ActualPath` has been rebuilt, false when there is no way on. Without a listener nothing changes.
    Engine::Event<bool> OnUpdatePath;

private:
    void Data_OnValidChange(const Engine::Ref<Pathway>& pathway);
    bool IsCheckpointPassed(const Engine::Ref<Engine::Transform>& checkPoint, int pointIndex) const;
    void ChangeToFirstValid(int fromIndex, int pointIndex);
    void CalculatePath(int newIndex, int pointIndex);

    /// None if the actual path does not lead back to the current pathway.
    std::optional<PathPoints> PathOverTo(const PathPoints& newPath, int pointIndex) const;
    PathPoints LeadIn(const PathPoints& oldPath, int pointIndex) const;

    std::vector<MovementBehaviourPathwayPair> _pathways;
    PathPoints _actualPath;
    int _currentPathwayIndex = 0;
};

}  // namespace GameCore
