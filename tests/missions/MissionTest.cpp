/*
 * Checks how a mission turns finished conditions into one outcome. Each test builds a Board, which
 * places two conditions and then a mission that names them, and listens to the static win, loss
 * and message events. The test marks conditions done by hand and compares what the listeners
 * recorded, in order.
 */
#include <gtest/gtest.h>

#include "missions/Mission.h"
#include "missions/conditions/KillConditions.h"
#include "support/World.h"

namespace {

using namespace Engine;
using namespace GameCore;

/// Two conditions that nothing in the battle satisfies, and a mission over them that starts inactive.
struct Board {
    explicit Board(const char* mission) {
        // The conditions come first because the mission's text refers to them by scene path, as
        // /Conditions/A. Only A has a completeMessage.
        conditions = world.Place(R"({name: Conditions, children: [
            {name: A, IsKilledCount: {goalCount: 9, completeMessage: Missions/Objective.DestroyAll}},
            {name: B, IsKilledCount: {goalCount: 9}}]})");
        a = conditions->GetTransform()->Find("A")->GetObject()->Get<Condition>();
        b = conditions->GetTransform()->Find("B")->GetObject()->Get<Condition>();
        missionObject = world.Place(mission);
        this->mission = missionObject->Get<Mission>();
        // The listeners hold `this`, so a Board must stay where it was built.
        Mission::OnMissionComplete->SubscribeStatic([this](const Ref<Mission>&, const Ref<Condition>& by) {
            outcomes.push_back("won by " + by->GetObject()->Name());
        });
        Mission::OnMissionFailed->SubscribeStatic([this](const Ref<Mission>&, const Ref<Condition>& by) {
            outcomes.push_back("lost by " + by->GetObject()->Name());
        });
        Condition::OnMessage->SubscribeStatic([this](const std::string&, bool isWin) { messages.push_back(isWin); });
    }

    Testing::World world;
    Ref<SceneObject> conditions;
    Ref<SceneObject> missionObject;
    Ref<Condition> a, b;
    Ref<Mission> mission;
    std::vector<std::string> outcomes;
    std::vector<bool> messages;
};

TEST(Mission, AConditionDoneBeforeTheMissionIsEnabledDecidesItOnce) {
    Board board(
        R"({name: Mission, active: false, Mission: {cannonPoint: ., winConditions: [/Conditions/A, /Conditions/B],
                    loseConditions: [/Conditions/B]}})");
    // Both conditions are done while the mission is inactive, and B stands in both lists. Enabling
    // it gives one outcome, from the first win condition.
    board.a->SetDone(true);
    board.b->SetDone(true);
    board.missionObject->SetActive(true);
    board.world.RunFrames(2);

    EXPECT_EQ(board.outcomes, std::vector<std::string>{"won by A"});
    EXPECT_FALSE(board.mission->IsEnabled());
    board.b->SetDone(true);
    EXPECT_EQ(board.outcomes.size(), 1u);
}

TEST(Mission, WithCheckTypeAllTheLastWinConditionDecides) {
    Board board(R"({name: Mission, Mission: {cannonPoint: ., winConditionCheckType: All,
                    winConditions: [/Conditions/A, /Conditions/B]}})");
    board.a->SetDone(true);
    EXPECT_TRUE(board.outcomes.empty());
    // A's message goes out as soon as A is done, though the mission still waits for B.
    EXPECT_EQ(board.messages, std::vector<bool>{true});
    board.b->SetDone(true);
    EXPECT_EQ(board.outcomes, std::vector<std::string>{"won by B"});
}

TEST(Mission, AMissionEnabledAgainAfterARestoreCanBeLostAgain) {
    Board board(R"({name: Mission, Mission: {cannonPoint: ., loseConditions: [/Conditions/A, /Conditions/B]}})");
    board.a->SetDone(true);
    // The restart comes before the mission is enabled, since a condition still done would decide
    // it at once.
    board.a->Restart();
    board.mission->SetEnabled(true);
    board.a->SetDone(true);
    board.b->SetDone(true);
    EXPECT_EQ(board.outcomes, (std::vector<std::string>{"lost by A", "lost by A"}));
    EXPECT_EQ(board.messages, (std::vector<bool>{false, false}));
}

TEST(Mission, AnEmptySetNeverDecides) {
    // "All" over no conditions is true in plain logic, so an empty list could win at the start.
    for (const char* check : {"All", "AtLeastOne"}) {
        SCOPED_TRACE(check);
        Board board(
            fmt::format("{{name: Mission, Mission: {{cannonPoint: ., winConditionCheckType: {}}}}}", check).c_str());
        board.world.RunFrames(3);
        EXPECT_TRUE(board.outcomes.empty());
        // A decided mission is disabled, so this also catches a decision made before the listeners
        // were subscribed.
        EXPECT_TRUE(board.mission->IsEnabled());
    }
}

}  // namespace
