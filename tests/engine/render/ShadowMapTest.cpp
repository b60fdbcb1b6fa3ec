#include "engine/render/passes/ShadowMap.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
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
// are asked for, and every other set of cascades that a program reads keeps both reads. Each cascade of the map is 8
// texels square, and in each the upper half casts, so that every set reads the same texels at the same point of its
// first cascade.
TEST(ShadowMap, OnlyTheCoarsestCascadeReadAloneIsReadOnceWhereShadowsAreSoft) {
    Testing::World world;
    constexpr int Side = 8;
    std::vector<uint16_t> depths(3 * Side * Side, 0xFFFF);
    for (int y = Side / 2; y < Side; y++)
        for (int x = 0; x < 3 * Side; x++) depths[static_cast<size_t>(y) * 3 * Side + x] = 0;
    const Gl::Texture map(3 * Side, Side, depths.data(), {.format = Gl::Texture::Format::Depth});
    const Gl::Framebuffer target(1, 1, 1);
    Gl::VertexArray noInputs;
    // 0.2 texels above the middle of the last lit row, at half the map's depth.
    constexpr float Row = (Side / 2 - 0.3f) / Side;
    const auto lightAt = [&](std::string_view defines, Vector3 point) {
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
    struct Reads {
        int first, last;
        bool litOutside, readOnce;
    };
    // Every set of cascades that a program of the models or the ground may read.
    for (const Reads& reads : {Reads{2, 2, false, true},
                               {0, 2, false, false},
                               {0, 0, false, false},
                               {1, 1, false, false},
                               {0, 1, false, false},
                               {1, 2, false, false},
                               {0, 0, true, false},
                               {1, 1, true, false}}) {
        const bool all = reads.first == 0 && reads.last == 2 && !reads.litOutside;
        const std::string defines =
            all ? ""
                : fmt::format("#define FIRST_CASCADE {}\n#define LAST_CASCADE {}\n{}", reads.first, reads.last,
                              reads.litOutside ? "#define LIT_OUTSIDE\n" : "");
        SCOPED_TRACE(defines.empty() ? "all three" : defines);
        // Read alone, a cascade is met where it lies in the map; read with others, in the first's square.
        const Vector3 point = reads.first == reads.last ? Vector3((2.0f * reads.first + 1.0f) / 6.0f, Row, 0.5f)
                                                        : Vector3(0.0f, 2.0f * Row - 1.0f, 0.5f);
        const int hard = lightAt(defines, point);
        // One filtered read 0.2 texels from the middle of the lit row, towards the dark one.
        EXPECT_NEAR(hard, 0.8 * 255, 2);
        const int soft = lightAt("#define SOFT_SHADOWS\n" + defines, point);
        if (reads.readOnce)
            EXPECT_EQ(soft, hard);
        else
            EXPECT_LT(soft, hard - 20) << "softened by its second read";
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
