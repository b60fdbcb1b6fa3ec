/*
 * Checks a view volume built from a projection matrix against a table of boxes, each given with
 * the answer expected of it. Most cases come in pairs, one box just past a side and one straddling
 * it, so a plane that is flipped or misplaced fails by name.
 */
#include "engine/render/View.h"

#include <cmath>
#include <limits>

#include <fmt/format.h>

using namespace Engine;

// A camera at the origin looking along z, 60 degrees high, 16:9, seeing from 1 m to 100 m: at 50 m the view reaches
// 51.3 m to either side and 28.9 m up and down.
TEST(Frustum, TouchesWhatReachesIntoItAndNothingBeyondAnySide) {
    // Left-handed, so positive z lies ahead, with clip depth from -1 to 1. Half the height at 50 m
    // is 50 * tan(30°) = 28.9, and 16/9 of that is 51.3.
    const Frustum frustum(glm::perspectiveLH_NO(glm::radians(60.0f), 16.0f / 9.0f, 1.0f, 100.0f));
    struct Case {
        const char* what;
        // The size is the full edge length: a centre at z 101 with size 1 starts at 100.5, past
        // the far side at 100.
        Vector3 center, size;
        bool touches;
    };
    // Comparisons with NaN are false, so a test that only looks for a reason to reject would
    // accept this box.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The box round the whole view has no corner inside it. The post, slab and beam are long only
    // alongside the side they miss, so a sphere round them would reach in.
    for (auto [what, center, size, touches] : {Case{"in the middle", {0, 0, 50}, {1, 1, 1}, true},
                                               {"round the whole view", {0, 0, 0}, {500, 500, 500}, true},
                                               {"beyond the far side", {0, 0, 101}, {1, 1, 1}, false},
                                               {"across the far side", {0, 0, 100}, {1, 1, 1}, true},
                                               {"before the near side", {0, 0, 0.2f}, {0.2f, 0.2f, 0.2f}, false},
                                               {"across the near side", {0, 0, 1}, {0.2f, 0.2f, 0.2f}, true},
                                               {"beyond the left", {-55, 0, 50}, {2, 2, 2}, false},
                                               {"across the left", {-51, 0, 50}, {2, 2, 2}, true},
                                               {"beyond the right", {55, 0, 50}, {2, 2, 2}, false},
                                               {"across the right", {51, 0, 50}, {2, 2, 2}, true},
                                               {"below", {0, -31, 50}, {2, 2, 2}, false},
                                               {"across the bottom", {0, -28.5f, 50}, {2, 2, 2}, true},
                                               {"above", {0, 31, 50}, {2, 2, 2}, false},
                                               {"across the top", {0, 28.5f, 50}, {2, 2, 2}, true},
                                               {"a tall post beyond the left", {-56, 0, 50}, {2, 40, 2}, false},
                                               {"a wide slab below", {0, -32, 50}, {60, 2, 2}, false},
                                               {"a long beam above", {0, 32, 35}, {2, 2, 30}, false},
                                               {"behind the camera", {0, 0, -50}, {10, 10, 10}, false},
                                               {"nowhere", {nan, 0, 50}, {1, 1, 1}, false}}) {
        SCOPED_TRACE(what);
        EXPECT_EQ(frustum.Touches(Bounds{center, size}), touches);
    }
}
