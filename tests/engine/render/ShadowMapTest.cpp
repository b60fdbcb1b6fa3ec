#include "engine/render/passes/ShadowMap.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/gl/Gl.h"
#include "engine/render/models/Model.h"
#include "engine/render/passes/PostPass.h"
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

// A soft look-up reads the map twice, a little either side of its point, and so shades a pixel near a shadow's edge
// otherwise than one read does; what reads the coarsest cascade alone, far off, reads once even where soft shadows
// are asked for. Each cascade of the map is 8 texels square; in the coarsest, the upper half casts.
TEST(ShadowMap, OnlyTheCoarsestCascadeReadAloneIsReadOnceWhereShadowsAreSoft) {
    Testing::World world;
    constexpr int Side = 8;
    std::vector<uint16_t> depths(3 * Side * Side, 0xFFFF);
    for (int y = Side / 2; y < Side; y++)
        for (int x = 2 * Side; x < 3 * Side; x++) depths[static_cast<size_t>(y) * 3 * Side + x] = 0;
    const Gl::Texture map(3 * Side, Side, depths.data(), {.format = Gl::Texture::Format::Depth});
    const Gl::Framebuffer target(1, 1, 1);
    Gl::VertexArray noInputs;
    // A point of the coarsest square, 0.2 texels above the middle of its last lit row, at half the map's depth.
    const Vector3 point((2.5f * Side) / (3 * Side), (Side / 2 - 0.3f) / Side, 0.5f);
    const auto lightAt = [&](std::string_view defines) {
        const Gl::Program program(ScreenTriangle, fmt::format("{}{}uniform vec3 point;\nout vec4 result;\n"
                                                              "void main() {{ result = vec4(sunlight(point)); }}",
                                                              defines, ShadowMap::Lookup));
        target.Bind();
        noInputs.Bind();
        map.Bind();
        program.Use();
        program.Set("shadowMap", 0);
        program.Set("shadowTexel", 1.0f / Side);
        program.Set("point", point);
        Gl::DrawTriangles(0, 3);
        uint8_t pixel[4] = {};
        glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        return static_cast<int>(pixel[0]);
    };
    const auto reading = [](int cascade) {
        return fmt::format("#define FIRST_CASCADE {0}\n#define LAST_CASCADE {0}\n", cascade);
    };
    const int hard = lightAt(reading(2));
    // One filtered read 0.2 texels from the middle of the lit row, towards the dark one.
    EXPECT_NEAR(hard, 0.8 * 255, 2);
    EXPECT_EQ(lightAt("#define SOFT_SHADOWS\n" + reading(2)), hard);
    EXPECT_EQ(lightAt(reading(0)), hard) << "the same texels read through the finest cascade's way";
    EXPECT_LT(lightAt("#define SOFT_SHADOWS\n" + reading(0)), hard - 20) << "softened by its second read";
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
