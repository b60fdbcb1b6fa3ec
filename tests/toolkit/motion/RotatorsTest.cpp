/*
 * Places a camera and four turning objects in one world, runs it for a second and compares their
 * orientations with worked-out values.
 */
#include "support/Near.h"
#include "support/World.h"

namespace {

using namespace Engine;

TEST(Rotators, EachTurnsItsObjectAsItIsSet) {
    Testing::World world;
    world.Place("{position: [10, 10, 0], Camera: {}}");
    const auto place = [&](const char* yaml) { return world.Place(yaml)->GetTransform(); };
    const auto propeller = place("{rotation: [0, 90, 0], RotateObject: {axis: [0, 0, 1], turnSpeed: 90}}");
    const auto tree = place("{rotation: [10, 0.5, 20], RandomRotation: {randomizeX: false, randomizeZ: false}}");
    const auto sign = place("{LookAtCamera: {}}");
    const auto post = place("{LookAtCamera: {rotateYOnly: true}}");
    world.Run(1);

    EXPECT_THAT(propeller->EulerAngles(), IsNear({0, 90, 90}, 2));
    // Comparing y with its own rounding shows it became a whole number, as the starting 0.5 would
    // miss by half a degree.
    EXPECT_THAT(tree->EulerAngles(), IsNear({10, Round(tree->EulerAngles().y), 20}, 0.01f));
    EXPECT_THAT(sign->Forward(), IsNear(Normalized(Right + Up)));
    EXPECT_THAT(post->Forward(), IsNear(Left));
}

}  // namespace
