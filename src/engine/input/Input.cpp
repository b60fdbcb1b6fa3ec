/*
 * Collects input events as they are posted and turns them, once per frame, into state that can be
 * polled. Posting just queues; `BeginFrame` clears last frame's presses and releases, runs the
 * queue through the filter and applies what is left. Queries therefore give the same answers until
 * the next `BeginFrame`, apart from held keys and pointers, which carry over from frame to frame.
 */
#include "engine/input/Input.h"

#include <bitset>

#include "engine/core/Static.h"

namespace Engine::Input {

namespace {

using Keys = std::bitset<static_cast<size_t>(Key::Count)>;

struct Posted {
    InputEvent event;
    bool pastFilter = false;
};

struct State {
    std::function<bool(const InputEvent&)> filter;
    std::vector<Posted> posted;
    std::vector<InputEvent> events;

    Keys held;
    Keys pressed;

    std::set<int> pointersDown;
    // The pointer that `IsPointerHeld` and the press and release flags follow; further pointers
    // are just counted.
    std::optional<int> primary;
    bool pointerPressed = false;
    bool pointerReleased = false;
};

Static<State> state;

size_t Bit(Key key) { return static_cast<size_t>(key); }

void SetHeld(Key key, bool held) {
    // A repeated down for a held key changes nothing, so it does not count as a new press.
    if (key == Key::None || state->held[Bit(key)] == held) return;
    state->held[Bit(key)] = held;
    // Stays set until the next frame even if the key goes up at once, so a tap within one frame is
    // seen by `WasPressed` although `IsHeld` is false.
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
    // If pointer 1 goes down, then 2, and 1 is lifted, the release is reported and 2 does not take
    // its place; the next pointer to go down becomes the primary.
    if (state->primary != event.pointer) return;
    state->primary.reset();
    state->pointerReleased = true;
}

// Lets go of everything without reporting a pointer release, so code that waits for
// `WasPointerReleased` must also watch `IsPointerHeld`.
void Interrupt() {
    state->held.reset();
    state->pointersDown.clear();
    state->primary.reset();
}

void Apply(const InputEvent& event) {
    using enum InputEvent::Kind;
    switch (event.kind) {
        // The enumerators brought in above hide the functions of the same names, hence the
        // qualified calls.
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

// Opposite keys cancel out: Right with A gives 1 - 1 = 0. A diagonal is (1, 1), longer than 1, so
// callers that need a steady speed have to normalize it.
Vector2 KeyAxes() {
    return {EitherHeld(Key::Right, Key::D) - EitherHeld(Key::Left, Key::A),
            EitherHeld(Key::Up, Key::W) - EitherHeld(Key::Down, Key::S)};
}

bool IsPointerHeld() { return state->primary.has_value(); }

bool WasPointerPressed() { return state->pointerPressed; }

bool WasPointerReleased() { return state->pointerReleased; }

// The set holds the mouse at most once: with the mouse and two fingers down this is 3 - 1 = 2.
int TouchCount() { return static_cast<int>(state->pointersDown.size() - state->pointersDown.count(InputEvent::Mouse)); }

// The span is good until the next `BeginFrame`, which refills the list.
std::span<const InputEvent> Events() { return state->events; }

namespace {

void Queue(InputEvent event, bool pastFilter) {
    // A mouse reports many moves a frame, and each would cost a hit test.
    std::vector<Posted>& posted = state->posted;
    const bool continuesMove = !posted.empty() && event.kind == InputEvent::Kind::PointerMove &&
                               posted.back().event.kind == event.kind && posted.back().event.pointer == event.pointer &&
                               posted.back().pastFilter == pastFilter;
    // The newer move replaces the last one, so moves to 1, 2 and 3 in a row leave 3. An event in
    // between, such as a press, keeps the moves on both sides of it, and so their order.
    if (continuesMove) posted.pop_back();
    posted.push_back({std::move(event), pastFilter});
}

}  // namespace

void Post(InputEvent event) { Queue(std::move(event), false); }

void PostPastFilter(InputEvent event) { Queue(std::move(event), true); }

void BeginFrame() {
    state->pressed.reset();
    state->pointerPressed = false;
    state->pointerReleased = false;
    // The filter may post again while it looks: that goes to the next frame.
    const std::vector<Posted> posted = std::exchange(state->posted, {});
    state->events.clear();
    for (const Posted& each : posted) {
        // An event is dropped when the filter returns true, and then changes no held state either.
        // The filter sees the whole queue before any of it is applied, so held keys and pointers
        // it asks about are still those of the last frame.
        if (each.pastFilter || !state->filter || !state->filter(each.event)) state->events.push_back(each.event);
    }
    for (const InputEvent& event : state->events) Apply(event);
}

// An empty function removes the filter, and all events pass.
void SetFilter(std::function<bool(const InputEvent&)> filter) { state->filter = std::move(filter); }

}  // namespace Engine::Input
