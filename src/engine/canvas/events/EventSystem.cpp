#include "engine/canvas/events/EventSystem.h"

#include "engine/System.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasOrder.h"
#include "engine/canvas/events/KeyShortcut.h"
#include "engine/canvas/events/Pointer.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace Engine {

namespace {

struct State {
    bool isEnabled = true;
    float lastTouch = -std::numeric_limits<float>::infinity();
    /// The last click: when, where, by which pointer and on what.
    float clickTime = -std::numeric_limits<float>::infinity();
    Vector2 clickPoint;
    int clickPointer = InputEvent::Mouse;
    Ref<SceneObject> clicked;
    std::map<int, Pointer> pointers;
    Ref<SceneObject> selected;
};

Static<State> state;

Pointer& PointerOf(int id) { return state->pointers.try_emplace(id, id).first->second; }

/// A key presses its control as a finger of its own.
Pointer& PointerOf(Key key) { return PointerOf(EventSystem::KeyPointer(key)); }

void CancelAll() {
    for (Pointer& pointer : state->pointers | std::views::values) pointer.Cancel();
}

void Route(const InputEvent& event) {
    using enum InputEvent::Kind;
    const auto kind = event.kind;
    if (kind == PointerDown || kind == PointerUp || kind == KeyDown || kind == KeyUp)
        state->lastTouch = Time::UnscaledNow();
    switch (event.kind) {
        case PointerDown: return PointerOf(event.pointer).Press(event.position);
        case PointerMove: return PointerOf(event.pointer).Move(event.position);
        case PointerUp: return PointerOf(event.pointer).Release(event.position);
        case Wheel: return PointerOf(event.pointer).Turn(event.position, event.wheel);
        case KeyDown:
            if (const auto target = KeyShortcut::TargetOf(event.key)) PointerOf(event.key).Press(*target);
            return;
        case KeyUp: return PointerOf(event.key).Release(PointerOf(event.key).Position());
        case Interrupt: return CancelAll();
        case KeyRepeat:
        case Text: return;
    }
}

// Its name puts it after `ReadInput`.
void RouteInputToCanvases() {
    for (const InputEvent& event : Input::Events()) {
        if (state->isEnabled) Route(event);
    }
    if (!state->isEnabled) CancelAll();
}

}  // namespace

REGISTER_SYSTEM(Phase::Input, RouteInputToCanvases);

namespace EventSystem {

bool IsEnabled() { return state->isEnabled; }

void SetEnabled(bool enabled) { state->isEnabled = enabled; }

namespace {

bool CatchesAt(const PlacedSurface& placed, Vector2 point) {
    const CanvasContext& context = placed.context;
    return context.catchesInput && placed.surface->CatchesInput() && context.clip.Contains(point) &&
           placed.surface->Covers(point);
}

}  // namespace

std::vector<Ref<SceneObject>> HitsAt(Vector2 point) {
    std::vector<Ref<SceneObject>> hits;
    const std::vector<PlacedSurface> surfaces = ScreenSurfacesInOrder();
    for (const PlacedSurface& placed : surfaces | std::views::reverse) {
        if (!CatchesAt(placed, point)) continue;
        if (hits.empty() || hits.back() != placed.surface->GetObject()) hits.push_back(placed.surface->GetObject());
    }
    return hits;
}

Ref<SceneObject> TargetAt(Vector2 point) {
    const std::vector<PlacedSurface> surfaces = ScreenSurfacesInOrder();
    for (const PlacedSurface& placed : surfaces | std::views::reverse) {
        if (CatchesAt(placed, point)) return placed.context.answersInput ? placed.surface->GetObject() : nullptr;
    }
    return nullptr;
}

bool HoldsAt(Vector2 point, int pointer) {
    const std::vector<PlacedSurface> surfaces = ScreenSurfacesInOrder();
    for (const PlacedSurface& placed : surfaces | std::views::reverse) {
        if (CatchesAt(placed, point))
            return !placed.context.answersInput || IsSecondTapElsewhere(point, placed.surface->GetObject(), pointer);
    }
    return false;
}

float LastTouchTime() { return state->lastTouch; }

int KeyPointer(Key key) { return -static_cast<int>(key) - 1; }

void Clicked(Vector2 point, const Ref<SceneObject>& target, int pointer) {
    state->clickTime = Time::UnscaledNow();
    state->clickPoint = point;
    state->clickPointer = pointer;
    state->clicked = target;
}

bool IsSecondTapElsewhere(Vector2 point, const Ref<SceneObject>& hit, int pointer) {
    const bool isKey = pointer < 0 || state->clickPointer < 0;
    const bool isNear = isKey ? pointer == state->clickPointer : Distance(point, state->clickPoint) <= DoubleTapRadius;
    if (Time::UnscaledNow() - state->clickTime >= DoubleTapSeconds || !isNear) return false;
    const Ref<SceneObject> target = Nearest<IClickHandler>(hit);
    if (target == state->clicked) return false;
    // Escape goes back a window at each press: a control of it that stood already at the first press, such as the
    // close box of the window below the one that the first Escape closed, is what it was pressed again for. Any other
    // key goes on with what the player sees, so its second press answers only on what the first pressed: Enter
    // pressed twice on a window's Continue does not also press the "To battle" of the screen that it uncovers.
    const bool goesBack = pointer == KeyPointer(Key::Escape);
    const Ref<KeyShortcut> shortcut = goesBack && target ? target->Get<KeyShortcut>() : nullptr;
    return !shortcut || shortcut->EnabledAt() >= state->clickTime;
}

namespace {

bool Reaches(Vector2 point, const Ref<SceneMember>& target, std::span<const PlacedSurface> surfaces, int pointer) {
    for (const PlacedSurface& placed : surfaces | std::views::reverse) {
        if (CatchesAt(placed, point))
            return placed.context.answersInput && placed.surface->GetTransform()->IsChildOf(target->GetTransform()) &&
                   !IsSecondTapElsewhere(point, placed.surface->GetObject(), pointer);
    }
    return false;
}

}  // namespace

bool Reaches(Vector2 point, const Ref<SceneMember>& target, int pointer) {
    return Reaches(point, target, ScreenSurfacesInOrder(), pointer);
}

bool Reaches(Vector2 point, const Ref<SceneMember>& target, std::span<const PlacedSurface> surfaces) {
    return Reaches(point, target, surfaces, InputEvent::Mouse);
}

Ref<SceneObject> Selected() { return state->selected ? state->selected : nullptr; }

void Select(const Ref<SceneObject>& object) {
    const Ref<SceneObject> previous = std::exchange(state->selected, object);
    if (previous == object) return;
    Send(HandlersOn<ISelectionHandler>(previous), &ISelectionHandler::OnDeselect);
    Send(HandlersOn<ISelectionHandler>(object), &ISelectionHandler::OnSelect);
}

}  // namespace EventSystem

}  // namespace Engine
