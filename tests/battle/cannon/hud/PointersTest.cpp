/*
 * Checks where the pointers to units and targets stand on screen and when they are hidden. The
 * fixture holds a zoomed gun and the handler from the scene layer; tests place units around the
 * gun, let a couple of frames pass and ask the handler for the pointer of a given object. The
 * geometry of arrows at the screen edge and on the ring is tested by calling the handler's
 * functions directly with screen points, whose z tells whether the target is in front of the
 * camera.
 */
#include "battle/cannon/hud/UICannon.h"
#include "battle/cannon/hud/pointers/UITargetPointer.h"
#include "battle/cannon/hud/pointers/UITargetPointerHandler.h"
#include "battle/units/PlayerUnit.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Screen.h"
#include "engine/scene/Scenes.h"
#include "missions/polygon/Target.h"
#include "missions/polygon/TargetPointerInstaller.h"
#include "support/Battery.h"
#include "support/Near.h"
#include "ui/elements/UIManager.h"

namespace {

using namespace Engine;
using namespace GameCore;
using namespace Testing;

/// The gun zoomed in along +z, with the pointers on the scene layer of a 1920 x 1080 screen.
class TargetPointers : public testing::Test {
protected:
    TargetPointers() {
        Screen::SetSize(1920, 1080);
        battery.gun->SetZoomViewState(false);
        handler = UIManager::SceneLayer()->GetElement<UITargetPointerHandler>();
        battery.RunFrames(2);
    }

    Ref<Unit> Enemy(Vector3 at, std::string with = {}) {
        return battery.Place("range/dummy", {.hp = 100, .at = at, .with = std::move(with)});
    }

    /// Shown, and where.
    std::optional<Vector3> PointerAt(const Ref<Unit>& unit) {
        // Two frames let the handler take in whatever the test has just changed. A pointer that
        // does not exist and one that is switched off both come back as nullopt.
        battery.RunFrames(2);
        const auto pointer = handler->PointerOf(unit->GetObject());
        if (!pointer || !pointer->GetObject()->IsActiveSelf()) return std::nullopt;
        return pointer->GetTransform()->Position();
    }

    Battery battery;
    Ref<UITargetPointerHandler> handler;
};

TEST_F(TargetPointers, AnEnemyInSightHasAMarkerAndOneBehindTheCameraAnArrowOnItsSide) {
    const auto ahead = Enemy({0, 0, 120});
    const auto behindRight = Enemy({40, 0, -60});
    const auto behindLeft = Enemy({-40, 0, -60});
    ASSERT_TRUE(PointerAt(ahead));
    // The unit is straight ahead, so its marker is near the middle of the 1920 wide screen.
    EXPECT_NEAR(PointerAt(ahead)->x, 960, 40);
    EXPECT_TRUE(PartOf(handler->PointerOf(ahead->GetObject()), "Common/Marker")->IsActiveSelf());

    ASSERT_TRUE(PointerAt(behindRight));
    // A point behind the camera projects mirrored. The arrow must still stand on the unit's real
    // side: x of 40 gives the right part of the screen and -40 the left.
    EXPECT_GT(PointerAt(behindRight)->x, 1500);
    EXPECT_TRUE(PartOf(handler->PointerOf(behindRight->GetObject()), "Holder/Arrow")->IsActiveSelf());
    ASSERT_TRUE(PointerAt(behindLeft));
    EXPECT_LT(PointerAt(behindLeft)->x, 420);
}

TEST_F(TargetPointers, AnUndetectedOrDamagedUnitInSightShowsNoPointer) {
    const auto unit = Enemy({0, 0, 120});
    unit->SetIsDetected(false);
    EXPECT_FALSE(PointerAt(unit));
    unit->SetIsDetected(true);
    EXPECT_TRUE(PointerAt(unit));

    // 10 of 100 health leaves the unit alive and brings up its health bar, which takes the
    // pointer's place.
    battery.Shoot(unit, "Hull", {.damage = 10});
    EXPECT_TRUE(unit->HPBar());
    EXPECT_FALSE(PointerAt(unit)) << "its bar says enough";
}

TEST_F(TargetPointers, ArrowsStandAtTheEdgeOrOnARing) {
    // The arrow keeps 72 from the edge: 1920 - 72 = 1848 on the right. The same point with a
    // negative z is behind the camera, so it is mirrored to 72 on the left.
    EXPECT_THAT(handler->OutOfRangeIndicatorPositionOffScreen({5000, 540, 10}, false), IsNear(Vector3(1848, 540, 0)));
    EXPECT_THAT(handler->OutOfRangeIndicatorPositionOffScreen({5000, 540, -10}, true), IsNear(Vector3(72, 540, 0)));
    EXPECT_NEAR(EulerAngles(handler->GetIndicatorRotation({1848, 540, 0})).z, 90, 0.01f) << "pointing right";

    handler->SetInSightType(TargetPointerInSightType::Radial);
    // In radial mode sight is a circle around the centre (960, 540): 500 away is inside and 600
    // outside. A point behind the camera is out of sight even at the exact centre.
    EXPECT_TRUE(handler->InSight({960 + 500, 540, 10}));
    EXPECT_FALSE(handler->InSight({960 + 600, 540, 10}));
    EXPECT_FALSE(handler->InSight({960, 540, -10}));
    EXPECT_THAT(handler->OutOfRangeIndicatorPositionRadial({960 + 600, 540, 10}, false),
                IsNear(Vector3(960 + handler->ImageRadius(), 540, 0)));
    EXPECT_THAT(handler->OutOfRangeIndicatorPositionRadial({960 + 600, 540, -10}, true),
                IsNear(Vector3(960 - handler->ImageRadius(), 540, 0)));
}

TEST_F(TargetPointers, OnlyVisibleEnemiesAreStruckFromTheAirAndAShooterFlashesItsPointer) {
    const auto enemy = Enemy({0, 0, 120});
    // Team 1 is the gun's own side here; a plain dummy belongs to the enemy.
    const auto friendly = Enemy({20, 0, 120}, "Unit: {team: {id: 1}}");
    const auto lost = Enemy({-20, 0, 120});
    battery.RunFrames(2);
    lost->SetIsDetected(false);
    EXPECT_THAT(handler->GetVisibleForAirStrikeUnits(), testing::ElementsAre(enemy));

    ASSERT_TRUE(PointerAt(enemy));
    auto hit = std::make_shared<DamageData>();
    hit->baseDamage = 1;
    hit->DamageDealer = enemy;
    // The hit is handed over without a shell in flight. Its DamageDealer is what links it to the
    // enemy's pointer, which flashes at once.
    battery.gun->GetPlayerUnit()->TakeDamage(hit);
    EXPECT_TRUE(PartOf(handler->PointerOf(enemy->GetObject()), "Common/Flash")->IsActiveSelf());

    // Clearing the pointers also empties the list of air strike targets, since no frame has run to
    // fill it again.
    handler->ClearIndicators();
    EXPECT_TRUE(handler->GetVisibleForAirStrikeUnits().empty());
}

}  // namespace

namespace {

TEST_F(TargetPointers, ARangeBoardIsPointedAtWhileUpAndLetGoWithItsInstaller) {
    battery.Place("{name: Board, use: practice/target-small, position: [40, 0, -60]}");
    const Ref<Target> board = Scenes::FindObject("Board")->Get<Target>();
    const auto shown = [&] {
        battery.RunFrames(2);
        const auto pointer = handler->PointerOf(board->GetObject());
        return pointer && pointer->GetObject()->IsActiveSelf();
    };
    EXPECT_TRUE(shown()) << "up and behind the camera";
    // A lowered board stays in the scene but loses its pointer, and gets it back when raised.
    board->SetEnabled(false);
    EXPECT_FALSE(shown()) << "down";
    board->SetEnabled(true);
    ASSERT_TRUE(shown());
    // The installer alone is destroyed here. The board is still up, so the pointer must go because
    // of the installer and not because of the board.
    Destroy(board->Get<TargetPointerInstaller>());
    EXPECT_FALSE(shown());
    // The board goes after its installer, and a few more frames run the handler with the target
    // gone.
    Destroy(board->GetObject());
    battery.RunFrames(3);
}

}  // namespace
