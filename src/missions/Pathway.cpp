/*
 * Keeps chains of points and reports when one becomes valid or invalid. ScenePathway fills its
 * chain on creation and listens to the trigger only while enabled; the trigger's event passes
 * through SetIsValid, which raises OnValidChange.
 */
#include "missions/Pathway.h"

#include "engine/content/Fields.h"
#include "engine/render/DebugDraw.h"
#include "missions/events/GameEvents.h"

using namespace Engine;

namespace GameCore {

void Pathway::Describe(Fields<Pathway>& fields) {
    fields.Add("path", &Pathway::_path)
        .Add("checkPoint", &Pathway::_checkPoint)
        .Add("trigger", &Pathway::_trigger)
        .Add("isValid", &Pathway::_isValid);
}

void Pathway::AddPathPoint(const Ref<Transform>& node) {
    if (node) _path.push_back(node);
}

void Pathway::RemoveNullPoints() {
    std::erase_if(_path, [](const Ref<Transform>& point) { return !point; });
}

void Pathway::SetIsValid(bool isValid) {
    // Only a real change is reported: a trigger sent twice breaks the pathway and raises the event
    // once.
    if (isValid == _isValid) return;
    // Stored before the event, so listeners already read the new state from IsValid.
    _isValid = isValid;
    OnValidChange.Raise(this);
}

void Pathway::Subscribe() {
    if (_trigger) _trigger->OnSend.Subscribe(this, &Pathway::BrakePathway);
}

void Pathway::Unsubscribe() { Engine::Unsubscribe(_trigger, &SceneEventTrigger::OnSend, this, &Pathway::BrakePathway); }

REGISTER_TYPE(ScenePathway, Component);

void ScenePathway::Describe(Fields<ScenePathway>& fields) {
    fields.Add("data", &ScenePathway::data).Add("debugColor", &ScenePathway::_debugColor);
}

void ScenePathway::OnCreated() {
    // Must come before the test for emptiness: a list of nothing but null points then falls back
    // to the children.
    data.RemoveNullPoints();
    if (!data.Path().empty()) return;
    for (const auto& child : GetTransform()->Children()) data.AddPathPoint(child);
}

void ScenePathway::OnLateFrame() { DrawPathPoints(data.Path(), _debugColor, 0.1f); }

void MovementBehaviour::Describe(Fields<MovementBehaviour>& fields) {
    fields.Add("movementBehaviourType", &MovementBehaviour::movementBehaviourType)
        .Add("cycle", &MovementBehaviour::cycle);
}

void MovementBehaviourPathwayPair::Describe(Fields<MovementBehaviourPathwayPair>& fields) {
    fields.Add("movementBehaviour", &MovementBehaviourPathwayPair::movementBehaviour)
        .Required("scenePathway", &MovementBehaviourPathwayPair::scenePathway);
}

void DrawPathPoints(const PathPoints& points, Color color, float lift) {
    if (!DebugDraw::IsEnabled()) return;
    // Starting at 1 means that an empty chain or a single point draws nothing.
    for (size_t i = 1; i < points.size(); ++i) {
        // A missing point drops both lines that touch it; its neighbours are not joined to each
        // other.
        if (!points[i - 1] || !points[i]) continue;
        DebugDraw::Line(points[i - 1]->Position() + Up * lift, points[i]->Position() + Up * lift, color);
    }
}

}  // namespace GameCore
