#pragma once

#include <recastnavigation/DetourPathCorridor.h>

#include "engine/navigation/Navigation.h"
#include "engine/navigation/pathfinding/NavigationMesh.h"

namespace Engine::Pathfinding {

/// Somebody's place on a navigation mesh and the way from there to a destination, both kept valid as the traveller,
/// the destination and the mesh change. `Follow` comes first, and again whenever the mesh may have changed.
class Route {
public:
    explicit Route(int agentTypeId);

    /// Takes the place of the mesh nearest to where the traveller is, if there is one within `reach` metres.
    void Follow(Vector3 position, float reach);

    /// Walks a step, sliding along walls. `Confirm` then tells where that has put the traveller.
    void Slide(Vector3 step);
    void Confirm(Vector3 position) { _followed = position; }

    /// Whether the traveller is somewhere else than the place, as when a hole has opened underfoot.
    bool IsAstray() const;

    void Plan(Vector3 destination);
    void ClearPath();

    /// Forgets the place too.
    void Leave();

    bool IsOnMesh() const { return _corridor.getFirstPoly() != 0; }
    bool HasPath() const { return _asked && _status != PathStatus::Invalid; }
    PathStatus Status() const { return IsOnMesh() ? _status : PathStatus::Invalid; }

    /// On the ground.
    Vector3 Position() const;

    /// These need a path.
    Vector3 Destination() const { return _destination; }
    Vector3 End() const { return _end; }

    /// The corners still ahead, at rough heights; none on arrival.
    const std::vector<Vector3>& Corners();
    float RemainingDistance();  ///< m, as on a map
    Vector3 PointAhead(float distance);
    NavigationPath Path();

    /// Whether the mesh goes on for this much from the place.
    bool IsClear(Vector3 offset) const;

private:
    void Settle(const std::optional<Spot>& spot);
    void Search();
    bool Extend(const Spot& goal);
    void Straighten();
    Vector3 RoughPosition() const;

    int _agentTypeId;
    NavigationMesh* _mesh = nullptr;
    int _generation = 0;
    int _revision = 0;

    dtPathCorridor _corridor;
    std::optional<Vector3> _followed;  ///< where the traveller last was
    Vector3 _straightenedAt;

    std::optional<Vector3> _asked;
    Vector3 _destination;
    Vector3 _end;
    PathStatus _status = PathStatus::Complete;

    bool _cornersKnown = false;
    Vector3 _cornersFoundAt;
    std::vector<Vector3> _corners;
    std::vector<dtPolyRef> _cornerPolygons;
};

/// Without the height.
inline Vector3 Level(Vector3 vector) { return {vector.x, 0.0f, vector.z}; }

}  // namespace Engine::Pathfinding
