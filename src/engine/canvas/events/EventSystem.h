#pragma once

#include <span>

#include "engine/canvas/CanvasOrder.h"
#include "engine/canvas/events/PointerEvent.h"
#include "engine/core/Guarded.h"
#include "engine/scene/Component.h"

/// Turns input into the pointer events of the canvases, at the start of each frame.
namespace Engine::EventSystem {

/// Switched off, it lets go of what is held and delivers nothing. `Input` itself goes on.
bool IsEnabled();
void SetEnabled(bool enabled);

/// The objects that catch input under a screen point, topmost first.
std::vector<Ref<SceneObject>> HitsAt(Vector2 point);
/// The topmost of them, unless it stands in a group that holds input back, which swallows the pointer.
Ref<SceneObject> TargetAt(Vector2 point);
/// Whether a press at the point would be swallowed so.
bool HoldsAt(Vector2 point);
/// When a pointer or a key was last pressed or let go, in real seconds; minus infinity before any.
float LastTouchTime();
/// Whether a press at the screen point would land on the object or on something below it in the hierarchy, and be
/// answered.
bool Reaches(Vector2 point, const Ref<SceneMember>& target);
/// The same among surfaces gathered by `ScreenSurfacesInOrder` (or `SurfacesInOrder`) since the scene last changed.
bool Reaches(Vector2 point, const Ref<SceneMember>& target, std::span<const PlacedSurface> surfaces);

/// The one selected object, if any.
Ref<SceneObject> Selected();
void Select(const Ref<SceneObject>& object);

/// The handlers of one kind that are enabled on this very object.
template <class Handler>
std::vector<Ref<Handler>> HandlersOn(const Ref<SceneObject>& object) {
    if (!object) return {};
    std::vector<Ref<Handler>> handlers = object->GetAll<Handler>();
    std::erase_if(handlers,
                  [](const auto& handler) { return !handler.template As<Component>()->IsActiveAndEnabled(); });
    return handlers;
}

/// Calls those of the handlers that still exist. An exception ends that one call.
template <class Handler, class... Event>
void Send(const std::vector<Ref<Handler>>& handlers, void (Handler::*method)(const Event&...), const Event&... event) {
    for (const Ref<Handler>& handler : handlers) {
        if (handler) RunGuarded("a pointer handler", [&] { (handler.Get()->*method)(event...); });
    }
}

}  // namespace Engine::EventSystem
