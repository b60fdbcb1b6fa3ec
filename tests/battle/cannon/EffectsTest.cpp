/*
 * Checks that short-lived visuals appear, follow the right object and go away again. Keyed effects
 * are taken from a pool filled beforehand and return to it when they finish, so the cases watch
 * the scene's object count and what is left from the previous use. Marks left by shots depend on
 * what was hit. The last two cases run a curved flight and a looping material against the clock.
 */
#include "battle/cannon/effects/Effects.h"

#include "admin/switches/AdminDisableElement.h"

#include "battle/cannon/effects/Effect.h"
#include "battle/cannon/effects/Effects2D.h"
#include "battle/cannon/effects/MaterialLoopAnimation.h"
#include "engine/render/effects/ParticleSystem.h"
#include "support/Near.h"
#include "support/Range.h"

namespace {

using namespace Engine;
using namespace GameCore;
using namespace Testing;

TEST(Effects, AKeyedEffectComesFromThePoolAndKeepsNothingOfItsLastParent) {
    World world;
    Effects::FillPool();
    // The scale of 3 would show up in the effect if it took on its parent's size.
    const auto parent = world.Place("{scale: 3}")->GetTransform();
    // Counted once the pool is full, so that an effect created instead of reused would raise the
    // number.
    const int objects = Scenes::ObjectCount();

    Effects::ShowEffect("ArmorHit", {1, 2, 3}, Identity, parent);
    const auto effect = Scenes::Find<Effect>();
    const Vector3 scale = effect->GetTransform()->WorldScale();
    world.RunFrames(2);
    EXPECT_GT(effect->Particles()->ParticleCount(), 0);
    EXPECT_EQ(effect->GetTransform()->Parent(), parent);
    ASSERT_TRUE(world.RunUntil([] { return !Scenes::Find<Effect>(); }));

    // The old reference is still valid, as the finished effect was kept, and its new position
    // shows that the same object is used again.
    Effects::ShowEffect("ArmorHit", {4, 5, 6});
    EXPECT_NE(effect->GetTransform()->Parent(), parent);
    EXPECT_THAT(effect->GetTransform()->Position(), IsNear({4, 5, 6}));
    EXPECT_THAT(effect->GetTransform()->WorldScale(), IsNear(scale));
    EXPECT_EQ(Scenes::ObjectCount(), objects);
}

TEST(Effects, NoKeyedEffectIsShownWhileTestersHaveSwitchedExplosionsOff) {
    World world;
    Effects::FillPool();
    Admin::AdminDisableElement::SetDisableKey("explosion", true);
    Effects::ShowEffect("ArmorHit", {1, 2, 3});
    EXPECT_FALSE(Scenes::Find<Effect>());
    // The same call now works, so the empty result above was due to the switch and not to the key.
    Admin::AdminDisableElement::SetDisableKey("explosion", false);
    Effects::ShowEffect("ArmorHit", {1, 2, 3});
    EXPECT_TRUE(Scenes::Find<Effect>());
}

TEST(Effects, AnUnknownKeyIsLoggedAndShowsNothing) {
    World world;
    world.AllowError("Nonsense");
    Effects::ShowEffect("Nonsense", Zero);
    EXPECT_EQ(world.Logged("Nonsense"), 1);
    EXPECT_FALSE(Scenes::Find<Effect>());
}

TEST(Effects, AMarkOnAUnitGoesWithItAndOneOnTheGroundStays) {
    Range range;
    range.Shoot({30, 10, 0}, {30, 0, 0}, {});
    // Fetched before the second shot, while the ground's mark is the only decal there is.
    const auto scorch = Scenes::Find<Decal>();
    const auto tank = range.Place("range/dummy", {.with = "HitEffectOverride: {hitEffectName: Metal}"});
    range.Shoot(tank, "Zones/Hull", {});
    // The mark is a child of the tank, which is why it disappears when the tank dies.
    const auto dent = tank->GetInChildren<Decal>();
    ASSERT_TRUE(dent && scorch);
    EXPECT_TRUE(tank->GetInChildren<Effect>());

    tank->Die();
    EXPECT_FALSE(dent->IsActiveAndEnabled());
    EXPECT_TRUE(scorch->IsActiveAndEnabled());
}

TEST(Effects2D, ACurvedFlightBulgesAndArrives) {
    World world;
    const auto coin = world.Place("{}")->GetTransform();
    bool isFinished = false;
    world.Start(
        Effects2D::CurvedFlying(coin, {100, 0}, {.finishAction = [&] { isFinished = true; }, .sinOffset = {0, 0.2f}}));
    world.Run(0.5f);
    EXPECT_THAT(coin->Position(), IsNear({50, 20, 0}, 2));
    world.Run(0.6f);
    EXPECT_THAT(coin->Position(), IsNear({100, 0, 0}));
    EXPECT_TRUE(isFinished);
}

TEST(MaterialLoopAnimation, LoopsOnlyTheChannelsThatHaveADuration) {
    World world;
    const auto renderer =
        world.Place("{WorldSprite: {}, MaterialLoopAnimation: {endOffset: [4, 0], offsetDuration: 1, endTiling: 5}}")
            ->Get<Renderer>();
    world.Run(1.75f);
    // The loop runs back and forth: after 1.75 s it is on its way back with a quarter left, 4 *
    // 0.25 = 1. Starting over each time would give 3.
    EXPECT_NEAR(renderer->textureOffset.x, 1, 0.1f);
    // endTiling came without a duration, so the tiling keeps its initial value.
    EXPECT_EQ(renderer->textureTiling, Vector2(1));
}

}  // namespace
