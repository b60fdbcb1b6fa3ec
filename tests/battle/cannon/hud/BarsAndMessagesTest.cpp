/*
 * Checks what the player is told about damage: health bars over units, the message line, floating
 * numbers and the glow at the edge of the screen. The bar tests work on a bare range with a dummy,
 * while the Messages fixture adds the gun and puts the line and the glow on the main layer.
 * Messages arrive through the static events of Unit, BaseUnit and Condition, which the tests raise
 * by hand or set off with a real shot. Waits between steps let a held message, a number or a fade
 * run out before the next check.
 */
#include "battle/cannon/hud/bars/HPBar.h"
#include "battle/cannon/hud/bars/HealthBar.h"
#include "battle/cannon/hud/damage/PlayerPointerHandler.h"
#include "battle/cannon/hud/damage/UIPlayerDamaged.h"
#include "battle/cannon/hud/messages/UIMessage.h"
#include "battle/units/PlayerUnit.h"
#include "battle/units/Unit.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/text/Label.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "missions/conditions/Condition.h"
#include "support/Battery.h"
#include "ui/elements/UIManager.h"

namespace {

using namespace Engine;
using namespace GameCore;
using namespace Testing;

TEST(HealthBars, AHitLeavesAStripThatDrainsAndAHealOneThatTheFrontFills) {
    Range range;
    const auto tank = range.Place("range/dummy", {.hp = 100});
    EXPECT_FALSE(tank->HPBar()) << "no bar before the first hit";
    range.Shoot(tank, "Hull", {.damage = 40});
    const Ref<UnitHealthBar> bar = tank->HPBar();
    ASSERT_TRUE(bar);
    // A hit of 40 on 100 HP puts the front at 0.6 at once, while the back stays at 1.0 to show
    // what was lost and joins the front within 1.2 s.
    EXPECT_FLOAT_EQ(bar->FrontFill(), 0.6f);
    EXPECT_FLOAT_EQ(bar->BackFill(), 1.0f);
    range.Run(1.2f);
    EXPECT_FLOAT_EQ(bar->BackFill(), 0.6f);

    tank->Heal(20);
    // A heal swaps the roles: 60 + 20 = 80 HP moves the back to 0.8 at once, and the front follows
    // after a delay.
    EXPECT_FLOAT_EQ(bar->BackFill(), 0.8f);
    EXPECT_FLOAT_EQ(bar->FrontFill(), 0.6f);
    range.Run(0.5f);
    EXPECT_FLOAT_EQ(bar->FrontFill(), 0.8f) << "a unit's bar jumps once the delay is over";
}

TEST(HealthBars, ValuesAreClampedAndABarOfNoMaximumIsEmpty) {
    Range range;
    const auto tank = range.Place("range/dummy", {.hp = 100});
    // Unlike HPBar(), which is empty before the first hit, GetHPBar() gives a bar for a unit that
    // was never hit.
    const Ref<UnitHealthBar> bar = tank->GetHPBar();
    struct Case {
        int value;
        float fill;
    };
    // Out of a maximum of 100, -5 is held at 0 and 150 at 1. The repeated 50 checks that setting
    // the same value twice changes nothing.
    for (auto [value, fill] : {Case{-5, 0}, {150, 1}, {50, 0.5f}, {50, 0.5f}}) {
        SCOPED_TRACE(value);
        bar->UpdateBar(value, false);
        EXPECT_FLOAT_EQ(bar->FrontFill(), fill);
        EXPECT_FLOAT_EQ(bar->BackFill(), fill);
    }
    // A maximum of zero has no ratio to show, so both strips must read 0 and not the result of a
    // division by zero.
    bar->Set(0, 0, HealthBarColorsType::Enemy);
    EXPECT_FLOAT_EQ(bar->FrontFill(), 0);
    EXPECT_FLOAT_EQ(bar->BackFill(), 0);
}

TEST(HealthBars, ASpriteBarGrowsFromItsLeftEndAndKeepsTheValueGiven) {
    Range range;
    const auto holder = range.Place("range/dummy", {.hp = 100});
    const Ref<HPBar> bar = HPBar::CreateBar(holder->GetTransform());
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->GetTransform()->Parent(), holder->GetTransform());
    const Ref<Transform> fill = bar->GetTransform()->Find("Fill");
    struct Case {
        float value, scale, left;
    };
    // A full bar is 2 wide and runs from -1 to 1. For 0.25 the fill is 0.5 wide with its centre at
    // -0.75, and -0.75 - 0.25 = -1. The fill is clamped, as 1.5 still gives a width of 2, but
    // Value() returns the 1.5 it was given.
    for (auto [value, scale, left] : {Case{1, 2, -1}, {0.25f, 0.5f, -1}, {1.5f, 2, -1}, {-3, 0, -1}}) {
        SCOPED_TRACE(value);
        bar->SetValue(value);
        EXPECT_FLOAT_EQ(bar->Value(), value);
        EXPECT_FLOAT_EQ(fill->LocalScale().x, scale);
        // The local position is the centre of the fill, so half its width is taken off to find the
        // left end.
        EXPECT_FLOAT_EQ(fill->LocalPosition().x - fill->LocalScale().x / 2, left) << "anchored at the left end";
    }
    bar->Set(30, 60);
    EXPECT_FLOAT_EQ(bar->Value(), 0.5f);
}

/// A range with the battle's message line and hit glow on screen.
class Messages : public testing::Test {
protected:
    Messages() {
        Screen::SetSize(1920, 1080);
        // The battery member is built before this body runs, so its scene exists when the main
        // layer is first used.
        UIManager::MainLayer()->SetState({UIKey<UISingleMessage>(), UIKey<UIPlayerDamaged>()});
        line = UIManager::MainLayer()->GetElement<UISingleMessage>();
        battery.RunFrames(2);
    }

    std::string Line() const { return PartOf(line, "Line/Text")->Get<Label>()->Text(); }

    static DamagePtr PlayersShot(std::function<void(DamageData&)> change = {}) {
        auto damage = std::make_shared<DamageData>();
        damage->IsPlayer = true;
        // The change comes last, so it can also override IsPlayer. Calling an empty std::function
        // would throw, hence the test.
        if (change) change(*damage);
        return damage;
    }

    Battery battery;
    Ref<UISingleMessage> line;
};

TEST_F(Messages, AFailedHitHoldsTheLineUntilAConditionTakesIt) {
    const auto tank = battery.Place("range/dummy", {.hp = 100, .at = {0, 0, 100}});
    // The event is raised directly, so the test needs no shot that really bounces off.
    Unit::OnDamageFailed->Raise(tank, PlayersShot([](DamageData& d) { d.IsRicochet = true; }), nullptr);
    EXPECT_EQ(Line(), "Ricochet!");
    Unit::OnDamageFailed->Raise(tank, PlayersShot(), nullptr);
    EXPECT_EQ(Line(), "Ricochet!") << "a second one waits for nothing and is lost";
    // A condition's message does not wait for the hold to end; it replaces the failed hit at once.
    Condition::OnMessage->Raise("Bridge taken", true);
    EXPECT_THAT(Line(), testing::EndsWith("Bridge taken"));

    // Long enough for the message on show to give up the line, since a failed hit that comes too
    // early is dropped.
    battery.Run(3.5f);
    Unit::OnDamageFailed->Raise(tank, PlayersShot([](DamageData& d) { d.IsDidNotBreakThrough = true; }), nullptr);
    EXPECT_EQ(Line(), "No penetration!");
    battery.Run(3.5f);
    Unit::OnFriendlyFire->Raise(tank, PlayersShot());
    EXPECT_THAT(Line(), testing::EndsWith("Friendly fire!"));
    battery.Run(3.5f);
    Unit::OnDamageFailed->Raise(tank, PlayersShot([](DamageData& d) { d.CanShowInUI = false; }), nullptr);
    // The label keeps its last text after its time is over, so the old words prove that nothing
    // new was written.
    EXPECT_THAT(Line(), testing::EndsWith("Friendly fire!")) << "a hit that may not be told";
}

TEST_F(Messages, AHitFloatsItsDamageOverTheUnit) {
    const auto tank = battery.Place("range/dummy", {.hp = 500, .at = {0, 0, 100}});
    battery.Shoot(tank, "Hull", {.damage = 40});
    const auto numbers = PartOf(line, "Damage")->Get<UIMultipleMessages>();
    ASSERT_TRUE(numbers->LastMessage());
    EXPECT_EQ(PartOf(numbers->LastMessage(), "Text")->Get<Label>()->Text(), "-40");
    battery.Run(2);
    // The reference to the last message outlives its time on screen: the object is switched off
    // and not destroyed, so it can still be asked.
    EXPECT_FALSE(numbers->LastMessage()->GetObject()->IsActiveSelf()) << "back in its pool";

    // A real shot supplies a complete damage record. Its own number has to be gone before the
    // record is raised again with a multiplier of 0, or the check would see the old one.
    const DamagePtr refused = battery.Shoot(tank, "Hull", {.damage = 40});
    battery.Run(2);
    refused->Multiplier = 0;  // as a shield leaves it
    BaseUnit::OnDamageHit->Raise(tank, refused);
    EXPECT_FALSE(numbers->LastMessage()->GetObject()->IsActiveSelf()) << "a hit that took nothing floats no \"-0\"";
}

TEST_F(Messages, ANumberCutOffByTheEndOfTheBattleDoesNotComeBackWithTheNextMessage) {
    const auto tank = battery.Place("range/dummy", {.hp = 500, .at = {0, 0, 100}});
    battery.Shoot(tank, "Hull", {.damage = 40});
    const auto numbers = PartOf(line, "Damage")->Get<UIMultipleMessages>();
    ASSERT_TRUE(numbers->LastMessage());
    // The battle's screens close while it rises, and the line comes back alone for a last message, as after a duel.
    UIManager::MainLayer()->Clean();
    battery.RunFrames(2);
    // Switching the line on again shows whatever below it is still active, so a number cut off in
    // mid-flight must have been switched off itself.
    line->GetObject()->SetActive(true);
    line->ShowMessage("The duel is over!", std::nullopt, false);
    battery.Run(2);
    EXPECT_FALSE(numbers->LastMessage()->GetObject()->IsActiveInHierarchy());
}

TEST_F(Messages, AHitOnTheGunLightsTheEdgeOnItsSide) {
    ASSERT_TRUE(battery.gun->GetInChildren<PlayerPointerHandler>());
    // One made on this screen: a handler takes the screen's middle when it is made.
    const auto handler = battery.Make<PlayerPointerHandler>();
    const Ref<Camera> camera = Camera::Main();
    // Gives damage whose origin lies 50 units into the view behind a chosen pixel, so the side it
    // comes from can be read off the screen.
    const auto at = [&](Vector2 screen) {
        auto damage = std::make_shared<DamageData>();
        damage->ExplosionOrigin = camera->ScreenToWorldPoint({screen.x, screen.y, 50});
        return damage;
    };
    struct Case {
        Vector2 screen;
        HitDirectory side;
    };
    // Sides are judged from the middle, (960, 540), with y growing upwards, and the larger offset
    // decides: (300, 600) is 660 to the left and 60 up, so Left; (1100, 1000) is 140 right and 460
    // up, so Top. The last case is 300 both ways, and the tie goes to the vertical side.
    for (auto [screen, side] : {Case{{300, 600}, HitDirectory::Left},
                                {{1700, 500}, HitDirectory::Right},
                                {{1100, 1000}, HitDirectory::Top},
                                {{960, 100}, HitDirectory::Bottom},
                                {{1260, 840}, HitDirectory::Top}}) {
        SCOPED_TRACE(fmt::format("{} {}", screen.x, screen.y));
        EXPECT_EQ(handler->CalculateIncomingDamageSide(battery.gun->GetPlayerUnit(), at(screen)), side);
    }
    // Damage that carries no explosion origin has no direction, and falls back to the top.
    EXPECT_EQ(handler->CalculateIncomingDamageSide(battery.gun->GetPlayerUnit(), std::make_shared<DamageData>()),
              HitDirectory::Top);

    const auto glow = UIManager::MainLayer()->GetElement<UIPlayerDamaged>();
    const auto left = PartOf(glow, "Left");
    // The origin is 760 pixels left of the middle at its very height, so only the left edge may
    // light.
    battery.gun->GetPlayerUnit()->TakeDamage(at({200, 540}));
    EXPECT_TRUE(left->IsActiveSelf());
    EXPECT_FALSE(PartOf(glow, "Right")->IsActiveSelf());
    battery.Run(1);
    EXPECT_FLOAT_EQ(left->Get<CanvasGroup>()->Alpha(), 1) << "held before it fades";
    battery.Run(1.5f);
    EXPECT_LT(left->Get<CanvasGroup>()->Alpha(), 0.5f);

    // Hiding in the middle of a fade must also restore the alpha, or the next hit on that side
    // would start with a faint glow.
    glow->Hide();
    EXPECT_FALSE(left->IsActiveSelf());
    EXPECT_FLOAT_EQ(left->Get<CanvasGroup>()->Alpha(), 1);
}

}  // namespace
