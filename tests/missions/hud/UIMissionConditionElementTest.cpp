/*
 * Checks that a line of the mission's condition list ticks its mark when the condition is done,
 * with a single sound, and refuses a condition of the wrong type. Line places the audio manager, a
 * kill-count condition and an inactive list element, and leaves the binding to each test, because
 * the order of binding, enabling and completing is what the tests vary.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/content/Fields.h"
#include "missions/conditions/KillConditions.h"
#include "missions/hud/UIMissionConditionElement.h"
#include "support/World.h"

namespace {

using namespace Engine;
using namespace GameCore;

// Needs no code of its own: it fixes the template to one condition type, so that the element can
// be registered and named in placed content.
class KillCountLine : public UIMissionConditionElement<IsKilledCount> {};

REGISTER_TYPE(KillCountLine, UIMissionConditionElementBase);

/// A condition, and a line of the list that shows it.
struct Line {
    Line() {
        world.Place("{use: managers/audio}");
        condition =
            world.Place("{IsKilledCount: {goalCount: 3, title: Missions/Objective.DestroyAll}}")->Get<IsKilledCount>();
        // Placed inactive so that a test can bind the condition before the element is first
        // enabled.
        element =
            world
                .Place(
                    R"({name: Line, active: false, rect: stretch, Canvas: {}, children: [{name: Back, rect: stretch, Image: {}},
                                  {name: Mark, rect: stretch, Image: {}}],
                                  KillCountLine: {checkmark: Mark, checkmarkBack: Back}})")
                ->Get<KillCountLine>();
        mark = element->GetTransform()->Find("Mark")->GetObject();
    }

    // Counts the sources now playing the tick clip, so a handler subscribed twice could show up as
    // 2.
    int TicksPlaying() const {
        int ticks = 0;
        for (const auto& source : Scenes::FindAll<AudioSource>()) {
            if (source->IsPlaying() && source->Clip() == AudioClip::Load("ui/condition-completed")) ++ticks;
        }
        return ticks;
    }

    Testing::World world;
    Ref<IsKilledCount> condition;
    Ref<KillCountLine> element;
    Ref<SceneObject> mark;
};

// Two bindings and an off-on cycle each give the element a chance to subscribe again; completion
// must still be handled once.
TEST(UIMissionConditionElement, TicksWithOneSoundHoweverOftenItIsBoundAndEnabled) {
    Line line;
    // A list binds its lines before it shows them.
    line.element->Set(line.condition);
    line.element->GetObject()->SetActive(true);
    line.element->Set(line.condition);
    line.element->SetEnabled(false);
    line.element->SetEnabled(true);
    EXPECT_FALSE(line.mark->IsActiveSelf());

    line.condition->SetDone(true);
    line.world.RunFrames(1);
    EXPECT_EQ(line.TicksPlaying(), 1);
    EXPECT_TRUE(line.mark->IsActiveSelf());
}

// Completion precedes binding here, so the element has to read the condition's state instead of
// waiting for a change.
TEST(UIMissionConditionElement, ADoneConditionIsTickedAtOnceAndSilently) {
    Line line;
    line.condition->SetDone(true);
    line.element->Set(line.condition);
    line.element->GetObject()->SetActive(true);
    line.world.RunFrames(1);
    EXPECT_TRUE(line.mark->IsActiveSelf());
    EXPECT_EQ(line.TicksPlaying(), 0);
}

TEST(UIMissionConditionElement, RefusesAConditionOfAnotherKind) {
    Line line;
    // Held as the base Condition, so the call compiles and the mismatch has to be caught at run
    // time.
    const auto other = line.world.Place("{IsAllEnemiesKilled: {}}")->Get<Condition>();
    EXPECT_THROW(line.element->Set(other), std::invalid_argument);
    // The refusal must come before anything is stored, leaving the element unbound.
    EXPECT_FALSE(line.element->Data());
}

}  // namespace
