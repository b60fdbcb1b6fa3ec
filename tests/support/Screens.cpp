/*
 * Sets the screen size before the UI root is placed, so its first frame already runs at that size.
 */
#include "support/Screens.h"

#include "engine/canvas/Visibility.h"
#include "engine/core/Screen.h"

namespace Testing {

ScreensTest::ScreensTest() {
    Engine::Screen::SetSize(1920, 1080);
    world.Place("{use: managers/ui}");
    world.RunFrames();
}

bool ScreensTest::Shows(std::string_view text) { return !Engine::Visibility::LabelsWith(text).empty(); }

}  // namespace Testing
