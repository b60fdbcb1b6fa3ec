#pragma once

#include <string>
#include <vector>

#include "engine/canvas/Visibility.h"
#include "engine/input/Key.h"
#include "engine/scene/SceneObject.h"

/// The player's hand, for commands: real input that goes through hit testing. Points are screen pixels from the
/// lower-left corner, and each call runs the frames that it takes.
namespace Driver {

/// The active objects with that name, that end of a path, or a component of that class.
/// Those on a canvas must be visible.
std::vector<Engine::Ref<Engine::SceneObject>> FindOnScreen(const std::string& name);
/// The same, judged by what was on that screen.
std::vector<Engine::Ref<Engine::SceneObject>> FindOnScreen(const std::string& name,
                                                           const Engine::Visibility::Snapshot& screen);

void Press(Engine::Vector2 point);
void Move(Engine::Vector2 point);
void Release();
void Tap(Engine::Vector2 point);
/// A click of the mouse's left button, moving it there first.
void Click(Engine::Vector2 point);
void HoldKey(Engine::Key key, double seconds);

}  // namespace Driver
