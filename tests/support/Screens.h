#pragma once

#include "support/Touch.h"

namespace Testing {

/// A fixture: the game's UI root on a 1920 x 1080 screen, and a finger.
class ScreensTest : public testing::Test {
protected:
    ScreensTest();

    /// Runs until the windows have come or gone.
    void Settle() { world.Run(0.3f); }
    /// Whether a visible label holds the text.
    static bool Shows(std::string_view text);

    World world;
    Touch touch{world};
};

}  // namespace Testing
