/*
 * Checks which shot a camera brain shows and how the view gets there, by building small scenes
 * from text and reading the transform of the brain's object. Each test places shots, runs frames
 * and compares the view with numbers worked out by hand. A frame lasts a sixtieth of a second, so
 * 30 of them are half of the fixture's default blend. Later tests cover the stages that place, aim
 * and shake a shot, and the far clip it hands to the camera. Steps build on the state left by
 * those before them, so their order within a test matters.
 */
#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraStages.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "support/Near.h"
#include "support/World.h"

using namespace Engine;

namespace {

class VirtualCameraTest : public testing::Test {
protected:
    // The fields go inside the braces of the VirtualCamera map, as in "priority: 5"; the doubled
    // braces come out of fmt as single ones.
    Ref<SceneObject> Shot(std::string_view name, float x, std::string_view fields = "") {
        return world.Place(fmt::format("{{name: {}, position: [{}, 0, 0], VirtualCamera: {{{}}}}}", name, x, fields));
    }

    Vector3 PositionAfter(int frames) {
        world.RunFrames(frames);
        return view->Position();
    }

    // The order of these members matters: the brain is placed in the world and the view is taken
    // from the brain, so each needs the one above it to exist.
    Testing::World world;
    // Blends are chosen by the names of the shots. B to A cuts at once in spite of its time of 5,
    // a change to Quick takes half a second, and a pair that is not listed takes the default
    // second.
    Ref<CameraBrain> brain = world
                                 .Place(R"(
        name: Main
        Camera: {}
        CameraBrain:
          defaultBlend: {style: Linear, time: 1}
          blendSettings: {blends: [{from: B, to: A, style: Cut, time: 5}, {to: Quick, style: Linear, time: 0.5}]}
    )")
                                 ->Get<CameraBrain>();
    Ref<Transform> view = brain->GetTransform();
};

}  // namespace

TEST_F(VirtualCameraTest, TheHighestPriorityIsLiveAndTheLatestOnATie) {
    // Without a blend the view is on the live shot after one frame, so x tells which shot that is.
    brain->defaultBlend = {};
    const auto a = Shot("A", 1);
    const auto b = Shot("B", 2);
    // Placed last, this one would win a tie; it loses because its priority is below the default
    // that A and B share.
    Shot("Low", 3, "priority: 5");
    EXPECT_EQ(PositionAfter(1).x, 2);

    // Turning a shot off and on makes it the latest again, which settles its tie with B.
    a->SetActive(false);
    a->SetActive(true);
    EXPECT_EQ(PositionAfter(1).x, 1);

    b->Get<VirtualCamera>()->SetPriority(11);
    EXPECT_EQ(PositionAfter(1).x, 2);

    DestroyNow(a);
    DestroyNow(b);
    EXPECT_EQ(PositionAfter(1).x, 3);
}

TEST_F(VirtualCameraTest, BlendsByPairOrByDefaultAndNeverJumpsWhenInterrupted) {
    Shot("A", 0, "fieldOfView: 60");
    world.RunFrames();
    const auto b = Shot("B", 10, "fieldOfView: 20");
    // Half of the one-second blend from A to B: x is halfway from 0 to 10, and the field of view
    // halfway from 60 to 20.
    EXPECT_NEAR(PositionAfter(30).x, 5, 0.01f);
    EXPECT_NEAR(Camera::Main()->fieldOfView, 40, 0.01f);

    const auto quick = Shot("Quick", 35);
    // The new blend starts from the view as it stood, at 5, and covers 30 units in 30 frames, so
    // one frame gives 6. Were the first blend still moving underneath, x would be about 6.16.
    EXPECT_NEAR(PositionAfter(1).x, 6, 0.01f);
    EXPECT_NEAR(PositionAfter(30).x, 35, 0.01f);
    EXPECT_FALSE(brain->IsBlending());

    // The blend back starts at 35 although the shot that stood there is gone, and is halfway to
    // B's 10 after half a second.
    DestroyNow(quick);
    EXPECT_NEAR(PositionAfter(30).x, 22.5f, 0.01f);
    // This interrupts the blend towards B, and the pair's cut still puts the view exactly on A
    // within a frame.
    b->SetActive(false);
    EXPECT_EQ(PositionAfter(1).x, 0);
}

TEST_F(VirtualCameraTest, StoppedTimeHoldsABlendUnlessIgnoredOrOverridden) {
    Shot("A", 0);
    Time::SetScale(0);
    world.RunFrames();
    // B is 60 units away and the blend lasts 60 frames, so each frame in which time passes moves
    // the view by 1.
    Shot("B", 60);
    EXPECT_EQ(PositionAfter(10).x, 0);

    brain->ignoreTimeScale = true;
    EXPECT_NEAR(PositionAfter(10).x, 10, 0.01f);

    brain->ignoreTimeScale = false;
    CameraBrain::SetFrameTimeOverride(0.1f);
    world.RunFrames();
    // The overridden 0.1 s moves the view by 6, from 10 to 16, though the scale is still 0. A
    // second step within the same frame must add nothing, or x would be 22.
    brain->Step();
    EXPECT_NEAR(view->Position().x, 16, 0.01f) << "a frame's time passes once";

    // A negative value ends the override, so the stopped clock holds the blend again.
    CameraBrain::SetFrameTimeOverride(-1);
    EXPECT_NEAR(PositionAfter(10).x, 16, 0.01f);
}

TEST_F(VirtualCameraTest, StagesPlaceAndAimIt) {
    const auto target = world.Place("{name: Target, position: [0, 0, 100], rotation: [45, 90, 0]}")->GetTransform();
    // The target is pitched by 45 degrees and turned by 90, so its heading points along +x. By
    // default an offset turns with the heading alone: 10 behind becomes x = -10 and the height
    // stays 2. In World space it does not turn at all, and in Target space the pitch counts too,
    // which lifts the camera by 7.071. The orbit's angle adds to the heading: 90 + 90 puts it at z
    // = 110. Dolly position 1.5 is halfway between the second and third waypoints.
    for (auto [body, expected] : {
             std::pair{"CameraFollow: {followOffset: [0, 2, -10], damping: 5}", Vector3(-10, 2, 100)},
             {"CameraFollow: {followOffset: [0, 2, -10], space: World}", {0, 2, 90}},
             {"CameraFollow: {followOffset: [0, 0, -10], space: Target}", {-7.071f, 7.071f, 100}},
             {"CameraOrbit: {radius: 10, horizontalAngle: 90, verticalAngle: 0}", {0, 0, 110}},
             {"CameraDolly: {waypoints: [[0, 0, 0], [10, 0, 0], [20, 0, 0], [30, 0, 0]], position: 1.5}", {15, 0, 0}},
             {"CameraDolly: {waypoints: [[0, 0, 0], [10, 5, 0]], speed: 100}", {10, 5, 0}},
         }) {
        SCOPED_TRACE(body);
        // The name picks the half-second blend, which 31 frames outlast. Earlier shots stay in the
        // world, and each new one wins the tie as the latest.
        const auto shot = world.Place(fmt::format("{{name: Quick, VirtualCamera: {{}}, CameraAim: {{}}, {}}}", body));
        shot->Get<VirtualCamera>()->SetFollow(target);
        shot->Get<VirtualCamera>()->SetLookAt(target);
        EXPECT_THAT(PositionAfter(31), IsNear(expected, 0.01f));
        EXPECT_THAT(view->Forward(), IsNear(Normalized(target->Position() - expected), 0.01f));
    }
}

// Once it has caught up with a target that stands still, an aim holds the view exactly as it is, so that a still scene
// gives the same picture frame after frame; it still turns for a target that moves by a few millimetres.
TEST_F(VirtualCameraTest, AnAimThatHasCaughtUpHoldsTheViewStill) {
    const auto target = world.Place("{name: Target, position: [-1.4, 1.16, 0.6]}")->GetTransform();
    for (const Vector3& from : {Vector3(6.6f, 2.8f, 9.5f), Vector3(-5, 2.9f, 10.9f), Vector3(-4.6f, 2, 6.2f),
                                Vector3(-5.6f, 2.3f, 7.4f), Vector3(7.8f, 3.2f, 11.3f), Vector3(40, 12, -30)}) {
        SCOPED_TRACE(fmt::format("from {}, {}, {}", from.x, from.y, from.z));
        const auto shot = world.Place(fmt::format(
            "{{name: Aimed, position: [{}, {}, {}], VirtualCamera: {{}}, CameraAim: {{}}}}", from.x, from.y, from.z));
        shot->Get<VirtualCamera>()->SetLookAt(target);
        world.RunFrames(90);
        const Quaternion held = view->Rotation();
        int turned = 0;
        for (int frame = 0; frame < 30; frame++) {
            world.RunFrames(1);
            // Compared exactly, since a change in the last bit would already alter the picture.
            turned += view->Rotation() != held;
        }
        EXPECT_EQ(turned, 0);
        EXPECT_THAT(view->Forward(), IsNear(Normalized(target->Position() - from), 1e-4f));
        // From the farthest place, some 53 units off, this turns the aim by only about 0.0001
        // radians. The target keeps the shift for the next round, which is why the expected
        // direction is worked out from its current position.
        target->SetPosition(target->Position() + Vector3(0, 0.005f, 0));
        world.RunFrames(1);
        EXPECT_NE(view->Rotation(), held);
        Destroy(shot);
        world.RunFrames(1);
    }
}

// An aim that lags its target closes on it by a share of the way in each frame, however small the rest of the way
// has become: it comes to rest on the target after a small step of it or a slow pan, not a little way short.
TEST_F(VirtualCameraTest, ALaggingAimComesToRestOnItsTarget) {
    const auto target = world.Place("{name: Target, position: [0, 1, 20]}")->GetTransform();
    const auto shot = world.Place("{name: Aimed, position: [0, 1, 0], VirtualCamera: {}, CameraAim: {damping: 1}}");
    shot->Get<VirtualCamera>()->SetLookAt(target);
    world.RunFrames(2);
    // Runs 15 seconds, then gives the angle left between the view and the target in radians; (0,
    // 1, 0) is where the shot stands. The bound of 2e-5 is 0.4 mm at the target's 20 m.
    const auto restsOnTarget = [&] {
        world.RunFrames(900);
        return Angle(view->Forward(), Normalized(target->Position() - Vector3(0, 1, 0))) * DegToRad;
    };
    target->SetPosition({0.02f, 1, 20});
    EXPECT_LT(restsOnTarget(), 2e-5f) << "after a step of a millimetre a metre";
    for (int frame = 0; frame < 120; frame++) {
        // Each step turns the aim by about 2.5e-5 radians, little more than the error allowed at
        // the end, so an aim that ignored small remainders would fail here.
        target->SetPosition(target->Position() + Vector3(0.0005f, 0, 0));
        world.RunFrames(1);
    }
    EXPECT_LT(restsOnTarget(), 2e-5f) << "after a slow pan";
}

TEST_F(VirtualCameraTest, GoesOnCirclingWhereAShellWentBackToItsPool) {
    const auto shell = world.Place("{name: Shell, position: [0, 0, 100]}");
    const auto shot = world.Place("{name: Hit, VirtualCamera: {}, CameraOrbit: {radius: 10, verticalAngle: 0}}");
    shot->Get<VirtualCamera>()->SetFollow(shell->GetTransform());
    world.RunFrames();

    // Turned off before it is moved, so the orbit must keep the last place where the shell was
    // active; following it to the origin would give z = 0.
    shell->SetActive(false);
    shell->GetTransform()->SetPosition(Zero);
    // A new angle shows that the shot still circles the kept centre instead of merely standing
    // still.
    shot->Get<CameraOrbit>()->horizontalAngle = -90;
    EXPECT_THAT(PositionAfter(1), IsNear({10, 0, 100}, 0.01f));
}

TEST_F(VirtualCameraTest, ShakesMoveTheViewAndLeaveNothingBehind) {
    const auto shot = world.Place("{name: A, VirtualCamera: {}, CameraNoise: {}, CameraImpulseSource: {}}");
    // The shot is neither turned nor given an aim, so whatever angle the view has, in degrees,
    // comes from the shaking.
    const auto largestTurn = [this] {
        float largest = 0;
        for (int i = 0; i < 40; ++i) {
            world.RunFrames();
            largest = std::max(largest, Angle(view->Rotation(), Identity));
        }
        return largest;
    };
    EXPECT_GT(largestTurn(), 0.3f);
    shot->Get<CameraNoise>()->amplitudeGain = 0;
    EXPECT_EQ(largestTurn(), 0);

    shot->Get<CameraImpulseSource>()->GenerateImpulse(1);
    const float strong = largestTurn();
    shot->Get<CameraImpulseSource>()->GenerateImpulse(0.5f);
    EXPECT_GT(strong, 1);
    // Half the strength gives half the turn. Both are measured over the same 40 frames, which must
    // also outlast the impulse for the exact zero that follows.
    EXPECT_NEAR(largestTurn(), 0.5f * strong, 0.05f);
    EXPECT_EQ(largestTurn(), 0);
}

TEST_F(VirtualCameraTest, TheLiveLensSetsTheFarClipOrLeavesTheCamerasOwn) {
    brain->defaultBlend = {};
    const Ref<Camera> camera = brain->Get<Camera>();
    // Set before a shot is live, while the field still holds the camera's own value.
    camera->farClip = 900.0f;
    const auto far = Shot("Far", 1, "farClip: 150");
    world.RunFrames(1);
    EXPECT_FLOAT_EQ(camera->farClip, 150.0f);
    far->Get<VirtualCamera>()->SetFarClip(400.0f);
    world.RunFrames(1);
    EXPECT_FLOAT_EQ(camera->farClip, 400.0f);
    // This shot names no far clip, so the 900 must come back although the field has held 150 and
    // 400 since.
    Shot("Own", 2, "priority: 11");
    world.RunFrames(1);
    EXPECT_FLOAT_EQ(camera->farClip, 900.0f);
}
