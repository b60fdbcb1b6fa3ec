#include "battle/ai/targeting/UnitTargetDetector.h"
#include "battle/units/PlayerUnit.h"
#include "battle/units/Unit.h"
#include "engine/core/Time.h"
#include "pvp/bots/PvpBot_FightTargetSelector.h"
#include "pvp/bots/PvpCannonTargetDetector.h"
#include "pvp/match/PvpPlayer.h"
#include "pvp/world/PvpCannon.h"
#include "support/World.h"

namespace GameCore {
namespace {

using namespace Engine;
using ::Vuroza::UnitComponents::FightTargetRef;
using ::Vuroza::UnitComponents::UnitTargetDetector;

/// A bot's choice between a near lorry and a far, weaker one, with nothing but the weights to decide.
class BotTargetChoice : public testing::Test {
protected:
    BotTargetChoice() {
        near = world.Place("{use: units/lorry, position: [0, 0, 20], Unit: {isCustomized: true, customizedHp: 300}}")
                   ->Get<Unit>();
        far = world.Place("{use: units/lorry, position: [8, 0, 40], Unit: {isCustomized: true, customizedHp: 100}}")
                  ->Get<Unit>();
        selector = world
                       .Place(
                           "{name: Bot, UnitTargetDetector: {range: 100, runWhenEnabled: false},"
                           " PvpBot_FightTargetSelector: {unitDetector: .}}")
                       ->Get<PvpBot_FightTargetSelector>();
        world.RunFrames();
        selector->GetObject()->Get<UnitTargetDetector>()->UpdateTargets();
    }

    /// The share of `draws` choices that fall on the near lorry.
    float NearShare(const BotTargetSelectionSettings& weights, int draws) {
        selector->SetWeightSettings(weights);
        int nearCount = 0;
        for (int i = 0; i < draws; ++i) nearCount += selector->SelectBestTarget() == FightTargetRef(near) ? 1 : 0;
        return static_cast<float>(nearCount) / static_cast<float>(draws);
    }

    static BotTargetSelectionSettings NoWeights() {
        BotTargetSelectionSettings weights;
        for (int* weight :
             {&weights.EnemyCannonWeight, &weights.EnemyBotCannonWeight, &weights.PlayerCannonWeight,
              &weights.ClosestEnemyWeight, &weights.AttackAllyWeight, &weights.LowHpEnemyWeight,
              &weights.DangerousEnemyWeight, &weights.RandomEnemyWeight, &weights.DangerousEmplacementWeight}) {
            *weight = 0;
        }
        return weights;
    }

    Testing::World world;
    Ref<Unit> near;
    Ref<Unit> far;
    Ref<PvpBot_FightTargetSelector> selector;
};

TEST_F(BotTargetChoice, TheDrawStartsAtTheSmallestWeight) {
    // Closest 15 (near), weakest 5 (far): r in [5, 20] falls on the near one for r up to 15, two times in three.
    BotTargetSelectionSettings weights = NoWeights();
    weights.ClosestEnemyWeight = 15;
    weights.LowHpEnemyWeight = 5;
    EXPECT_NEAR(NearShare(weights, 3000), 2.0f / 3, 0.04f);
    // Options are listed whatever their weight; the draw passes over those of 0.
    ASSERT_GE(selector->CurrentTargetOptionsWeights.size(), 2u);
    EXPECT_EQ(selector->CurrentTargetOptionsWeights[0].Target, FightTargetRef(near));
    EXPECT_EQ(selector->CurrentTargetOptionsWeights[1].Target, FightTargetRef(far));
}

TEST_F(BotTargetChoice, OneOptionIsAlwaysTakenAndNoWeightTakesNone) {
    BotTargetSelectionSettings weights = NoWeights();
    weights.LowHpEnemyWeight = 9;
    EXPECT_EQ(NearShare(weights, 50), 0.0f);
    EXPECT_FALSE(selector->CurrentTargetOptionsWeights.empty());

    EXPECT_EQ(NearShare(NoWeights(), 50), 0.0f);
    selector->SetWeightSettings(NoWeights());
    EXPECT_FALSE(selector->SelectBestTarget());
}

TEST_F(BotTargetChoice, AForcedTargetWinsWhileItIsInSight) {
    BotTargetSelectionSettings weights = NoWeights();
    weights.ClosestEnemyWeight = 15;
    selector->SetWeightSettings(weights);
    selector->ForceTarget(far);
    EXPECT_EQ(selector->SelectBestTarget(), FightTargetRef(far));
    far->GetObject()->SetActive(false);
    selector->GetObject()->Get<UnitTargetDetector>()->UpdateTargets();
    EXPECT_EQ(selector->SelectBestTarget(), FightTargetRef(near));
    far->GetObject()->SetActive(true);
    selector->GetObject()->Get<UnitTargetDetector>()->UpdateTargets();
    EXPECT_EQ(selector->SelectBestTarget(), FightTargetRef(near)) << "a forced target once dropped stays dropped";
}

TEST_F(BotTargetChoice, TheBotsOwnSidesUnitsAreNoEnemies) {
    // The unit detector belongs to the gun and knows no side; the choice takes the side from its owner.
    const auto side =
        world.Place("{name: Side, PvpPlayer: {team: {id: 4}, cannonRoot: ., cannonPositions: []}}")->Get<PvpPlayer>();
    near->SetTeam(side->Team());
    selector->Init(nullptr, side);
    BotTargetSelectionSettings weights = NoWeights();
    weights.ClosestEnemyWeight = 15;
    EXPECT_EQ(NearShare(weights, 20), 0.0f);
    EXPECT_EQ(selector->SelectBestTarget(), FightTargetRef(far));
}

// A gun stays listed until the detector's next update, but a wall raised in between makes it ineffective at once: the
// choice that keeps drawing it, as the only option, and letting it go takes a frame a pass, not the frame.
TEST(BotTargetChoiceOfGuns, AGunThatIsListedButOutOfSightIsDrawnOnceAFrame) {
    Testing::World world;
    const auto watched =
        world.Place("{name: Player, PvpPlayer: {team: {id: 3}, cannonRoot: ., cannonPositions: []}}")->Get<PvpPlayer>();
    const auto enemy =
        world.Place("{name: Enemy, PvpPlayer: {team: {id: 1}, cannonRoot: ., cannonPositions: []}}")->Get<PvpPlayer>();
    const auto enemyGun =
        world
            .Place(
                "{use: pvp/bot-gun, position: [0, 0, 150], rotation: [0, 180, 0], Unit: {PlayerUnit: {team: {id: 1}}}}")
            ->Get<PvpCannon>();
    enemy->CannonInstance = enemyGun;
    const auto bot = world.Place("{use: pvp/bot-gun}");
    const auto detector = bot->Get<PvpCannonTargetDetector>();
    const auto selector = bot->Get<PvpBot_FightTargetSelector>();
    world.RunFrames();
    detector->Init(watched, {enemy});
    detector->UpdateTargets();
    const FightTargetRef target = enemyGun->GetUnit();
    ASSERT_TRUE(detector->IsTargetInRange(target));

    world.Run(2.5f);
    EXPECT_EQ(selector->CurrentTarget(), target);

    world.Place("{name: Wall, layer: Ground, position: [0, 0, 75], BoxCollider: {size: [60, 40, 2]}}");
    world.RunFrames(60);
    EXPECT_FALSE(detector->IsTargetInRange(target));
    EXPECT_EQ(selector->CurrentTarget(), target) << "drawn again each frame from the list";
}

}  // namespace
}  // namespace GameCore
