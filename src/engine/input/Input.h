#pragma once

#include <functional>
#include <span>
#include <string>

#include "engine/core/Maths.h"
#include "engine/input/Key.h"

namespace Engine {

/// One thing the player did. Positions are screen pixels from the lower-left corner.
struct InputEvent {
    enum class Kind {
        PointerDown,
        PointerMove,
        PointerUp,
        Wheel,
        KeyDown,
        KeyRepeat,
        KeyUp,
        Text,
        Interrupt,  ///< The window lost the player: whatever is held counts as let go, without a click.
    };

    static constexpr int Mouse = 0;  ///< The pointer id of the mouse; fingers have the ids above it.

    Kind kind = Kind::PointerMove;
    int pointer = Mouse;
    Vector2 position;
    Vector2 wheel;  ///< Notches; y is positive away from the player.
    Key key = Key::None;
    std::string text;  ///< UTF-8
};

/// The state of keys, mouse and fingers. It changes only at the start of a frame.
namespace Input {

bool IsHeld(Key key);
bool WasPressed(Key key);
/// The arrow keys and WASD as -1, 0 or 1 on each axis.
Vector2 KeyAxes();

/// The primary pointer is the left mouse button or the first finger down.
bool IsPointerHeld();
bool WasPointerPressed();
bool WasPointerReleased();
/// Fingers on the screen.
int TouchCount();

/// What happened since the last frame, in order.
std::span<const InputEvent> Events();

/// Queues an event for the next frame. The window, the driver and the tests all come in through here.
void Post(InputEvent event);
/// Queues an event for the next frame that the filter does not see: one that the filter held back and now gives to the
/// game after all.
void PostPastFilter(InputEvent event);
/// Sees every event of a frame before the game does; those for which it answers true are its own, and the game never
/// sees them. One at a time; an empty one removes it.
void SetFilter(std::function<bool(const InputEvent&)> filter);
/// Takes in what was posted; called once at the start of each frame.
void BeginFrame();

}  // namespace Input

}  // namespace Engine
