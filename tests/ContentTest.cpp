#include "engine/content/Content.h"

#include <gtest/gtest.h>

#include "support/World.h"

// The world fails the test on every error line.
TEST(Content, EverythingLoads) {
    Testing::World world;
    EXPECT_GT(Engine::Content::CheckAll(), 0);
}
