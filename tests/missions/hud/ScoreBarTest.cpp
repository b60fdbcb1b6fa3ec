/*
 * Checks how mission points are summed and how the result bar shows them. The first test feeds
 * stub score sources into an IsScored condition and reads its counts. The fixture builds a bar
 * from a fill image, a zero section and five paying sections; its tests then ask for fill amounts,
 * or run the setup calls and look at the child objects those calls changed.
 */
#include <gtest/gtest.h>

#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/text/Label.h"
#include "engine/content/Fields.h"
#include "missions/conditions/IsScored.h"
#include "missions/hud/UIMissionCondition_Scores.h"
#include "missions/polygon/IScoresAggregator.h"
#include "support/World.h"

namespace {

using namespace Engine;
using namespace GameCore;
using Testing::World;

/// A score source that says what it is told.
class FixedScores : public Component, public IScoresAggregator {
public:
    static void Describe(Fields<FixedScores>& fields) {}

    float Scores() const override { return scores; }
    Event<>& OnScoresChanged() override { return changed; }
    // Stores before it raises, so a listener that reads Scores() from the event gets the new
    // value.
    void Set(float value) {
        scores = value;
        changed.Raise();
    }

private:
    float scores = 0;
    Event<> changed;
};

REGISTER_TYPE(FixedScores, Component);

// Fractions are dropped per source, before adding: 2.9 and 3.9 give 2 + 3 = 5, whereas cutting the
// sum of 6.8 would give 6.
TEST(ScoreCondition, EachSourceCountsInWholePointsAndTheGoalIsCutToo) {
    World world;
    const auto first = world.Place("{name: First, FixedScores: {}}")->Get<FixedScores>();
    const auto second = world.Place("{name: Second, FixedScores: {}}")->Get<FixedScores>();
    // Has no score source, yet is listed below; the sum must come out right despite it.
    world.Place("{name: Nothing}");
    const auto condition =
        world.Place("{IsScored: {ScoresAggregators: [/First, /Second, /Nothing], MaxScores: 99.7}}")->Get<IsScored>();
    first->Set(2.9f);
    second->Set(3.9f);
    EXPECT_EQ(condition->Count(), 5);
    EXPECT_EQ(condition->MaxCount(), 99);
    EXPECT_FALSE(condition->Done());
}

/// The result screen's use of the bar, over the first campaign's tiers: the first from 0 to 199, then one every 100
/// points up to 699.
class ScoreBar : public testing::Test {
protected:
    ScoreBar() {
        std::string sections;
        for (const char* name : {"Zero", "S1", "S2", "S3", "S4", "S5"})
            sections += fmt::format("{{name: {}, use: screens/mission/score-section}}, ", name);
        // Doubled braces are literal ones to fmt; the single pair takes the sections, whose
        // trailing comma a YAML flow list allows.
        bar = world
                  .Place(fmt::format(
                      "{{rect: stretch, Canvas: {{}}, children: [{{name: Fill, rect: stretch, Image: {{}}}}, "
                      "{}], UIMissionCondition_Scores: {{progressImage: Fill, zeroSection: Zero, "
                      "sections: [S1, S2, S3, S4, S5]}}}}",
                      sections))
                  ->Get<UIMissionCondition_Scores>();
    }

    Ref<SceneObject> Part(std::string_view path) const { return bar->GetTransform()->Find(path)->GetObject(); }

    World world;
    Ref<UIMissionCondition_Scores> bar;
};

TEST_F(ScoreBar, EachTierButTheLastIsAnEqualShareOfTheBar) {
    struct Case {
        int score;
        float fill;
    };
    // The bar starts at the zero mark, so the first tier fills the stretch up to the second one's threshold.
    for (auto [score, fill] :
         {Case{0, 0}, {90, 0.0905f}, {199, 0.2f}, {200, 0.2f}, {350, 0.5f}, {650, 1.1f}, {800, 1}}) {
        SCOPED_TRACE(fmt::format("{} points", score));
        // Six tiers share five steps of 0.2. 350 is halfway through the third tier, so 0.4 + 0.1 =
        // 0.5; 650 is halfway through the last, which starts at a full bar, so 1 + 0.1. Past 699
        // the result is exactly 1.
        EXPECT_NEAR(bar->CalculateProgress(score, false), fill, 2e-3f);
    }
}

TEST_F(ScoreBar, TheResultShowsThresholdsRewardsAndWhatWasReachedNowOrEarlierToday) {
    bar->SetSectionScores();
    bar->SetSectionRewards();
    bar->SetZeroSection(true);
    // The expectations fit counts that include the zero section: 2 reached earlier are Zero and
    // S1, and 3 reached now add S2.
    bar->UpdateSections(false, 2, 3);
    EXPECT_EQ(Part("S1/Score")->Get<Label>()->Text(), "200");
    EXPECT_EQ(Part("S5/Reward/Amount")->Get<Label>()->Text(), "6");
    EXPECT_TRUE(Part("S1/Reached")->IsActiveSelf()) << "reached earlier today";
    // A reward already earned earlier is dimmed to 0.4 alpha, while the newly reached one in S2
    // stays opaque.
    EXPECT_NEAR(Part("S1/Reward/Icon")->Get<Image>()->GetColor().a, 0.4f, 1e-4f);
    EXPECT_TRUE(Part("S2/Reached")->IsActiveSelf()) << "reached now";
    EXPECT_NEAR(Part("S2/Reward/Icon")->Get<Image>()->GetColor().a, 1, 1e-4f);
    EXPECT_FALSE(Part("S3/Reached")->IsActiveSelf());
    EXPECT_TRUE(Part("S3/Reward/Amount")->IsActiveSelf());
    EXPECT_FALSE(Part("Zero/Reward/Amount")->IsActiveSelf()) << "the start of the bar pays nothing";
}

}  // namespace
