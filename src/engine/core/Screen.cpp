/*
 * Holds the picture's size and safe area in one Static, so both return to their defaults after
 * DestroyStatics.
 */
#include "engine/core/Screen.h"

#include "engine/core/Static.h"

namespace Engine::Screen {
namespace {

struct State {
    int width = 1280;
    int height = 720;
    std::optional<Rect> safeArea;
};

Static<State> screen;

}  // namespace

int Width() { return screen->width; }
int Height() { return screen->height; }
Vector2 Size() { return {Width(), Height()}; }

void SetSize(int width, int height) {
    // Zero or negative sizes become 1.
    screen->width = std::max(1, width);
    screen->height = std::max(1, height);
}

// Follows the size until an area is set, then ignores resizing.
Rect SafeArea() { return screen->safeArea.value_or(Rect::FromMinMax({}, Size())); }
void SetSafeArea(Rect area) { screen->safeArea = area; }

}  // namespace Engine::Screen
