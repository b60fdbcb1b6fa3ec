#pragma once

#include "engine/canvas/events/PointerEvent.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

/// Follows the mouse or one finger from press to release, and tells the handlers that it meets.
class Pointer {
public:
    explicit Pointer(int id) { _event.pointer = id; }

    Vector2 Position() const { return _event.position; }

    void Press(Vector2 position);
    void Move(Vector2 position);
    void Release(Vector2 position);
    void Turn(Vector2 position, Vector2 wheel);
    /// Lets go without a click.
    void Cancel();

private:
    /// Returns the topmost object there.
    Ref<SceneObject> MoveTo(Vector2 position);
    void Hover(const Ref<SceneObject>& hit);
    void BeginDragIfFarEnough();
    void SendUp();
    void EndDrag();

    PointerEvent _event;
    bool _isDown = false;
    Ref<SceneObject> _hovered;
    Ref<SceneObject> _pressed;
    Ref<SceneObject> _clickTarget;
    Ref<SceneObject> _dragTarget;

    // Those that saw the beginning are told of the end, even if they have been switched off.
    std::vector<Ref<IPressHandler>> _pressHandlers;
    std::vector<Ref<IDragHandler>> _dragHandlers;
};

}  // namespace Engine
