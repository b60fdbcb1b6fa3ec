#pragma once

#include <span>

#include "engine/canvas/CanvasOrder.h"
#include "engine/canvas/events/PointerEvent.h"
#include "engine/core/Guarded.h"
#include "engine/input/Input.h"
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
/// Whether a press at the point, by that pointer, would be swallowed so or as the second tap of a double tap.
bool HoldsAt(Vector2 point, int pointer = InputEvent::Mouse);
/// When a pointer or a key was last pressed or let go, in real seconds; minus infinity before any.
float LastTouchTime();
/// A press this soon after a click, in real seconds, and this near its point, in screen pixels, is the second tap of
/// a double tap. One that would land on another control than the click's was meant for that control, which has just
/// taken the player to what now stands there, and is swallowed. A key presses a control of its own wherever that
/// stands, so a key's second press is one of the same key, wherever it lands, and it answers only on the control of the
/// first: Enter pressed twice on a window presses nothing of the screen under it. Escape, which goes back, is swallowed
/// only by a control that came on with or after the first press, so that pressed twice it leaves two windows.
constexpr float DoubleTapSeconds = 0.4f;
constexpr float DoubleTapRadius = 32.0f;
/// The pointer by which a key presses its control, below the mouse's and the fingers' ids.
int KeyPointer(Key key);
/// Tells that a click at the point, by that pointer, has reached the object.
void Clicked(Vector2 point, const Ref<SceneObject>& target, int pointer);
/// Whether a press at the point, by that pointer, that hits this object would be swallowed as the second tap of a
/// double tap.
bool IsSecondTapElsewhere(Vector2 point, const Ref<SceneObject>& hit, int pointer);
/// Whether a press at the screen point, by that pointer, would land on the object or on something below it in the
/// hierarchy, and be answered.
bool Reaches(Vector2 point, const Ref<SceneMember>& target, int pointer = InputEvent::Mouse);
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

/// The object itself, or the nearest above it, that has an enabled handler of that kind.
template <class Handler>
Ref<SceneObject> Nearest(const Ref<SceneObject>& hit) {
    for (Ref<Transform> node = hit ? hit->GetTransform() : nullptr; node; node = node->Parent()) {
        if (!HandlersOn<Handler>(node->GetObject()).empty()) return node->GetObject();
    }
    return nullptr;
}

/// Calls those of the handlers that still exist. An exception ends that one call.
template <class Handler, class... Event>
void Send(const std::vector<Ref<Handler>>& handlers, void (Handler::*method)(const Event&...), const Event&... event) {
    for (const Ref<Handler>& handler : handlers) {
        if (handler) RunGuarded("a pointer handler", [&] { (handler.Get()->*method)(event...); });
    }
}

}  // namespace Engine::EventSystem
