#include <SDL.h>

#include "engine/Application.h"
#include "engine/System.h"
#include "engine/core/Screen.h"
#include "engine/core/Static.h"
#include "engine/input/Input.h"
#include "engine/render/Window.h"

namespace Engine {

namespace {

using Kind = InputEvent::Kind;

/// The pointer id of each finger that is down.
Static<std::map<SDL_FingerID, int>> fingers;
/// The window's size as the events read so far know it, in the units of the mouse's positions. The window itself
/// takes a resize before the events queued ahead of it are read, and those were made at the size before.
Static<Vector2Int> eventsWindowSize;
/// Whether the events read in this frame have pressed, released or turned the wheel somewhere on the screen.
Static<bool> pointerActed;
/// Whether the last frame left a resize to this one.
Static<bool> resizeLeft;

Key ToKey(SDL_Scancode code) {
    // Both enumerations list the letters, the digits, Enter, Escape, Backspace, Tab and Space in this order.
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_SPACE) {
        return static_cast<Key>(static_cast<int>(Key::A) + code - SDL_SCANCODE_A);
    }
    switch (code) {
        case SDL_SCANCODE_KP_ENTER: return Key::Enter;
        case SDL_SCANCODE_AC_BACK: return Key::Escape;
        case SDL_SCANCODE_LSHIFT:
        case SDL_SCANCODE_RSHIFT: return Key::Shift;
        case SDL_SCANCODE_DELETE: return Key::Delete;
        case SDL_SCANCODE_HOME: return Key::Home;
        case SDL_SCANCODE_END: return Key::End;
        case SDL_SCANCODE_LEFT: return Key::Left;
        case SDL_SCANCODE_RIGHT: return Key::Right;
        case SDL_SCANCODE_UP: return Key::Up;
        case SDL_SCANCODE_DOWN: return Key::Down;
        case SDL_SCANCODE_GRAVE: return Key::Backquote;
        default: return Key::None;
    }
}

/// From shares of the window, counted from its top.
Vector2 ToScreen(Vector2 share) { return Vector2(share.x, 1.0f - share.y) * Screen::Size(); }

Vector2Int CurrentWindowSize(SDL_Window* window) {
    Vector2Int size = Screen::Size();
    if (window) SDL_GetWindowSize(window, &size.x, &size.y);
    return size;
}

void PostMouse(Kind kind, Uint32 windowId, int x, int y, Vector2 wheel = {}) {
    if (eventsWindowSize->x <= 0 || eventsWindowSize->y <= 0)
        *eventsWindowSize = CurrentWindowSize(SDL_GetWindowFromID(windowId));
    const Vector2 share = (Vector2(x, y) + 0.5f) / Vector2(*eventsWindowSize);
    Input::Post({.kind = kind, .position = ToScreen(share), .wheel = wheel});
    if (kind != Kind::PointerMove) *pointerActed = true;
}

void PostButton(Kind kind, const SDL_MouseButtonEvent& event) {
    if (event.button != SDL_BUTTON_LEFT || event.which == SDL_TOUCH_MOUSEID) return;
    PostMouse(kind, event.windowID, event.x, event.y);
}

int FreeFingerId() {
    const auto taken = *fingers | std::views::values;
    int id = InputEvent::Mouse + 1;
    while (std::ranges::find(taken, id) != taken.end()) id++;
    return id;
}

void PostFinger(Kind kind, const SDL_TouchFingerEvent& event) {
    if (event.touchId == SDL_MOUSE_TOUCHID) return;
    if (kind == Kind::PointerDown) fingers->try_emplace(event.fingerId, FreeFingerId());
    const auto finger = fingers->find(event.fingerId);
    if (finger == fingers->end()) return;
    Input::Post({.kind = kind, .pointer = finger->second, .position = ToScreen({event.x, event.y})});
    if (kind != Kind::PointerMove) *pointerActed = true;
    if (kind == Kind::PointerUp) fingers->erase(finger);
}

void Handle(const SDL_WindowEvent& event) {
    Application& application = Application::Current();
    switch (event.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            *eventsWindowSize = Vector2Int(event.data1, event.data2);
            Window::TakeSize();
            return Screen::SetSize(Window::Width(), Window::Height());
        case SDL_WINDOWEVENT_MINIMIZED: return application.SetPaused(true);
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESTORED: return application.SetPaused(false);
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            // Some window managers restore a window without saying so.
            application.SetPaused(false);
            return application.SetFocused(true);
        case SDL_WINDOWEVENT_FOCUS_LOST:
            fingers->clear();
            Input::Post({.kind = Kind::Interrupt});
            return application.SetFocused(false);
        default: return;
    }
}

void Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT: return Application::Current().Quit();
        case SDL_WINDOWEVENT: return Handle(event.window);
        case SDL_MOUSEBUTTONDOWN: return PostButton(Kind::PointerDown, event.button);
        case SDL_MOUSEBUTTONUP: return PostButton(Kind::PointerUp, event.button);
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return;
            return PostMouse(Kind::PointerMove, event.motion.windowID, event.motion.x, event.motion.y);
        case SDL_MOUSEWHEEL:
            return PostMouse(Kind::Wheel, event.wheel.windowID, event.wheel.mouseX, event.wheel.mouseY,
                             {event.wheel.preciseX, event.wheel.preciseY});
        case SDL_FINGERDOWN: return PostFinger(Kind::PointerDown, event.tfinger);
        case SDL_FINGERMOTION: return PostFinger(Kind::PointerMove, event.tfinger);
        case SDL_FINGERUP: return PostFinger(Kind::PointerUp, event.tfinger);
        case SDL_KEYDOWN:
            if (event.key.keysym.scancode == SDL_SCANCODE_F11 && !event.key.repeat) {
                return Window::SetFullscreen(!Window::IsFullscreen());
            }
            return Input::Post(
                {.kind = event.key.repeat ? Kind::KeyRepeat : Kind::KeyDown, .key = ToKey(event.key.keysym.scancode)});
        case SDL_KEYUP: return Input::Post({.kind = Kind::KeyUp, .key = ToKey(event.key.keysym.scancode)});
        case SDL_TEXTINPUT: return Input::Post({.kind = Kind::Text, .text = event.text.text});
        default: return;
    }
}

bool IsResize(const SDL_Event& event) {
    return event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED;
}

/// Whether the event moves, presses, releases or turns the wheel of the mouse or a finger.
bool IsPointer(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEWHEEL:
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: return true;
        default: return false;
    }
}

/// Reads the window's events, up to a resize that comes after a press, a release or a turn of the wheel, and up to
/// the pointer's first event after a resize. This frame's input finds the pointer's targets on the screen as the last
/// frame laid it out: what came before a resize was made on that screen, and the resize is left to the next frame,
/// which reads it first; what came after it was made on the screen at its new size, which only this frame lays out,
/// and is left to the next frame too. False if it left a resize.
bool ReadWindowEvents() {
    // A window resized again drops the resize still queued and queues the new one last: the frame after one that left
    // a resize reads the next whatever comes ahead of it, or a pointer that acts every frame would keep the window's
    // new size from the screen. The pointer's events after a resize wait for a frame that reads them first, and a
    // resize queued later cannot come ahead of them, so they never wait for more than one.
    const bool mayLeaveResize = !std::exchange(*resizeLeft, false);
    *pointerActed = false;
    bool resized = false;
    SDL_PumpEvents();
    for (SDL_Event event; SDL_PeepEvents(&event, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1;) {
        if (resized && IsPointer(event)) return true;
        if (mayLeaveResize && *pointerActed && IsResize(event)) {
            *resizeLeft = true;
            return false;
        }
        SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
        Handle(event);
        resized = resized || IsResize(event);
    }
    return true;
}

void ReadInput() {
    if (!Application::Current().IsHeadless() && Window::IsOpen()) {
        if (ReadWindowEvents()) {
            // Every resize that the window has taken so far has been read.
            *eventsWindowSize = CurrentWindowSize(SDL_GL_GetCurrentWindow());
            Window::TakeSize();
        }
        Window::EventsRead();
    }
    Input::BeginFrame();
}

}  // namespace

REGISTER_SYSTEM(Phase::Input, ReadInput);

}  // namespace Engine
