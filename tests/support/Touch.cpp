/*
 * Turns a test's gestures and keys into input events, each posted through Post, which stamps the
 * pointer and runs one frame so that the engine handles it before the next. Waits give up after
 * HoldPatience, 60 frames, and the event is then posted all the same; only TapText reports a
 * failure.
 */
#include "support/Touch.h"

#include <gtest/gtest.h>

#include "engine/canvas/Visibility.h"
#include "engine/canvas/events/EventSystem.h"
#include "engine/canvas/events/KeyShortcut.h"
#include "engine/core/Screen.h"

using namespace Engine;

namespace Testing {

using Kind = InputEvent::Kind;

namespace {

/// Longer than any window holds taps back.
constexpr float HoldPatience = 1;  ///< s

}  // namespace

void Touch::Press(Vector2 point) {
    WaitForTaps(point);
    // The point is remembered because Release takes none and lifts the pointer where it last was.
    Post({.kind = Kind::PointerDown, .position = _position = point});
}

void Touch::Move(Vector2 point) { Post({.kind = Kind::PointerMove, .position = _position = point}); }

void Touch::Release() { Post({.kind = Kind::PointerUp, .position = _position}); }

void Touch::Tap(Vector2 point) {
    Press(point);
    Release();
}

void Touch::TapText(std::string_view text) {
    std::optional<Vector2> point;
    (void)_world.RunUntil(
        [&] {
            for (const Ref<SceneObject>& label : Visibility::LabelsWith(text)) {
                // A label without a tap point leaves the optional empty, so it holds a value only
                // if the search succeeded.
                if ((point = Visibility::TapPoint(label))) return true;
            }
            return false;
        },
        HoldPatience);
    if (point) return Tap(*point);
    ADD_FAILURE() << "Cannot tap the text: " << text;
}

void Touch::Drag(Vector2 from, Vector2 to, int frames) {
    Press(from);
    // Starts at 1 because Press already stands at the start; with 5 frames the steps are 0.2, 0.4
    // and so on to exactly 1.
    for (int frame = 1; frame <= frames; frame++) Move(Lerp(from, to, static_cast<float>(frame) / frames));
}

void Touch::KeyDown(Key key) {
    (void)_world.RunUntil([key] { return !KeyShortcut::IsHeld(key); }, HoldPatience);
    Post({.kind = Kind::KeyDown, .key = key});
}

void Touch::KeyUp(Key key) { Post({.kind = Kind::KeyUp, .key = key}); }

void Touch::Hit(Key key) {
    KeyDown(key);
    KeyUp(key);
}

void Touch::Type(std::string text) { Post({.kind = Kind::Text, .text = std::move(text)}); }

Vector2 Touch::MiddleOf(const Ref<SceneMember>& target) { return RectTransform::Of(target)->ScreenRect().Center(); }

void Touch::WaitForTaps(Vector2 point) {
    (void)_world.RunUntil([point] { return !EventSystem::HoldsAt(point); }, HoldPatience);
}

void Touch::Post(InputEvent event) {
    event.pointer = _pointer;
    Input::Post(std::move(event));
    _world.RunFrames();
}

Ref<RectTransform> PlaceCanvas(World& world, std::string_view children) {
    // Set before the canvas is built, so that its first layout already uses this size.
    Screen::SetSize(1920, 1080);
    const Ref<SceneObject> canvas = world.Place(
        fmt::format("name: Canvas\nrect: stretch\nCanvas: {{}}\nCanvasScaler: {{}}\nchildren: {}", children));
    world.RunFrames();
    return RectTransform::Of(canvas);
}

}  // namespace Testing
