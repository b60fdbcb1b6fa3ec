/*
 * Builds missions from small pieces of YAML and checks the lines, clocks and bars that the HUD
 * shows for their conditions. The Goals fixture gathers the conditions a test places in one
 * vector, and list->Set turns that vector into lines, each of a kind that fits its condition.
 * After that the tests change the conditions, not the lines, and read the text back from the
 * scene, so they cover the path from a condition's events to its label. Two shorter tests at the
 * end cover the list of unit health bars and the callbacks of the repair icon.
 */
#include "battle/cannon/hud/conditions/RepairingIco.h"
#include "battle/cannon/hud/conditions/UIMissionConditionCountElement.h"
#include "battle/cannon/hud/conditions/UIMissionConditionHPElement.h"
#include "battle/cannon/hud/conditions/UIMissionConditionTimerElement.h"
#include "battle/cannon/hud/conditions/UIMissionConditions.h"
#include "battle/cannon/hud/conditions/UIUnitsHealth.h"
#include "engine/canvas/controls/Slider.h"
#include "engine/canvas/text/Label.h"
#include "engine/core/Screen.h"
#include "missions/conditions/ConditionCounter_UnitsHealthBar.h"
#include "missions/conditions/KillConditions.h"
#include "missions/steps/StepByStepGlobalCondition.h"
#include "support/Range.h"
#include "toolkit/text/Loc.h"
#include "ui/elements/UIManager.h"

namespace {

using namespace Engine;
using namespace GameCore;
using namespace Testing;

/// The mission's goals on the main layer of a 1920 x 1080 screen.
class Goals : public testing::Test {
protected:
    Goals() {
        Screen::SetSize(1920, 1080);
        // The managers are placed before the layer gets its state, so they are there when the
        // goals come on screen.
        range.Place("{use: managers/ui}");
        range.Place("{use: managers/audio}");
        UIManager::MainLayer()->SetState({UIKey<UIMissionConditions>()});
        list = UIManager::MainLayer()->GetElement<UIMissionConditions>();
    }

    template <class T>
    Ref<T> Add(std::string_view yaml) {
        // Places the object and remembers its condition, so the order of the calls to Add is the
        // order of the conditions handed to the list. T has to be a kind of Condition to go into
        // the vector.
        const Ref<T> condition = range.Place(yaml)->template Get<T>();
        conditions.push_back(condition);
        return condition;
    }

    static std::string Text(const Ref<Component>& line) { return PartOf(line, "Text")->Get<Label>()->Text(); }

    Range range;
    Ref<UIMissionConditions> list;
    std::vector<Ref<Condition>> conditions;
};

TEST_F(Goals, EachConditionHasTheLineOfItsKindAndTimersStandAtTheTop) {
    Add<IsAllEnemiesKilled>("{IsAllEnemiesKilled: {title: Missions/Objective.DestroyAll}}");
    const auto count = Add<IsKilledCount>("{IsKilledCount: {goalCount: 5, title: Missions/Objective.DestroyAll}}");
    const auto time = Add<IsTimeOver>("{IsTimeOver: {timer: {seconds: 75}}}");
    // Set takes the vector by pointer; being a member of the fixture, it stays valid for the whole
    // test.
    list->Set(&conditions, "");
    range.RunFrames();

    const auto shown = list->GetAllInChildren<UIMissionConditionElementBase>();
    // The lines come back in the order of the conditions, and the timer is still the third
    // although it hangs under TopMiddle.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_TRUE(shown[0].As<UIMissionConditionElement_KillAll>());
    const auto countLine = shown[1].As<UIMissionConditionCountElement>();
    ASSERT_TRUE(countLine);
    EXPECT_THAT(Text(countLine), testing::EndsWith(" <color=#F39A1E>0/5"));
    // The label must follow the count at once; no frame is run before the next check.
    count->SetCount(3);
    EXPECT_THAT(Text(countLine), testing::EndsWith(" <color=#F39A1E>3/5"));

    const auto timer = shown[2].As<UIMissionConditionTimerElement>();
    ASSERT_TRUE(timer);
    EXPECT_TRUE(timer->GetTransform()->IsChildOf(PartOf(list, "TopMiddle")->GetTransform()));
    // 75 seconds are written as 01:15. The colour tag is part of the text, and it is another one
    // at 30 seconds.
    EXPECT_EQ(Text(timer), "<color=#F2EFE6>01:15");
    // Raising the event stands in for the clock, so the line can be tested at 30 seconds without
    // running 45.
    time->OnChangeTimer.Raise(30);
    EXPECT_EQ(Text(timer), "<color=#D9483B>00:30");
    // The empty second argument of Set means no extra information, so its panel stays hidden.
    EXPECT_FALSE(PartOf(list, "Panel/Info")->IsActiveSelf());
}

TEST_F(Goals, TheLinesSpeakANewLanguageAtOnceAndKeepTheirCount) {
    const auto count = Add<IsKilledCount>("{IsKilledCount: {goalCount: 10, title: Missions/Objective.DestroyAll}}");
    Add<IsAllEnemiesKilled>("{IsAllEnemiesKilled: {title: Missions/Objective.DestroyAll}}");
    list->Set(&conditions, "");
    range.RunFrames();
    count->SetCount(4);
    const auto shown = list->GetAllInChildren<UIMissionConditionElementBase>();
    ASSERT_EQ(shown.size(), 2u);
    // Both lines are already on screen and must be translated in place. The counted one keeps its
    // 4/10, and the other has no number to add.
    Loc::SetLanguage("Russian");
    EXPECT_EQ(Text(shown[0]), "Уничтожьте противника <color=#F39A1E>4/10");
    EXPECT_EQ(Text(shown[1]), "Уничтожьте противника");
    // Checks the way back as well, and leaves English set when the test ends.
    Loc::SetLanguage("English");
    EXPECT_EQ(Text(shown[0]), "Destroy the enemy <color=#F39A1E>4/10");
}

// A second chance restarts the lost condition while the battle's screen is hidden behind its window.
TEST_F(Goals, ALineShowsItsConditionRestartedWhileItWasHidden) {
    const auto lost = Add<IsKilledCount>("{IsKilledCount: {goalCount: 1, title: Missions/Objective.DestroyAll}}");
    list->Set(&conditions, "");
    range.RunFrames();
    lost->SetCount(1);
    // Reaching the count and being done are separate here: SetCount feeds the numbers, SetDone the
    // check mark.
    lost->SetDone(true);
    const auto line = list->GetInChildren<UIMissionConditionCountElement>();
    ASSERT_TRUE(line);
    EXPECT_TRUE(PartOf(line, "Box/Check")->IsActiveSelf());

    UIManager::MainLayer()->SetState(UIState::Of({}));
    range.RunFrames();
    // The restart only tests the right thing if the line is really inactive by now, unable to
    // react to it as it happens.
    ASSERT_FALSE(line->IsActiveAndEnabled());
    lost->Restart();
    UIManager::MainLayer()->SetState({UIKey<UIMissionConditions>()});
    range.RunFrames();
    // On its return the line must read the condition afresh: the count goes from 1/1 back to 0/1
    // and the check mark disappears.
    EXPECT_THAT(Text(line), testing::EndsWith(" <color=#F39A1E>0/1"));
    EXPECT_FALSE(PartOf(line, "Box/Check")->IsActiveSelf()) << "no longer done";
}

TEST_F(Goals, AMainTargetsHealthShowsAtTheTopAndGoesWithItsLine) {
    const auto tank = range.Place("range/dummy", {.hp = 1200});
    Add<IsKilled>(
        fmt::format("{{IsKilled: {{title: Missions/Objective.DestroyAll}}, "
                    "ConditionCounter_UnitsHealthBar: {{MainTargetType: Base}}}}"));
    // The counter gets its unit before list->Set, so the bar can start out from the tank's 1200.
    conditions.back()->Get<ConditionCounter_UnitsHealthBar>()->units = {tank};
    list->Set(&conditions, "Hold the bridge");
    range.RunFrames();

    const auto hp = list->GetInChildren<UIMissionConditionHPElement>();
    ASSERT_TRUE(hp);
    const auto bar = PartOf(list, "TopMiddle/Health");
    EXPECT_EQ(PartOf(bar, "Caption")->Get<Label>()->Text(), "1200/1200");
    tank->SetHP(300);
    // The change is reported by hand after the HP is set: 300 of 1200 fills the slider to 0.25.
    conditions.back()->Get<ConditionCounter_UnitsHealthBar>()->OnChangeCounter(300);
    EXPECT_EQ(PartOf(bar, "Caption")->Get<Label>()->Text(), "300/1200");
    EXPECT_FLOAT_EQ(bar->Get<Slider>()->Value(), 0.25f);
    EXPECT_TRUE(PartOf(list, "Panel/Info")->IsActiveSelf());

    // Set needs the address of a vector, so the empty list of conditions has to be a named object.
    const std::vector<Ref<Condition>> none;
    list->Set(&none, "");
    EXPECT_FALSE(hp->GetObject()->IsActiveSelf());
    // The bar sits under TopMiddle, away from its line, so it does not disappear just because the
    // line is switched off.
    EXPECT_FALSE(bar->IsActiveInHierarchy()) << "the bar goes with its line";
}

TEST_F(Goals, AStepMissionKeepsItsClockThroughEveryStepAndNamesTheGoalOfTheStepItReached) {
    // Three plain conditions each win one step, in the order Road, Barn, Village. The list is
    // given only the step condition and the clock, so it has to find the title of the current goal
    // through the steps.
    const auto mission = range.Place(R"({name: Mission, children: [
        {name: Road, Condition: {title: Clear the road}}, {name: Barn, Condition: {title: Take the barn}},
        {name: Village, Condition: {title: Free the village}},
        {name: Steps, StepByStepGlobalCondition: {steps: [{winConditions: [/Mission/Road]},
                                                          {winConditions: [/Mission/Barn]},
                                                          {winConditions: [/Mission/Village]}]}},
        {name: Time, IsTimeOver: {timer: {seconds: 240}}},
        {name: Settings, StepByStepMissionSettings: {stepByStepGlobalCondition: /Mission/Steps, missionSteps: [{},
            {DollyVirtualCameraSettingsOnStep: {isStopTime: false}},
            {DollyVirtualCameraSettingsOnStep: {isStopTime: false}}]}}]})");
    conditions = {PartOf(mission, "Steps")->Get<Condition>(), PartOf(mission, "Time")->Get<Condition>()};
    list->Set(&conditions, "Hold the crossing");
    range.RunFrames();
    EXPECT_TRUE(PartOf(list, "Panel/Info")->IsActiveSelf());

    // Collected anew at each call, so the result does not rely on line objects from an earlier
    // step.
    const auto lines = [&] {
        std::vector<std::string> texts;
        for (const auto& line : list->GetAllInChildren<UIMissionConditionElementBase>()) texts.push_back(Text(line));
        return texts;
    };
    EXPECT_THAT(lines(), testing::ElementsAre(testing::HasSubstr("Clear the road"), "<color=#F2EFE6>04:00"));
    // Each round lasts 60 + 1 = 61 s, so the clock goes 240, 179 (02:59), 118 (01:58), 57 (00:57)
    // and must not start over at a new step. The village is freed out of turn in the second round
    // and the goal stays at the barn; only the barn moves it on.
    for (const auto& [goal, next, clock] : {std::tuple{"Road", "Take the barn", "02:59"},
                                            {"Village", "Take the barn", "01:58"},
                                            {"Barn", "Free the village", "00:57"}}) {
        SCOPED_TRACE(goal);
        range.Run(60);
        PartOf(mission, goal)->Get<Condition>()->SetDone(true);
        range.Run(1);
        // Matching just the end of the clock's text leaves out its colour tag, which can change as
        // time runs low.
        EXPECT_THAT(lines(), testing::ElementsAre(testing::HasSubstr(next), testing::EndsWith(clock)));
        // The extra information is the first position's alone.
        EXPECT_FALSE(PartOf(list, "Panel/Info")->IsActiveSelf());
    }
}

TEST(UnitsHealth, EachBarSlidesTowardsItsUnitsHealth) {
    Range range;
    range.Place("{use: managers/ui}");
    UIManager::MainLayer()->SetState({UIKey<UIUnitsHealth>()});
    const auto list = UIManager::MainLayer()->GetElement<UIUnitsHealth>();
    const auto first = range.Place("range/dummy", {.hp = 100});
    const auto second = range.Place("range/dummy", {.hp = 100, .at = {10, 0, 0}});
    list->Set({first, second});
    first->SetHP(0);
    range.Run(1);
    const auto items = list->GetAllInChildren<UIUnitsHealth_Item>();
    ASSERT_EQ(items.size(), 2u);
    // The health went from 100 to 0 in one go, but after one second the bar has covered only half
    // the way. The second unit was not touched, and its bar stays full.
    EXPECT_NEAR(PartOf(items[0], ".")->Get<Slider>()->Value(), 0.5f, 0.05f) << "at half a bar a second";
    EXPECT_FLOAT_EQ(PartOf(items[1], ".")->Get<Slider>()->Value(), 1);

    // A shorter list must not leave the first unit's item behind.
    list->Set({second});
    EXPECT_EQ(list->GetAllInChildren<UIUnitsHealth_Item>().size(), 1u) << "the spare item goes";
}

TEST(RepairIcon, OnlyAnAnimatedShowOrHideTellsItsEnd) {
    World world;
    const auto icon = world.Place("{use: battle/repair-icon}")->Get<RepairingIco>();
    // The callbacks hold this counter by reference, so it has to outlive every animation run
    // below.
    int ends = 0;
    icon->Show(false, [&] { ++ends; });
    // A show without animation never calls back, so a caller must not wait for its end. The
    // animated ones call once each, within half a second.
    EXPECT_EQ(ends, 0);
    icon->Show(true, [&] { ++ends; });
    world.Run(0.5f);
    EXPECT_EQ(ends, 1);
    icon->Hide(true, [&] { ++ends; });
    world.Run(0.5f);
    EXPECT_EQ(ends, 2);
}

}  // namespace
