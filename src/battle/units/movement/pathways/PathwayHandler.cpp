/*
 * Keeps an ordered list of pathways and the path actually driven, which can differ from the
 * current pathway while a unit crosses over from another. A change comes by request or when the
 * current pathway turns invalid, and is refused once the unit is past a checkpoint. The crossing
 * follows the old pathway to a point it shares with the new one, then the new one from there. The
 * result starts at the next point to drive to, so whoever hears the event must count from 0.
 */
#include "battle/units/movement/pathways/PathwayHandler.h"

#include <algorithm>

using namespace Engine;

namespace GameCore {
namespace {

constexpr int Absent = -1;

int IndexOf(const PathPoints& points, const Ref<Transform>& point) {
    const auto found = std::ranges::find(points, point);
    return found == points.end() ? Absent : static_cast<int>(found - points.begin());
}

/// The point of `oldPath` at which to turn into `newPath`: the nearest at or behind `from`, or else ahead of it.
int FindJoint(const PathPoints& oldPath, const PathPoints& newPath, int from) {
    // With `from` at -1 this loop is skipped and the next searches the whole path, which is how
    // `PathOverTo` asks whether any joint exists.
    for (int i = from; i >= 0; --i) {
        if (IndexOf(newPath, oldPath[i]) != Absent) return i;
    }
    for (int i = from + 1; i < std::ssize(oldPath); ++i) {
        if (IndexOf(newPath, oldPath[i]) != Absent) return i;
    }
    return Absent;
}

}  // namespace

Ref<Pathway> PathwayHandler::CurrentPathway() const {
    return _pathways.empty() ? nullptr : _pathways[_currentPathwayIndex].GetPathway();
}

MovementBehaviour PathwayHandler::CurrentPathwayBehaviour() const {
    return _pathways.empty() ? MovementBehaviour{} : _pathways[_currentPathwayIndex].Behaviour();
}

const PathPoints& PathwayHandler::ResetActualToCurrentPath() {
    const auto pathway = CurrentPathway();
    _actualPath = pathway ? pathway->Path() : PathPoints{};
    return _actualPath;
}

void PathwayHandler::Subscribe() {
    // Each added pathway subscribes the whole list anew; without this, earlier ones would be
    // subscribed again.
    Unsubscribe();
    for (const auto& pair : _pathways) {
        const auto pathway = pair.GetPathway();
        if (pathway) pathway->OnValidChange.Subscribe(this, &PathwayHandler::Data_OnValidChange);
    }
}

void PathwayHandler::Unsubscribe() {
    for (const auto& pair : _pathways) {
        if (const auto pathway = pair.GetPathway()) pathway->OnValidChange.UnsubscribeAll(this);
    }
}

void PathwayHandler::AddPathway(const MovementBehaviourPathwayPair& pair) {
    _pathways.push_back(pair);
    Subscribe();
}

void PathwayHandler::ChangePathway(const Ref<ScenePathway>& scenePathway) {
    if (!scenePathway || !scenePathway->data.IsValid()) return;
    const int pointIndex = CurrentTargetPointIndex();
    for (int index = 0; index < PathwaysCount(); ++index) {
        if (_pathways[index].scenePathway != scenePathway) continue;
        // The checkpoint is that of the wanted pathway, looked up in the path being driven.
        if (index == _currentPathwayIndex || IsCheckpointPassed(scenePathway->data.CheckPoint(), pointIndex)) return;
        CalculatePath(index, pointIndex);
    }
}

void PathwayHandler::ChangePathway(const MovementBehaviourPathwayPair& pair) {
    if (std::ranges::find(_pathways, pair) == _pathways.end()) AddPathway(pair);
    ChangePathway(pair.scenePathway);
}

void PathwayHandler::DrawDebugLine() const { DrawPathPoints(_actualPath, Color(0, 0, 1), 1); }

void PathwayHandler::Data_OnValidChange(const Ref<Pathway>& pathway) {
    const auto entry = std::ranges::find(_pathways, pathway, &MovementBehaviourPathwayPair::GetPathway);
    // Only the current pathway turning invalid matters. The search then goes on from the next
    // entry, so earlier ones are not tried again.
    if (entry - _pathways.begin() != _currentPathwayIndex || pathway->IsValid()) return;

    const int pointIndex = CurrentTargetPointIndex();
    if (!IsCheckpointPassed(pathway->CheckPoint(), pointIndex))
        ChangeToFirstValid(_currentPathwayIndex + 1, pointIndex);
}

bool PathwayHandler::IsCheckpointPassed(const Ref<Transform>& checkPoint, int pointIndex) const {
    const int index = checkPoint ? IndexOf(_actualPath, checkPoint) : Absent;
    // A checkpoint at index 2 counts as passed once the unit heads for point 3; one that is not on
    // the path never does.
    return index != Absent && index < pointIndex;
}

void PathwayHandler::ChangeToFirstValid(int fromIndex, int pointIndex) {
    for (int index = fromIndex; index < PathwaysCount(); ++index) {
        const auto pathway = _pathways[index].GetPathway();
        if (pathway && pathway->IsValid()) return CalculatePath(index, pointIndex);
    }
    OnUpdatePath.Raise(false);
}

void PathwayHandler::CalculatePath(int newIndex, int pointIndex) {
    if (!OnUpdatePath.HasSubscribers()) return;
    if (pointIndex < 0 || pointIndex >= std::ssize(_actualPath)) return OnUpdatePath.Raise(false);

    auto path = PathOverTo(_pathways[newIndex].GetPathway()->Path(), pointIndex);
    if (!path) return;
    // Path and index are both in place before the event, whose listener reads the new behaviour.
    _actualPath = std::move(*path);
    _currentPathwayIndex = newIndex;
    OnUpdatePath.Raise(true);
}

std::optional<PathPoints> PathwayHandler::PathOverTo(const PathPoints& newPath, int pointIndex) const {
    const auto newPathFrom = [&](const Ref<Transform>& point) { return std::ranges::find(newPath, point); };
    if (const auto ahead = newPathFrom(_actualPath[pointIndex]); ahead != newPath.end()) {
        // Heading for B with a new path X, B, Y gives B, Y.
        return PathPoints(ahead, newPath.end());
    }

    const auto current = CurrentPathway();
    // Without a shared point the unit heads straight for the start of the new path.
    if (!current || FindJoint(current->Path(), newPath, -1) == Absent) return newPath;
    const PathPoints& oldPath = current->Path();

    PathPoints path = LeadIn(oldPath, pointIndex);
    if (path.empty()) return std::nullopt;
    const int cross = IndexOf(oldPath, path.back());
    const int joint = FindJoint(oldPath, newPath, cross);

    // Old path A, B, C, D, new path B, X, heading for D: the joint B lies behind, so D is dropped
    // and the result is C, B, X. With D, X as the new path and B ahead, it is B, C, D, X.
    if (joint < cross) {
        // A unit that has to turn back need not drive on to the point ahead first.
        if (path.size() == 1) path.clear();
        for (int i = cross - 1; i > joint; --i) path.push_back(oldPath[i]);
    } else {
        for (int i = cross + 1; i < joint; ++i) path.push_back(oldPath[i]);
    }
    path.insert(path.end(), newPathFrom(oldPath[joint]), newPath.end());
    return path;
}

/// From the point ahead to where the actual path joins the old pathway, which is that very point unless the unit is
/// still on its way over from an earlier one.
PathPoints PathwayHandler::LeadIn(const PathPoints& oldPath, int pointIndex) const {
    const Ref<Transform>& ahead = _actualPath[pointIndex];
    if (IndexOf(oldPath, ahead) != Absent) return {ahead};

    // On the actual path P, Q, C, D with the old pathway B, C, D and P ahead, C is the first
    // shared point, which gives P, Q, C. If that point is already behind, the result is empty and
    // the change is dropped.
    const auto shared = std::ranges::find_first_of(oldPath, _actualPath);
    if (shared == oldPath.end()) return {};
    const int first = IndexOf(_actualPath, ahead);
    const int last = IndexOf(_actualPath, *shared);
    if (last < first) return {};
    return {_actualPath.begin() + first, _actualPath.begin() + last + 1};
}

}  // namespace GameCore
