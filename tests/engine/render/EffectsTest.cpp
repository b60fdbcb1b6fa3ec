/*
 * Plays particle systems, trails and lines in a small test world and checks the particles they
 * hold or the quads and solids they submit. Objects are placed from YAML text, the world is run
 * for a set time or number of frames, and `Submitted` then collects what one renderer draws.
 */
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawQueue.h"
#include "engine/render/effects/ParticleSystem.h"
#include "engine/render/effects/Ribbons.h"
#include "support/Near.h"
#include "support/World.h"

using namespace Engine;

namespace {

/// Seen by a camera 50 m back from `middle`, which sees about 73 m across there.
DrawQueue Submitted(Testing::World& world, const Renderer& renderer, Vector3 middle = Zero) {
    const auto camera =
        world.Place(fmt::format("{{position: [{}, {}, {}], Camera: {{}}}}", middle.x, middle.y, middle.z - 50));
    DrawQueue queue(camera->Get<Camera>()->ViewAt({1280, 720}));
    renderer.Submit(queue);
    return queue;
}

}  // namespace

TEST(Particles, PlayAndStopReachChildrenAndLetTheLivingFinish) {
    Testing::World world;
    const auto object = world.Place(R"(
ParticleSystem: {playOnEnable: false, looping: true, rate: 20, lifetime: 0.5}
children: [{name: Sparks, ParticleSystem: {playOnEnable: false, burst: 7, delay: 0.2, lifetime: 2}}]
)");
    const auto systems = object->GetAllInChildren<ParticleSystem>();
    const Ref<ParticleSystem> dust = systems[0], sparks = systems[1];
    world.Run(0.5f);
    EXPECT_FALSE(dust->IsPlaying());

    // Times from here: at 0.1 s the sparks still wait out their delay of 0.2. At 1.6 s the dust is
    // steady at 20 a second times 0.5 s, or 10, and the 7 sparks live until 2.2.
    dust->Play();
    world.Run(0.1f);
    EXPECT_EQ(sparks->ParticleCount(), 0);
    world.Run(1.5f);
    EXPECT_NEAR(dust->ParticleCount(), 10, 1);
    EXPECT_EQ(sparks->ParticleCount(), 7);

    // Stopped at 1.6 s, the last dust lives until 2.1, so it still plays at 1.8; by 2.3 the sparks
    // are gone too.
    dust->Stop();
    world.Run(0.2f);
    EXPECT_TRUE(dust->IsPlaying());
    world.Run(0.5f);
    EXPECT_FALSE(dust->IsPlaying() || sparks->IsPlaying());

    dust->Play();
    dust->looping = false;
    world.Run(0.9f);
    EXPECT_TRUE(dust->IsEmitting());
    world.Run(0.2f);
    EXPECT_FALSE(dust->IsEmitting()) << "it ends with its cycle";

    // Sparks burst 0.2 s into this second play would have about 1.1 s left, so a count of 0 comes
    // from the deactivation.
    object->SetActive(false);
    EXPECT_EQ(sparks->ParticleCount(), 0);
}

TEST(Particles, FlyAsThrownAndLeaveTheGamesRandomNumbersAlone) {
    // The turn of 90 degrees points the throw along world x, 10 m in one second. Gravity takes
    // 9.81 / 2 off the height, drag leaves 10 / 2 * (1 - e^-2) = 4.323, and only the local
    // particle follows the object's late move up by 3.
    const std::pair<const char*, Vector3> cases[] = {
        {"gravity: 1", {10, -4.905f, 0}},
        {"drag: 2", {4.323f, 0, 0}},
        {"local: true", {10, 3, 0}},
    };
    for (const auto& [fields, expected] : cases) {
        SCOPED_TRACE(fields);
        Testing::World world;
        // A copy, so it yields the game's next value as it was before any particle was thrown.
        RandomSource untouched = Random::Source();
        const auto object = world.Place(fmt::format(
            "{{rotation: [0, 90, 0], ParticleSystem: {{model: effects/bits.puff, burst: 1, direction: [0, 0, 1], "
            "spread: 0, speed: 10, lifetime: 5, {}}}}}",
            fields));
        world.RunFrames(61);
        object->GetTransform()->SetPosition({0, 3, 0});
        const DrawQueue queue = Submitted(world, *object->Get<Renderer>());
        ASSERT_EQ(queue.solids.size(), 1u);
        EXPECT_THAT(Vector3(queue.solids[0].matrix[3]), IsNear(expected, 0.02f));
        EXPECT_EQ(Random::Value(), untouched.Value());
    }
}

TEST(Ribbons, ATrailIsAsLongAsItsTimeAndDoesNotSurviveThePool) {
    Testing::World world;
    const auto shell = world.Place("Trail: {time: 0.25}");
    for (int frame = 1; frame <= 60; frame++) {
        shell->GetTransform()->SetPosition(Right * static_cast<float>(frame));
        world.RunFrames();
    }
    // At a metre a frame, 0.25 s is 15 frames: the trail runs from 60 back to 45, give or take one
    // point.
    const DrawQueue queue = Submitted(world, *shell->Get<Trail>(), Right * 50.0f);
    ASSERT_FALSE(queue.quads.empty());
    EXPECT_NEAR(queue.quads.front().corners[0].x, 60.0f, 0.01f);
    EXPECT_NEAR(queue.quads.back().corners[1].x, 45.0f, 1.01f);

    // Points kept from before would draw a streak from x 60 to the new place.
    shell->SetActive(false);
    shell->GetTransform()->SetPosition(Zero);
    shell->SetActive(true);
    EXPECT_TRUE(Submitted(world, *shell->Get<Trail>()).quads.empty());
}

TEST(Ribbons, ALinesSpriteRepeatsAndScrolls) {
    Testing::World world;
    const Ref<Line> line = world.Place("Line: {points: [[0, 0, 0], [4, 0, 0]], spriteLength: 2}")->Get<Line>();
    // The sprite coordinate at x is x / 2 - 4.25, whole at 0.5 and 2.5, so the line is cut there
    // and ends at 4.
    line->textureOffset.x = -4.25f;
    std::vector<float> seams;
    for (const QuadDraw& quad : Submitted(world, *line).quads) {
        EXPECT_LE(quad.uv.XMax(), 1.0f);
        seams.push_back(quad.corners[1].x);
    }
    EXPECT_THAT(seams, testing::Pointwise(testing::FloatNear(0.001f), {0.5f, 2.5f, 4.0f}));
}

// Only the pieces of a ribbon that can be seen are drawn, and none that can is left out.
TEST(Ribbons, ALongLineIsDrawnOnlyWhereItIsInView) {
    Testing::World world;
    std::string points;
    for (int x = -500; x <= 500; x += 10) points += fmt::format("[{}, 0, 0], ", x);
    const Ref<Line> line = world.Place(fmt::format("Line: {{points: [{}], width: 0.5}}", points))->Get<Line>();
    const std::vector<QuadDraw> quads = Submitted(world, *line).quads;
    EXPECT_LT(quads.size(), 20u);
    // Stays just inside the half width of about 36.5 m that the camera sees.
    for (float x = -36.0f; x <= 36.0f; x += 1.0f) {
        EXPECT_TRUE(std::ranges::any_of(
            quads, [&](const QuadDraw& quad) { return quad.corners[0].x <= x && x <= quad.corners[1].x; }))
            << "x " << x;
    }
}
