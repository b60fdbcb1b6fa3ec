#pragma once

#include "engine/canvas/RectTransform.h"
#include "engine/input/Input.h"
#include "support/World.h"

namespace Testing {

/// Real input for a `World`, through hit testing. Points are screen pixels from the lower-left corner, and every step
/// runs one frame. A press or a key waits, as a player would, for a window that has just opened by itself to take taps.
class Touch {
public:
    /// Two of them with different ids are two fingers; `InputEvent::Mouse` is the mouse.
    explicit Touch(World& world, int pointer = 1) : _world(world), _pointer(pointer) {}

    void Press(Engine::Vector2 point);
    void Move(Engine::Vector2 point);
    void Release();
    void Tap(Engine::Vector2 point);
    /// Taps the middle of an object, whatever covers it.
    void Tap(const Engine::Ref<Engine::SceneMember>& target) { Tap(MiddleOf(target)); }
    /// Fails the test unless a label with this text is shown and can be reached.
    void TapText(std::string_view text);
    /// Presses and moves there over `frames`, without releasing.
    void Drag(Engine::Vector2 from, Engine::Vector2 to, int frames = 5);

    void KeyDown(Engine::Key key);
    void KeyUp(Engine::Key key);
    void Hit(Engine::Key key);
    void Type(std::string text);

    static Engine::Vector2 MiddleOf(const Engine::Ref<Engine::SceneMember>& target);

private:
    void WaitForTaps(Engine::Vector2 point);
    void Post(Engine::InputEvent event);

    World& _world;
    int _pointer;
    Engine::Vector2 _position;
};

/// Makes the screen 1920 x 1080 and builds a canvas on it from a YAML list of children, laid out.
Engine::Ref<Engine::RectTransform> PlaceCanvas(World& world, std::string_view children);

}  // namespace Testing
