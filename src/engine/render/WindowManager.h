#pragma once

struct SDL_Window;

/// The program on the desktop that places, frames and sizes the windows.
namespace Engine::WindowManager {

/// Whether one runs that can grant the window the full-screen state. On an X server without one, asking for that
/// state changes nothing on the screen, while the window is told that it has the whole screen. Other systems always
/// have one.
bool IsRunning(SDL_Window* window);

}  // namespace Engine::WindowManager
