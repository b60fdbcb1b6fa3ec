#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/console/DebugConsole.h"
#include "engine/core/Color.h"

/// How the console's panel looks, for `DebugConsole` alone: it lays out one frame of the panel inside an ImGui frame.
namespace Engine::DebugConsole::ConsolePanel {

/// What a frame of the panel drew, in screen pixels from the lower-left corner.
struct Frame {
    std::vector<DrawnItem> items;
    std::vector<Rect> windows;
    std::vector<std::function<void()>> actions;  ///< what the tester asked for, to be done after the frame
};

/// A label's text without its colour tags, and the colour of its first tag, if it has one.
struct Label {
    std::string text;
    std::optional<Color> color;
};
Label ReadLabel(std::string_view label);

void ApplyStyle();
/// Forgets what was typed into the entry-code prompt.
void Opened();
void Draw(Frame& frame);

}  // namespace Engine::DebugConsole::ConsolePanel
