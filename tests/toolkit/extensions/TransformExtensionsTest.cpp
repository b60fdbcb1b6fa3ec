/*
 * Turns transforms towards targets, first through single rotation and angle calculations and then
 * through routines that run over frames; it also searches children by name and reads the active
 * level of detail. The three routines run side by side in one world, so the successive Run calls
 * add up to one timeline that fixes what each should have reached.
 */
#include "toolkit/extensions/TransformExtensions.h"

#include "engine/render/Mesh.h"
#include "support/Near.h"
#include "support/World.h"
#include "toolkit/extensions/LODExtensions.h"

namespace Template::Tools::TransformExtensions {
namespace {

using namespace Engine;

// Creates an object at the position, turned by yaw degrees about the vertical axis; with yaw 0 it
// faces Forward.
TransformRef At(Vector3 position, float yaw = 0) {
    const TransformRef transform = SceneObject::Create("Point")->GetTransform();
    transform->SetPose(position, Euler(0, yaw, 0));
    return transform;
}

TEST(TransformExtensions, ADirectionIsFlattenedButATargetIsNot) {
    Testing::World world;
    const TransformRef self = At(Zero, 30);
    // The direction (1, 5, 0) loses its height and becomes Right, whereas the target at (0, 1, 1)
    // in the next check keeps it and is looked at 45 degrees upwards.
    EXPECT_THAT(GetLookAtRotationXZ(self, Vector3(1, 5, 0)) * Forward, IsNear(Right));
    EXPECT_THAT(GetLookAtRotationXZ(self, At({0, 1, 1})) * Forward, IsNear(Normalized(Up + Forward)));
    // Looking at itself leaves no direction to face, so the current rotation, here 30 degrees, is
    // kept.
    EXPECT_EQ(GetLookAtRotationXZ(self, self), self->Rotation());
}

TEST(TransformExtensions, TurnAnglesTakeTheShortWay) {
    Testing::World world;
    // Each row holds the yaw, the bearing of the target and the signed turn. From 350 to 10 is +20
    // across zero, not -340, and 179 lies just short of the half turn where the sign would change.
    for (auto [yaw, bearing, turn] : {std::array{350.0f, 10.0f, 20.0f}, {10, 350, -20}, {90, 269, 179}}) {
        EXPECT_NEAR(GetLookAtDeltaAngleXZ(At(Zero, yaw), At(Euler(0, bearing, 0) * Forward)), turn, 0.01f);
    }
    EXPECT_NEAR(GetLookAtDeltaAngleXY(At(Zero), Vector2(0, 1)), -90, 0.01f);
}

TEST(TransformExtensions, RoutinesTurnAtTheirSpeedAndEndWhenTheyShould) {
    Testing::World world;
    const TransformRef target = At(Right * 5.0f);
    const TransformRef turner = At(Zero), towardsPoint = At(Zero), chaser = At(Zero);
    bool stop = false;
    const RoutineHandle turn = world.Start(RotateTowardsTargetXZ(turner, target, 90, 3));
    const RoutineHandle pointTurn = world.Start(RotateTowardsTargetXZ(towardsPoint, Vector3(5, 9, 0), 90, 3));
    const RoutineHandle chase = world.Start(ChaseRotationToTargetXZ(chaser, target, 900, 2.0f, [&] { return stop; }));
    world.Run(0.5f);
    // At 90 degrees a second, half a second covers 45 degrees.
    EXPECT_NEAR(turner->EulerAngles().y, 45, 2);
    world.Run(0.6f);
    // A quarter turn takes 1 s, so both have ended at 1.1 s. They may stop up to 3 degrees short,
    // which shifts the direction by about 0.052, hence the tolerance of 0.06 below.
    EXPECT_FALSE(turn.IsRunning() || pointTurn.IsRunning());
    EXPECT_THAT(towardsPoint->Forward(), IsNear(Right, 0.06f));

    // The target moves at 1.1 s. The chaser still faces right at 1.8 s and has turned by 2.5 s,
    // which fits a target read again after 2 s. At 900 degrees a second the half turn itself takes
    // just 0.2 s.
    target->SetPosition(Left);
    world.Run(0.7f);
    EXPECT_THAT(chaser->Forward(), IsNear(Right));
    world.Run(0.7f);
    EXPECT_THAT(chaser->Forward(), IsNear(Left));
    // Facing its target does not end the chase, as it does the other two routines; the stop
    // condition does, within a frame.
    stop = true;
    world.RunFrames();
    EXPECT_FALSE(chase.IsRunning());
}

TEST(TransformExtensions, ChildrenAreSearchedDepthFirst) {
    Testing::World world;
    const auto root = world.Place("{children: [{name: A, children: [{name: B}]}, {name: B}]}")->GetTransform();
    TransformRef child;
    EXPECT_TRUE(TryFindChildByName(root, "B", child));
    // A level-by-level search would return the root's own child B; depth first reaches the one
    // under A before it.
    EXPECT_EQ(child, root->Find("A/B"));
    // Names are case-sensitive, and a failed search clears the result left by the previous one.
    EXPECT_FALSE(TryFindChildByName(root, "b", child));
    EXPECT_FALSE(child);
}

TEST(LODExtensions, TheActiveLevelIsTheOneThatTheCameraSees) {
    Testing::World world;
    world.WriteContent("models/crate.yaml", "solids: [{box: [1, 1, 1]}]");
    const auto camera = world.Place("{Camera: {}}")->GetTransform();
    const auto group = world
                           .Place(R"({LodGroup: {levels: [{object: Fine, minHeight: 0.1}, {object: Coarse}]},
        children: [{name: Fine, Mesh: {model: crate}, children: [{Mesh: {model: crate}}]},
                   {name: Coarse, Mesh: {model: crate}}]})")
                           ->Get<LodGroup>();
    // A box has 12 triangles. Fine also counts the mesh of its child, so it gives 24, and Coarse
    // gives 12. From z = 5 the camera looks away from the crates, so the index becomes -1 and the
    // untouched level counts as empty.
    for (auto [cameraZ, expectedIndex, expectedTriangles] : {std::array{-5, 0, 24}, {-50, 1, 12}, {5, -1, 0}}) {
        camera->SetPosition(Forward * static_cast<float>(cameraZ));
        int index = 0, vertices = 0, triangles = 0;
        LodGroup::Level level;
        EXPECT_EQ(LODExtensions::TryGetActiveLODLevel(group, index, level), expectedIndex >= 0);
        LODExtensions::CountVerticesAndTris(level, vertices, triangles);
        EXPECT_EQ(index, expectedIndex);
        EXPECT_EQ(triangles, expectedTriangles);
    }
}

}  // namespace
}  // namespace Template::Tools::TransformExtensions
