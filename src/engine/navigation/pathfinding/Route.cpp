/*
 * Keeps a traveller's place in a Detour path corridor and mends the path as traveller, destination
 * and mesh change. Follow picks the mesh that the other steps work on, then moves the place by
 * Slide or, where that falls short, by Settle. Plan drags the end of the path with Extend or runs
 * a Search; Search and Slide both call Straighten. The corners are a cache: code that alters the
 * corridor clears _cornersKnown, Slide only when they may have changed, and Corners finds them
 * again on the next request.
 */
#include "engine/navigation/pathfinding/Route.h"

#include "engine/navigation/pathfinding/MeshSet.h"

namespace Engine::Pathfinding {
namespace {

constexpr int MostPolygons = 512;
constexpr int MostCorners = 64;

/// Somebody further than this from the route's own place may have been put somewhere else.
constexpr float StrayDistance = 0.25f;  ///< m

/// A destination that moves no further drags the end of the path along.
constexpr float DragDistance = 3.0f;  ///< m

/// A failing search visits the whole mesh, so it is repeated only when the destination has moved this far.
constexpr float RetryDistance = 1.0f;  ///< m

/// Finding the corners walks the whole path, so in the open it is done only this often.
constexpr float CornerInterval = 1.0f;  ///< m travelled

constexpr float StraighteningInterval = 2.0f;  ///< m travelled
constexpr int StraightenedCorners = 4;

}  // namespace

Route::Route(int agentTypeId) : _agentTypeId(agentTypeId) {
    // init makes the polygon buffer that reset writes to, so it comes before Leave.
    _corridor.init(MostPolygons);
    Leave();
}

void Route::Follow(Vector3 position, float reach) {
    const MeshSet::View view = MeshSet::Current().MeshOf(_agentTypeId);
    _mesh = &view.mesh;
    // Each exchange stores the new value while comparing, so all three stand ahead of the early
    // return and none is skipped.
    const bool isNewMesh = std::exchange(_generation, view.generation) != view.generation;
    const bool hasChanged = std::exchange(_revision, view.revision) != view.revision;
    const bool hasMoved = std::exchange(_followed, position) != position;
    if (!hasMoved && !hasChanged && !isNewMesh) return;

    // Polygon references from another generation mean nothing here, so the place is looked up
    // afresh. Checking the corridor walks its polygons and is done only when the mesh has changed.
    if (isNewMesh || !IsOnMesh() ||
        (hasChanged && !_corridor.isValid(MostPolygons, &_mesh->Query(), &_mesh->Filter()))) {
        return Settle(_mesh->Nearest(position, reach));
    }

    Slide(position - RoughPosition());
    const float stray = Length(Level(position - RoughPosition()));
    if (stray > StrayDistance) {
        const std::optional<Spot> nearest = _mesh->Nearest(position, reach);
        // Sliding may have stopped at a wall. The place jumps only if that gains more than 0.25 m:
        // with a stray of 2 m, a spot 1.9 m from the traveller is ignored and one 1 m away is
        // taken.
        if (!nearest || Length(Level(position - nearest->position)) < stray - StrayDistance) return Settle(nearest);
    }
    // The change may have opened a way that was missing. A complete path that is still valid is
    // kept.
    if (hasChanged && _asked && _status != PathStatus::Complete) Search();
}

void Route::Settle(const std::optional<Spot>& spot) {
    // Polygon 0 is Detour's null reference, so without a spot IsOnMesh turns false.
    const Spot place = spot.value_or(Spot{0, *_followed});
    _corridor.reset(place.polygon, &place.position.x);
    _cornersKnown = false;
    if (_asked) Search();
}

void Route::Slide(Vector3 step) {
    const Vector3 towards = RoughPosition() + step;
    // Read before the move, to tell afterwards whether it crossed into another polygon.
    const dtPolyRef polygon = _corridor.getFirstPoly();
    _corridor.movePosition(&towards.x, &_mesh->Query(), &_mesh->Filter());

    const auto isNear = [&](Vector3 point) { return Length(Level(point - towards)) < CornerInterval; };
    // Near a corner, or in a new polygon, the next corner may change at once; elsewhere the old
    // ones serve for a metre.
    const bool isTurning = _corners.empty() || isNear(_corners.front()) || polygon != _corridor.getFirstPoly();
    if (isTurning || !isNear(_cornersFoundAt)) _cornersKnown = false;
    if (HasPath() && Length(Level(towards - _straightenedAt)) > StraighteningInterval) Straighten();
}

bool Route::IsAstray() const { return Length(Level(*_followed - RoughPosition())) > StrayDistance; }

void Route::Plan(Vector3 destination) {
    const float shift = _asked ? Distance(*_asked, destination) : Infinity;
    // _asked keeps its old value here, so small shifts add up: on a partial path, two moves of 0.6
    // m the same way measure 0.6 and then 1.2, and the second one searches.
    if (shift == 0.0f || (shift < RetryDistance && _status == PathStatus::Partial)) return;
    _asked = destination;
    if (shift < DragDistance && _status == PathStatus::Complete) {
        const std::optional<Spot> goal = _mesh->Nearest(destination, Infinity);
        if (goal && Extend(*goal)) return;
    }
    Search();
}

bool Route::Extend(const Spot& goal) {
    // The end slides over the mesh and can be held up by a wall. The last polygon is then not the
    // goal's, and Plan falls back on Search.
    _corridor.moveTargetPosition(&goal.position.x, &_mesh->Query(), &_mesh->Filter());
    if (_corridor.getLastPoly() != goal.polygon) return false;
    _destination = _end = goal.position;
    _cornersKnown = false;
    return true;
}

void Route::Search() {
    const Vector3 start = RoughPosition();
    const dtPolyRef first = _corridor.getFirstPoly();
    _corridor.reset(first, &start.x);
    _cornersKnown = false;
    // Stands until a path is found, so both early returns below leave HasPath false.
    _status = PathStatus::Invalid;
    std::optional<Spot> goal = first ? _mesh->Nearest(*_asked, Infinity) : std::nullopt;
    if (!goal) return;

    // The corridor needs room to grow at its ends.
    std::array<dtPolyRef, MostPolygons / 2> polygons;
    int count = 0;
    // Each call overwrites polygons and count. A path cut off at 256 polygons ends short of its
    // goal and counts as not reached.
    const auto reaches = [&](const Spot& spot) {
        _mesh->Query().findPath(first, spot.polygon, &start.x, &spot.position.x, &_mesh->Filter(), polygons.data(),
                                &count, static_cast<int>(polygons.size()));
        return count > 0 && polygons[count - 1] == spot.polygon;
    };
    _destination = goal->position;
    const bool isComplete = reaches(*goal);
    if (!isComplete) {
        // Detour ends a partial path by the middles of edges, which can be half a tile from the nearest point.
        goal = _mesh->NearestVisited(_destination);
        if (goal) reaches(*goal);
    }
    if (count == 0) return;

    Spot end{polygons[count - 1]};
    _mesh->Query().closestPointOnPolyBoundary(end.polygon, &_destination.x, &end.position.x);
    _end = isComplete ? _destination : _mesh->OnGround(end);
    // Set before Straighten, because Corners gives nothing without a path.
    _status = isComplete ? PathStatus::Complete : PathStatus::Partial;
    _corridor.setCorridor(&_end.x, polygons.data(), count);
    Straighten();
}

/// The search goes from the middle of one edge to the next, so over open ground it finds a staircase of tiles.
void Route::Straighten() {
    _straightenedAt = RoughPosition();
    const std::vector<Vector3>& corners = Corners();
    if (corners.size() < 2) return;

    // Aims at the second to fourth corners and the last one: of ten corners, those at 1, 2, 3 and
    // 9. The first already lies straight ahead.
    std::vector<Vector3> aims(corners.begin() + 1,
                              corners.begin() + std::min<size_t>(corners.size(), StraightenedCorners));
    if (corners.size() > StraightenedCorners) aims.push_back(corners.back());
    for (Vector3 aim : aims) {
        const float distance = Length(Level(aim - _straightenedAt));
        _corridor.optimizePathVisibility(&aim.x, distance, &_mesh->Query(), &_mesh->Filter());
    }
    _cornersKnown = false;
}

void Route::ClearPath() {
    const Vector3 position = RoughPosition();
    // Keeps the first polygon, so the place outlives the path.
    _corridor.reset(_corridor.getFirstPoly(), &position.x);
    _asked.reset();
    _status = PathStatus::Complete;
    _cornersKnown = false;
}

void Route::Leave() {
    // Comes before ClearPath, which would otherwise keep the old polygon. With _followed empty,
    // the next Follow counts as a move and settles anew.
    _corridor.reset(0, &Zero.x);
    _followed.reset();
    ClearPath();
}

Vector3 Route::RoughPosition() const { return {_corridor.getPos()[0], _corridor.getPos()[1], _corridor.getPos()[2]}; }

Vector3 Route::Position() const { return _mesh->OnGround({_corridor.getFirstPoly(), RoughPosition()}); }

const std::vector<Vector3>& Route::Corners() {
    if (std::exchange(_cornersKnown, true)) return _corners;
    float points[MostCorners * 3];
    unsigned char flags[MostCorners];
    dtPolyRef polygons[MostCorners];
    const int count =
        HasPath() ? _corridor.findCorners(points, flags, polygons, MostCorners, &_mesh->Query(), &_mesh->Filter()) : 0;

    _cornersFoundAt = RoughPosition();
    _corners.clear();
    for (int corner = 0; corner < count; ++corner) {
        _corners.emplace_back(points[3 * corner], points[3 * corner + 1], points[3 * corner + 2]);
    }
    _cornerPolygons.assign(polygons, polygons + count);
    return _corners;
}

float Route::RemainingDistance() {
    float distance = 0.0f;
    Vector3 from = RoughPosition();
    // exchange hands back the previous corner while storing this one, so corners 3 m and then 4 m
    // further on add up to 7.
    for (Vector3 corner : Corners()) distance += Length(Level(corner - std::exchange(from, corner)));
    return distance;
}

Vector3 Route::PointAhead(float distance) {
    Vector3 from = RoughPosition();
    for (Vector3 corner : Corners()) {
        const float leg = Length(Level(corner - from));
        // With legs of 3 m and 4 m, a distance of 5 leaves 2 for the second leg and gives its
        // middle. The strict comparison also keeps a leg of no length out of the division.
        if (leg > distance) return Lerp(from, corner, distance / leg);
        distance -= leg;
        from = corner;
    }
    return _end;
}

NavigationPath Route::Path() {
    NavigationPath path{Status()};
    if (!HasPath()) return path;
    path.corners.push_back(Position());
    // The last corner is left to _end. Calling Corners here also refreshes the two lists that the
    // body reads, and adding to the index avoids wrapping below zero when there are none.
    for (size_t corner = 0; corner + 1 < Corners().size(); ++corner) {
        path.corners.push_back(_mesh->OnGround({_cornerPolygons[corner], _corners[corner]}));
    }
    path.corners.push_back(_end);
    return path;
}

bool Route::IsClear(Vector3 offset) const {
    const Vector3 from = RoughPosition();
    const Vector3 to = from + offset;
    dtRaycastHit hit{};
    _mesh->Query().raycast(_corridor.getFirstPoly(), &from.x, &to.x, &_mesh->Filter(), 0, &hit);
    // Detour sets t to the largest float when the ray meets no wall and to a fraction of the way
    // when it does. A ray that fails leaves 0, which reads as blocked.
    return hit.t > 1.0f;
}

}  // namespace Engine::Pathfinding
