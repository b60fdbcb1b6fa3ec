#include "engine/render/passes/ShadowMap.h"

#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/models/Model.h"
#include "support/World.h"

using namespace Engine;

// A stretch of ground that the shadows of a caster near the camera and of one far off both reach is shaded by the
// cascades of each: one that left either out would read a shadow map without that shadow there.
TEST(ShadowMap, AReceiverIsShadedByTheCascadesOfEveryShadowThatReachesIt) {
    Testing::World world;
    Screen::SetSize(128, 128);
    world.WriteContent("models/casters.yaml", "parts: {block: [{box: 2}]}");
    const auto camera =
        world.Place("{position: [0, 10, -10], rotation: [30, 0, 0], Camera: {background: black}}")->Get<Camera>();
    const std::shared_ptr<const Model> block = Model::Load("casters.block");
    DrawQueue queue(camera->ViewAt({128, 128}));
    for (float z : {5.0f, 80.0f}) {
        const Matrix4 matrix = PoseMatrix({0.0f, 1.0f, z}, Identity);
        queue.solids.push_back({.model = block.get(), .matrix = matrix, .sway = 0.0f});
        queue.solids.back().bounds = block->bounds.Transformed(matrix);
    }
    ShadowMap shadows;
    // The sun in the west, 45 degrees high: each shadow falls east of its block.
    shadows.Draw(queue, Normalized(Vector3(-1.0f, 1.0f, 0.0f)), 0.0f, 120.0f);

    const auto ground = [](float fromZ, float toZ) {
        return Bounds::FromMinMax({-10.0f, -0.5f, fromZ}, {10.0f, 0.0f, toZ});
    };
    const ShadowMap::Cascades near = shadows.Shading(ground(0.0f, 12.0f));
    const ShadowMap::Cascades far = shadows.Shading(ground(70.0f, 90.0f));
    ASSERT_NE(near, 0);
    ASSERT_NE(far, 0);
    ASSERT_NE(near, far) << "the far block lies beyond the first cascade";
    EXPECT_EQ(shadows.Shading(ground(0.0f, 90.0f)), near | far);
    EXPECT_EQ(shadows.Shading(ground(30.0f, 50.0f)), 0) << "between the shadows";
}
