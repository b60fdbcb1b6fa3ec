/*
 * Turns the positions of one pointer into press, click, hover, drag and selection calls. A press
 * fixes its press, click and drag targets, and later steps work with those, whatever lies under
 * the pointer by then. `_event` is shared by all steps, so `MoveTo` updates it before handlers are
 * called.
 */
#include "engine/canvas/events/Pointer.h"

#include "engine/canvas/events/EventSystem.h"
#include "engine/input/Input.h"

namespace Engine {

using EventSystem::HandlersOn;
using EventSystem::Nearest;
using EventSystem::Send;

namespace {

constexpr float DragThreshold = 10.0f;  ///< px

void SelectUnder(const Ref<SceneObject>& hit) {
    const Ref<SceneObject> target = Nearest<ISelectionHandler>(hit);
    // If no handler of the nearest object accepts, the selection is cleared; the search does not
    // climb further.
    const bool accepts = std::ranges::any_of(HandlersOn<ISelectionHandler>(target), &ISelectionHandler::CanBeSelected);
    EventSystem::Select(accepts ? target : nullptr);
}

}  // namespace

void Pointer::Press(Vector2 position) {
    // Ends a press that is still open, so that its handlers get their `OnPointerUp` before the
    // list is overwritten.
    if (_isDown) Cancel();
    Ref<SceneObject> hit = MoveTo(position);
    if (EventSystem::IsSecondTapElsewhere(position, hit, _event.pointer)) hit = nullptr;
    _event.delta = {};
    _event.pressPosition = position;
    _isDown = true;
    // Looked up before `Hover` and `SelectUnder`, whose handlers may change the scene.
    _pressed = Nearest<IPressHandler>(hit);
    _clickTarget = Nearest<IClickHandler>(hit);
    _dragTarget = Nearest<IDragHandler>(hit);

    Hover(hit);
    SelectUnder(hit);
    _pressHandlers = HandlersOn<IPressHandler>(_pressed);
    Send(_pressHandlers, &IPressHandler::OnPointerDown, _event);
}

void Pointer::Move(Vector2 position) {
    if (position == _event.position) return;
    Hover(MoveTo(position));
    Send(HandlersOn<IHoverHandler>(_hovered), &IHoverHandler::OnPointerMove, _event);
    if (_isDown && !_event.isDragging) BeginDragIfFarEnough();
    if (_event.isDragging) Send(HandlersOn<IDragHandler>(_dragTarget), &IDragHandler::OnDrag, _event);
}

void Pointer::Release(Vector2 position) {
    if (!_isDown) return;
    const Ref<SceneObject> hit = MoveTo(position);
    // Settled before `SendUp`, whose handlers may hide or move the target. A drag has cleared
    // `_clickTarget`, so it ends without a click.
    const bool clicks = _clickTarget && Nearest<IClickHandler>(hit) == _clickTarget;
    _isDown = false;
    SendUp();
    if (clicks) {
        // Recorded before the click handlers run, since they may replace what stands at this
        // point.
        EventSystem::Clicked(position, _clickTarget, _event.pointer);
        Send(HandlersOn<IClickHandler>(_clickTarget), &IClickHandler::OnPointerClick, _event);
    }
    EndDrag();
    Hover(_event.pointer == InputEvent::Mouse ? hit : nullptr);
}

void Pointer::Turn(Vector2 position, Vector2 wheel) {
    const Ref<SceneObject> target = Nearest<IWheelHandler>(MoveTo(position));
    // The wheel goes into a copy, so that later events do not carry it.
    PointerEvent event = _event;
    event.wheel = wheel;
    Send(HandlersOn<IWheelHandler>(target), &IWheelHandler::OnWheel, event);
}

void Pointer::Cancel() {
    _isDown = false;
    _event.delta = {};
    SendUp();
    EndDrag();
    Hover(nullptr);
}

Ref<SceneObject> Pointer::MoveTo(Vector2 position) {
    _event.delta = position - std::exchange(_event.position, position);
    return EventSystem::TargetAt(position);
}

void Pointer::Hover(const Ref<SceneObject>& hit) {
    const Ref<SceneObject> previous = std::exchange(_hovered, Nearest<IHoverHandler>(hit));
    if (previous == _hovered) return;
    Send(HandlersOn<IHoverHandler>(previous), &IHoverHandler::OnPointerExit, _event);
    Send(HandlersOn<IHoverHandler>(_hovered), &IHoverHandler::OnPointerEnter, _event);
}

void Pointer::BeginDragIfFarEnough() {
    const std::vector<Ref<IDragHandler>> handlers = HandlersOn<IDragHandler>(_dragTarget);
    // After a press at (100, 100), a move to (106, 108) is exactly 10 px away and begins the drag.
    const bool isFar = Distance(_event.position, _event.pressPosition) >= DragThreshold;
    if (handlers.empty() || !(isFar || std::ranges::any_of(handlers, &IDragHandler::DragsAtOnce))) return;

    _event.isDragging = true;
    _clickTarget = nullptr;
    if (_pressed != _dragTarget) SendUp();
    _dragHandlers = handlers;
    Send(handlers, &IDragHandler::OnBeginDrag, _event);
}

// The list is emptied before the calls, so a handler that leads back here causes no second
// `OnPointerUp`.
void Pointer::SendUp() { Send(std::exchange(_pressHandlers, {}), &IPressHandler::OnPointerUp, _event); }

void Pointer::EndDrag() {
    Send(std::exchange(_dragHandlers, {}), &IDragHandler::OnEndDrag, _event);
    _event.isDragging = false;
}

}  // namespace Engine
