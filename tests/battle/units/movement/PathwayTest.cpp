/*
 * Checks the order in which a follower passes the points of its pathways, through loops, turns and
 * breaks. Walk turns words into a scene of lettered points and records each point reached as a
 * letter, so a whole journey can be compared as one string. A test builds a Walk, lets Until carry
 * the follower some way, breaks or changes the pathway, and calls Until again for the rest. The
 * record runs on through all of these calls.
 */
#include <gtest/gtest.h>

#include "battle/units/movement/pathways/PathwayFollower.h"
#include "missions/events/GameEvents.h"
#include "support/World.h"

using namespace Engine;
using namespace GameCore;
using ::Vuroza::UnitComponents::PathwayFollower;

namespace {

/// A follower that jumps from point to point. Points are letters, 10 m apart, and a pathway is a word.
class Walk : public Receiver {
public:
    /// The first pathway breaks when its trigger sends.
    explicit Walk(std::vector<std::string> words, std::string behaviour = "{}", std::string checkPoint = "~",
                  bool isBackward = false) {
        std::string children = "{name: Trigger, TestEventTrigger: {}},";
        for (char letter = 'A'; letter <= 'J'; ++letter) {
            // A stands at x = 10 and J at x = 100, so the follower, which starts at the origin, is
            // on no point at first.
            children += fmt::format("{{name: {}, position: [{}, 0, 0]}},", letter, (letter - 'A' + 1) * 10);
        }
        std::string pairs;
        for (const std::string& word : words) {
            // While pairs is still empty this is the first pathway, the one that gets the trigger.
            // The checkpoint is quoted, and a quoted ~ would be a name instead of a null, so
            // without a checkpoint the trigger is written alone.
            const std::string more = pairs.empty() ? "trigger: Trigger, checkPoint: '" + checkPoint + "'" : "";
            children +=
                fmt::format("{{name: {}, ScenePathway: {{data: {{path: [{}], {}}}}}}},", word, fmt::join(word, ","),
                            checkPoint == "~" && pairs.empty() ? "trigger: Trigger" : more);
            pairs += fmt::format("{{scenePathway: {}, movementBehaviour: {}}},", word, behaviour);
        }
        children +=
            fmt::format("{{name: Walker, PathwayFollower: {{pathways: [{}], isBackward: {}}}}}", pairs, isBackward);
        _root = world.Place("{children: [" + children + "]}")->GetTransform();

        follower = _root->GetInChildren<PathwayFollower>();
        // Following is switched on and the listener added before any frame runs, so that no point
        // goes unrecorded.
        follower->EnablePathFollowing = true;
        follower->OnPointReached.Subscribe(this,
                                           [this](Ref<Transform> point) { _passed += point->GetObject()->Name(); });
        world.RunFrames(2);
    }

    /// The points passed so far, once there are that many or the follower has finished.
    std::string Until(size_t count = 20) {
        // The follower is put right onto its target, so no driving is needed and a frame passes
        // it. Once finished it has no target, and the remaining frames change nothing. The limit
        // of 100 frames also ends a loop that has no end.
        for (int frame = 0; frame < 100 && _passed.size() < count; ++frame) {
            if (const auto target = follower->CurrentTarget())
                follower->GetTransform()->SetPosition(target->Position());
            world.RunFrames();
        }
        return _passed;
    }

    Ref<ScenePathway> Named(std::string_view word) const { return _root->Find(word)->Get<ScenePathway>(); }
    void SendTrigger() const { _root->GetInChildren<TestEventTrigger>()->Send(); }

    Testing::World world;
    Ref<PathwayFollower> follower;

private:
    Ref<Transform> _root;
    std::string _passed;
};

TEST(Pathways, BehavioursAndCycles) {
    struct Case {
        const char* behaviour;
        bool isBackward;
        std::string passed;
        bool finishes;
    };
    for (const auto& [behaviour, isBackward, passed, finishes] : {
             // A cycle is one run along the pathway. PingPong with 3 goes ABC, then BA, then BC,
             // without passing an end twice. A Loop with no cycle count runs on, so it is cut off
             // at ten letters and must still have a target.
             Case{"{}", false, "ABC", true},
             {"{}", true, "CBA", true},
             {"{movementBehaviourType: Loop, cycle: 1}", false, "ABC", true},
             {"{movementBehaviourType: Loop, cycle: 3}", false, "ABCABCABC", true},
             {"{movementBehaviourType: Loop}", true, "CBACBACBAC", false},
             {"{movementBehaviourType: PingPong, cycle: 3}", false, "ABCBABC", true},
         }) {
        SCOPED_TRACE(behaviour);
        Walk walk({"ABC"}, behaviour, "~", isBackward);
        EXPECT_EQ(walk.Until(10), passed);
        EXPECT_EQ(walk.follower->IsPathFollowingFinished(), finishes);
        EXPECT_EQ(!walk.follower->CurrentTarget(), finishes);
    }
}

TEST(Pathways, ABreakSendsTheUnitOverTheCrossingToTheNextOne) {
    struct Case {
        const char* why;
        std::vector<std::string> pathways;
        size_t breakAfter;
        const char* checkPoint;
        std::string passed;
    };
    // The unit goes along its old pathway to a point that both share, ahead or behind. In "joins
    // behind" it has passed ABC, goes back over C, B and A, and leaves by F and G. With no shared
    // point it goes straight to the new pathway's start. Once the checkpoint is passed, the break
    // is ignored and the old pathway is finished.
    for (const auto& [why, pathways, breakAfter, checkPoint, passed] : {
             Case{"shares the point ahead", {"ABCD", "HBCE"}, 1, "~", "ABCE"},
             {"joins behind", {"ABCDE", "AFG"}, 3, "~", "ABCCBAFG"},
             {"joins ahead", {"ABCDE", "HDF"}, 1, "~", "ABCDF"},
             {"shares nothing", {"ABC", "FG"}, 1, "~", "AFG"},
             {"no other", {"ABC"}, 1, "~", "A"},
             {"before the checkpoint", {"ABC", "FG"}, 1, "B", "AFG"},
             {"past the checkpoint", {"ABC", "FG"}, 2, "B", "ABC"},
         }) {
        SCOPED_TRACE(why);
        Walk walk(pathways, "{}", checkPoint);
        walk.Until(breakAfter);
        walk.SendTrigger();
        // A second send must change nothing, as the pathway is already broken.
        walk.SendTrigger();
        walk.world.RunFrames();
        EXPECT_EQ(walk.Until(), passed);
        EXPECT_TRUE(walk.follower->IsPathFollowingFinished());
    }
}

TEST(Pathways, BrokenAlternativesAreSkippedAndASecondBreakFindsTheUnitOnItsWayOver) {
    Walk walk({"ABCD", "EF", "AGH", "GIJ"});
    walk.Until(3);
    walk.Named("EF")->data.SetIsValid(false);
    walk.follower->EnablePathFollowing = false;
    // No frame runs between the two breaks, so the second finds the unit still on its way to AGH.
    // EF was already invalid and is passed over.
    walk.SendTrigger();
    walk.Named("AGH")->data.SetIsValid(false);
    walk.follower->EnablePathFollowing = true;
    EXPECT_EQ(walk.Until(), "ABCCBAGIJ");
}

TEST(Pathways, ALoopStartsOverAtTheBeginningAfterTheWayOver) {
    Walk walk({"ABC", "DEBF"}, "{movementBehaviourType: Loop, cycle: 2}");
    walk.Until(1);
    walk.follower->ChangePathway(walk.Named("DEBF"));
    // The new pathway is joined at B, so the first round is just BF. The second round starts at D
    // and runs through all of DEBF.
    EXPECT_EQ(walk.Until(), "ABFDEBF");
}

TEST(Pathways, AListenerThatChangesThePathwayKeepsItsFirstPoint) {
    Walk walk({"ABC", "FG"});
    // The listener also runs at F and G, when the follower is already on FG; neither call may send
    // it back to the start.
    walk.follower->OnPointReached.Subscribe(&walk, [&] { walk.follower->ChangePathway(walk.Named("FG")); });
    EXPECT_EQ(walk.Until(), "AFG");
}

// Both points are the same place, so the next one is in reach as soon as the last is passed.
// Taking one point a frame keeps such a loop from running for ever within a single frame.
TEST(Pathways, AnEndlessLoopWithinReachTakesAFrameAPoint) {
    Walk walk({"AA"}, "{movementBehaviourType: Loop}");
    const size_t before = walk.Until(1).size();
    walk.world.RunFrames(5);
    // Until(0) runs no frame and just returns the record.
    EXPECT_EQ(walk.Until(0).size(), before + 5);

    // The pathway outlives the follower, so a subscription left behind would call into a destroyed
    // object.
    DestroyNow(walk.follower);
    EXPECT_FALSE(walk.Named("AA")->data.OnValidChange.HasSubscribers());
}

}  // namespace
