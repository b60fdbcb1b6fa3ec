#pragma once

#include "engine/core/Geometry.h"

/// The size of the picture in pixels, known also when nothing is drawn.
namespace Engine::Screen {

int Width();
int Height();
Vector2 Size();
void SetSize(int width, int height);

/// The part free of notches and rounded corners; all of it unless set.
Rect SafeArea();
void SetSafeArea(Rect area);

}  // namespace Engine::Screen
