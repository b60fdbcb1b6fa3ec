/*
 * Places small scenes from text, lets the world run or calls component callbacks directly, and
 * checks the effect on active flags, sounds, blend shapes and mesh visibility. Where a component
 * depends on elapsed time, the lengths of the runs are chosen to fall on either side of its limit,
 * so changing one of them can make a test pass without proving anything.
 */
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/render/Mesh.h"
#include "support/World.h"
#include "toolkit/components/AnimatorParameter.h"
#include "toolkit/components/CollisionCallback.h"
#include "toolkit/components/RandomSounds.h"
#include "toolkit/components/RectArea.h"

using namespace Engine;
using namespace Template::Tools;

TEST(Deactivator, EachEnablingStartsTheWaitAfresh) {
    Testing::World world;
    const auto object = world.Place("{name: Puff, Deactivator: {delay: 1}}");
    world.Run(0.8f);
    // Switching off and on restarts the 1 s wait. After another 0.8 s the object is still active
    // although 1.6 s have passed in total; 0.3 s more brings the new wait to 1.1 s and ends it.
    object->SetActive(false);
    object->SetActive(true);
    world.Run(0.8f);
    EXPECT_TRUE(object->IsActiveSelf());
    world.Run(0.3f);
    EXPECT_FALSE(object->IsActiveSelf());
}

TEST(CollisionCallback, ReactsOnceAndOnlyToItsLayers) {
    Testing::World world;
    const auto object = world.Place(R"(
        name: Plate
        CollisionCallback: {whiteList: Default, executeOnce: true, editorEvent: [{target: Lamp, call: SetActive, with: true}]}
        children: [{name: Lamp, active: false}]
    )");
    const auto callback = object->Get<CollisionCallback>();
    const auto lamp = object->GetTransform()->Find("Lamp")->GetObject();
    int contacts = 0;
    callback->CollisionEnterEvent.SubscribeStatic([&] { ++contacts; });
    const Ref<Collider> stone = world.Make<BoxCollider>();

    // Neither the trigger entry nor the contact on layer 4 may light the lamp or use up the single
    // execution, or the contact on layer 0 below would have no effect.
    callback->OnTriggerEnter(stone);
    stone->GetObject()->SetLayer(4);
    callback->OnContact({.collider = stone});
    EXPECT_FALSE(lamp->IsActiveSelf());

    stone->GetObject()->SetLayer(0);
    callback->OnContact({.collider = stone});
    EXPECT_TRUE(lamp->IsActiveSelf());

    lamp->SetActive(false);
    callback->OnContact({.collider = stone});
    EXPECT_FALSE(lamp->IsActiveSelf());
    // A direct call runs the editor event again even though executeOnce has been spent on a
    // contact. The count of 1 shows that subscribers heard just once across the accepted contact,
    // the repeated one and this call.
    callback->Execute();
    EXPECT_TRUE(lamp->IsActiveSelf());
    EXPECT_EQ(contacts, 1);
}

TEST(RandomSounds, ContactsAreSilentWhileTheObjectSettles) {
    Testing::World world;
    const auto crate =
        world.Place(R"({name: Crate, AudioSource: {}, ToolsCollisionSound: {audioSouce: ., clips: [hits/wood]}})");
    // Both passes share one world, so the contacts come about 0.6 s and 1.2 s after the crate
    // appears. The first must be silent and the second heard, which puts the end of the settling
    // time between them.
    for (bool audible : {false, true}) {
        world.Run(0.6f);
        crate->Get<CollisionSound>()->OnContact({});
        EXPECT_EQ(crate->Get<AudioSource>()->IsPlaying(), audible);
    }
}

TEST(RandomSounds, PlayAtCreationEvenIfListedBeforeTheirSource) {
    Testing::World world;
    // The sound component is listed ahead of the source it refers to, so it must not depend on the
    // source being set up first.
    const auto object = world.Place("{name: Hit, RandomSound: {audioSouce: ., clips: [hits/wood]}, AudioSource: {}}");
    world.RunFrames();
    EXPECT_TRUE(object->Get<AudioSource>()->IsPlaying());
}

TEST(BlendShapeFramesAnimation, CrossFadesAndTakesAtLeastAFrameAShape) {
    using Weights = std::vector<Vector3>;
    // With 2 frames a shape, each frame moves 50 from one weight to the next, and after the last
    // shape the sequence wraps round to shape 0. With 0 frames the step is a whole shape per
    // frame, not a division by zero.
    for (auto [frames, expected] : {
             std::pair{2, Weights{{0, 100, 0}, {0, 50, 50}, {0, 0, 100}, {50, 0, 50}, {100, 0, 0}}},
             {0, Weights{{0, 100, 0}, {0, 0, 100}, {100, 0, 0}}},
         }) {
        Testing::World world;
        const auto mesh = world
                              .Place(fmt::format("{{name: Flag, Mesh: {{}}, BlendShapeFramesAnimation: {{mesh: ., "
                                                 "blendShapesCount: 3, framesPerBlendShape: {}}}}}",
                                                 frames))
                              ->Get<Mesh>();
        // Waiting until shape 1 has its full weight lines the animation up with the first expected
        // entry, whatever number of frames the start takes.
        ASSERT_TRUE(world.RunUntil([&] { return mesh->BlendShapeWeight(1) == 100; }, 0.1f));
        for (Vector3 weights : expected) {
            EXPECT_EQ(Vector3(mesh->BlendShapeWeight(0), mesh->BlendShapeWeight(1), mesh->BlendShapeWeight(2)),
                      weights);
            world.RunFrames();
        }
    }
}

TEST(LodOnStartActivator, ShowsTheFirstLevelThatLooksLargeEnough) {
    Testing::World world;
    const auto camera = world.Place("{name: Eye, Camera: {fieldOfView: 45}}")->GetTransform();
    const auto meshes = world
                            .Place(R"(
        name: House
        LOD_OnStartActivator: {size: 10, lods: [{screenHeight: 0.5, renderers: [Fine]}, {screenHeight: 0.1, renderers: [Coarse]}]}
        children: [{name: Fine, Mesh: {}}, {name: Coarse, Mesh: {}}]
    )")
                            ->GetAllInChildren<Mesh>();
    // At 45 degrees the view is about 0.83 times the distance high. A size of 10 therefore covers
    // about 1.2 of it at 10, 0.24 at 50 and 0.024 at 500: above 0.5, between 0.5 and 0.1, and
    // below both. Level 2 stands for no level, with both meshes hidden.
    for (auto [distance, level] : {std::pair{10.0f, 0}, {50.0f, 1}, {500.0f, 2}}) {
        camera->SetPosition(Back * distance);
        // The camera moves within one world, so the component has to choose again after its start;
        // this run gives it time to do so.
        world.Run(0.2f);
        EXPECT_EQ(meshes[0]->IsEnabled(), level == 0);
        EXPECT_EQ(meshes[1]->IsEnabled(), level == 1);
    }
}

TEST(AnimatorParameter, IsValidOnlyIfTheAnimatorHasIt) {
    Testing::World world;
    world.AllowError("Missing animator parameter Jump.");
    world.WriteContent("animations/figure.yaml",
                       "{parameters: {Shoot: trigger}, layers: {Body: {states: {Idle: {}}}}}");
    const auto animator = world.Place("{name: Figure, Animator: {animations: figure}}")->Get<Animator>();
    for (auto [name, valid] : {std::pair{"Shoot", true}, {"Jump", false}, {"", false}}) {
        AnimatorParameter parameter(name);
        parameter.Init(animator);
        EXPECT_EQ(parameter.IsValid, valid) << name;
    }
    // The empty name is invalid too but logs nothing, so Jump alone accounts for the message.
    EXPECT_EQ(world.Logged("Missing animator parameter"), 1);
}

TEST(RectArea, ItsRandomPositionsAreInsideIt) {
    Testing::World world;
    const auto area =
        world.Place("{name: Field, position: [10, 5, 30], RectArea: {areaSize: [2, 20]}}")->Get<RectArea>();
    for (int i = 0; i < 50; ++i) EXPECT_TRUE(area->GetBounds().Contains(area->RandomPosition()));
    // Around its position the 2 by 20 area spans x 9 to 11 and z 20 to 40. Height is ignored, so y
    // 100 is inside, while x 12 is outside.
    EXPECT_TRUE(area->IsInside({10, 100, 39}));
    EXPECT_FALSE(area->IsInside({12, 5, 30}));
}
