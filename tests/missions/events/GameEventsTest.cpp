/*
 * Checks how an event handler works through its chain of links and how a zone keeps track of
 * units. A test trigger fires when the shared bell rings and a test action writes a word to the
 * shared diary, so the diary's text shows what ran and in which order.
 */
#include <gtest/gtest.h>

#include "engine/content/Fields.h"
#include "missions/events/GameEvents.h"
#include "missions/events/ZoneCollider.h"
#include "support/Range.h"

namespace {

using namespace Engine;
using namespace GameCore;

Static<Event<>> bell;
Static<std::string> diary;

class BellTrigger : public GameTrigger {
public:
    void Subscribe() override {
        bell->Subscribe(this, [this] { Send(); });
    }
    // The trigger itself is the subscription's key, so this drops its own listener and leaves
    // those of others.
    void Unsubscribe() override { bell->UnsubscribeAll(this); }
};

class DiaryAction : public GameAction {
public:
    static void Describe(Fields<DiaryAction>& fields) { fields.Add("word", &DiaryAction::_word); }

private:
    Routine ActionHandler(EventArgsPtr) override {
        // The wait makes order visible: actions run side by side would not finish a second apart.
        co_await Seconds(1);
        *diary += _word;
    }

    std::string _word;
};

REGISTER_TYPE(BellTrigger, GameTrigger);
REGISTER_TYPE(DiaryAction, GameAction);

TEST(GameEventHandler, RunsItsLinksInTurnAndKeepsEarlierOnesListening) {
    Testing::World world;
    const auto handler = world
                             .Place(R"({GameEventHandler: {links: [
        {trigger: {kind: BellTrigger}, actions: [{kind: DiaryAction, word: a}, {kind: DiaryAction, word: b}]},
        {actions: [{kind: DiaryAction, word: c}]}]}})")
                             ->Get<GameEventHandler>();
    handler->OnComplete.SubscribeStatic([] { *diary += "."; });
    world.Run(2);
    EXPECT_EQ(*diary, "");

    // The first ring writes a and b, goes straight on to the link without a trigger for c, and
    // completes with a full stop. The second repeats only the first link. The third finds the
    // handler disabled.
    for (const char* expected : {"abc.", "abc.ab", "abc.ab"}) {
        bell->Raise();
        world.Run(3.5f);
        EXPECT_EQ(*diary, expected);
        if (diary->size() > 4) handler->SetEnabled(false);
    }
}

TEST(ZoneCollider, HoldsEveryUnitInsideAndReportsTheChosenTeam) {
    Testing::Range range;
    const auto zone =
        range.Place("{BoxCollider: {size: 30, trigger: true}, ZoneCollider: {checkType: Team, team: {id: 2}}}")
            ->Get<ZoneCollider>();
    zone->OnTriggerInteraction.SubscribeStatic(
        [](const auto& args) { *diary += args->TriggerType == ColliderInteractionType::OnEnter ? "in " : "out "; });
    const auto enemy = range.Place("range/dummy", {});
    const auto ally = range.Place("range/dummy", {.with = "Unit: {team: {id: 1}}"});
    range.Run(0.1f);
    EXPECT_EQ(zone->UnitsInside(), (std::vector{enemy, ally}));

    enemy->GetTransform()->SetPosition({50, 0, 0});
    range.Run(0.1f);
    // No frame runs before the check, so a deactivated unit must leave the zone at once.
    ally->GetObject()->SetActive(false);
    EXPECT_TRUE(zone->UnitsInside().empty());
    EXPECT_EQ(*diary, "in out ");
}

}  // namespace
