#include "engine/input/Input.h"

#include <bitset>

#include "engine/core/Static.h"

namespace Engine::Input {

namespace {

using Keys = std::bitset<static_cast<size_t>(Key::Count)>;

struct State {
    std::function<bool(const InputEvent&)> filter;
    std::vector<InputEvent> posted;
    std::vector<InputEvent> events;

    Keys held;
    Keys pressed;

    std::set<int> pointersDown;
    std::optional<int> primary;
    bool pointerPressed = false;
    bool pointerReleased = false;
};

Static<State> state;

size_t Bit(Key key) { return static_cast<size_t>(key); }

void SetHeld(Key key, bool held) {
    if (key == Key::None || state->held[Bit(key)] == held) return;
    state->held[Bit(key)] = held;
    if (held) state->pressed.set(Bit(key));
}

void PointerDown(const InputEvent& event) {
    state->pointersDown.insert(event.pointer);
    if (state->primary) return;
    state->primary = event.pointer;
    state->pointerPressed = true;
}

void PointerUp(const InputEvent& event) {
    state->pointersDown.erase(event.pointer);
    if (state->primary != event.pointer) return;
    state->primary.reset();
    state->pointerReleased = true;
}

void Interrupt() {
    state->held.reset();
    state->pointersDown.clear();
    state->primary.reset();
}

void Apply(const InputEvent& event) {
    using enum InputEvent::Kind;
    switch (event.kind) {
        case PointerDown: return Input::PointerDown(event);
        case PointerUp: return Input::PointerUp(event);
        case KeyDown: return SetHeld(event.key, true);
        case KeyUp: return SetHeld(event.key, false);
        case Interrupt: return Input::Interrupt();
        case PointerMove:
        case Wheel:
        case KeyRepeat:
        case Text: return;
    }
}

float EitherHeld(Key arrow, Key letter) { return IsHeld(arrow) || IsHeld(letter) ? 1.0f : 0.0f; }

}  // namespace

bool IsHeld(Key key) { return state->held[Bit(key)]; }

bool WasPressed(Key key) { return state->pressed[Bit(key)]; }

Vector2 KeyAxes() {
    return {EitherHeld(Key::Right, Key::D) - EitherHeld(Key::Left, Key::A),
            EitherHeld(Key::Up, Key::W) - EitherHeld(Key::Down, Key::S)};
}

bool IsPointerHeld() { return state->primary.has_value(); }

bool WasPointerPressed() { return state->pointerPressed; }

bool WasPointerReleased() { return state->pointerReleased; }

int TouchCount() { return static_cast<int>(state->pointersDown.size() - state->pointersDown.count(InputEvent::Mouse)); }

std::span<const InputEvent> Events() { return state->events; }

void Post(InputEvent event) {
    // A mouse reports many moves a frame, and each would cost a hit test.
    std::vector<InputEvent>& posted = state->posted;
    const bool continuesMove = !posted.empty() && event.kind == InputEvent::Kind::PointerMove &&
                               posted.back().kind == event.kind && posted.back().pointer == event.pointer;
    if (continuesMove) posted.pop_back();
    posted.push_back(std::move(event));
}

void BeginFrame() {
    state->pressed.reset();
    state->pointerPressed = false;
    state->pointerReleased = false;
    state->events = std::exchange(state->posted, {});
    if (state->filter) std::erase_if(state->events, state->filter);
    for (const InputEvent& event : state->events) Apply(event);
}

void SetFilter(std::function<bool(const InputEvent&)> filter) { state->filter = std::move(filter); }

}  // namespace Engine::Input
