/*
 * Checks the campaign rules from mission order and unlocking to saved counters, guns and rating
 * prompts. Most tests win missions through Win, which moves the shared progress on, and then query
 * the campaign functions and the singleton managers. Restart separates what was saved from what
 * lived only in memory; after it the tests call Instance() again instead of using earlier
 * references. Some tests write preferences, content or the progress itself to reach states that
 * wins alone would not give.
 */
#include "battle/cannon/records/CannonsManager.h"
#include "engine/storage/Preferences.h"
#include "game/campaign/CampaignManager.h"
#include "game/campaign/CampaignProgress.h"
#include "game/campaign/ProgressionController.h"
#include "game/configs/CannonConfigs.h"
#include "support/Rules.h"

namespace GameCore {
namespace {

using namespace CampaignManager;
using enum MissionMode;
using enum MissionModeAvailabilityStatus;
using testing::ElementsAre;
using testing::IsEmpty;
using Testing::Win;
using Campaign = Testing::RulesTest;

TEST(MissionKey, IsOrderedOnlyWithinOneMode) {
    // The campaign outranks the mission ID: mission 5 of campaign 1 comes before mission 1 of
    // campaign 2.
    EXPECT_TRUE(MissionKey(1, Main, 5) < MissionKey(2, Main, 1));
    const MissionKey main(1, Main, 5);
    const MissionKey special(1, Spec_Ops, 7);
    // Keys of different modes are unordered, so all four comparisons are false. A sort or an
    // ordered container must therefore not mix modes under this operator.
    EXPECT_FALSE(main < special || main <= special || main > special || main >= special);
    EXPECT_EQ(special.ToJson().ToString(), R"({"MissionMode":"Spec_Ops","Campaign_ID":1,"ID":7})");
}

TEST_F(Campaign, SpecOpsOpenAtTheThirdMainWinAndStayOpen) {
    EXPECT_TRUE(IsTutorial() && IsColdStart());
    EXPECT_THAT(CheckAnyMissionModeUnlocked(1), IsEmpty());

    Win(Main, 2);
    EXPECT_TRUE(IsLastColdStart() && !IsColdStart());
    EXPECT_EQ(IsModeMissionAvailable(1, Spec_Ops, 1), LockedByProgression);
    EXPECT_EQ(ProgressionController::Instance()->MissionsLeftToUnlockMode(1, 1, Spec_Ops, Main), 1);
    // This reports modes that have just opened, not every open one: Hot_Spot after two wins, and
    // only Spec_Ops after the third.
    EXPECT_THAT(CheckAnyMissionModeUnlocked(1), ElementsAre(Hot_Spot));

    Win(Main);
    EXPECT_THAT(CheckAnyMissionModeUnlocked(1), ElementsAre(Spec_Ops));
    Restart();
    EXPECT_TRUE(ProgressionController::Instance()->IsMissionModeAvailable(1, Spec_Ops));
    // Spec_Ops is still available after the restart, yet it is not announced a second time.
    EXPECT_THAT(CheckAnyMissionModeUnlocked(1), IsEmpty());
    EXPECT_EQ(IsModeMissionAvailable(1, PVP, 1), LockedByProgression);
    EXPECT_EQ(IsModeMissionAvailable(3, Main, 1), IncorrectCampaignID);
}

TEST_F(Campaign, TheStoryGoesOnInSpecOpsOnceMainIsComplete) {
    Win(Main, 3);
    EXPECT_EQ(CurrentCampaignStoryMissionKey(), MissionKey(1, Main, 4));
    // These wins run past the end of Main. The level stays at 4 and the story key moves to the
    // first Spec_Ops mission.
    Win(Main, 18);
    Restart();
    EXPECT_EQ(GetMissionLevel(Main), 4);
    EXPECT_EQ(CurrentCampaignStoryMissionKey(), MissionKey(1, Spec_Ops, 1));
    // The progress saved after so many wins must also load again without a read error.
    EXPECT_EQ(world.Logged("could not be read"), 0);
}

TEST_F(Campaign, ACycleLeavesOutWhatIsNotRepeatedAndNeverStartsWithTheLastMission) {
    Win(Hot_Spot, 4);
    const MissionsProgress& progress = GetMissionsProgress(1, Hot_Spot);
    EXPECT_EQ(progress.Cycle, 2);
    // Mission 2 is left out of the repeat. The order is random, so only the contents are compared.
    EXPECT_THAT(progress.Sequence, testing::UnorderedElementsAre(1, 3, 4));
    // Mission 4 may not open the new cycle, or it would be played twice in a row.
    EXPECT_NE(GetMissionLevel(Hot_Spot), 4);
    EXPECT_FALSE(IsComplete(1, Hot_Spot));
}

TEST_F(Campaign, TheRandomPickAvoidsTheLatestDrawsAndAlwaysEnds) {
    MissionsProgress progress;
    std::set<int> drawn;
    for (int draw = 0; draw < 5; ++draw) drawn.insert(GenerateRandomIndex(6, 11, progress));
    // The upper bound is exclusive: 6 to 11 yields 6 through 10. Five draws giving five different
    // values shows that recent ones are avoided.
    EXPECT_THAT(drawn, ElementsAre(6, 7, 8, 9, 10));
    // Ten more draws from five values have to repeat, so the avoidance must give way instead of
    // searching forever.
    for (int draw = 0; draw < 10; ++draw) EXPECT_TRUE(drawn.contains(GenerateRandomIndex(6, 11, progress)));
    // An upper bound below the lower one returns the lower.
    EXPECT_EQ(GenerateRandomIndex(6, 3, progress), 6);
    // Sixteen draws were made, but the history keeps nine.
    EXPECT_EQ(progress.LastRandomIndexes.size(), 9u);
}

TEST_F(Campaign, AMainMissionPlayedAgainKeepsItsNumberAndMovesNothingOn) {
    // One not reached yet has the number it will have.
    EXPECT_EQ(GetMissionNumber({1, Main, 4}), 4);
    // A mission that Main does not have gets no number, unlike mission 4, which is merely ahead.
    EXPECT_EQ(GetMissionNumber({1, Main, 9}), std::nullopt);
    Win(Main, 3);
    EXPECT_EQ(GetMissionNumber({1, Main, 2}), 2);
    EXPECT_EQ(GetMissionNumber({1, Main, 4}), 4);
    // Mission 2 lies behind the current position, so winning it again counts nothing; mission 4 is
    // the next one and does count.
    EXPECT_TRUE(IsReplay({1, Main, 2}));
    EXPECT_FALSE(IsReplay({1, Main, 4}));

    // Once the mode is complete every win counts on, and each mission still has its own number.
    Win(Main, 2);
    ASSERT_TRUE(IsComplete(1, Main));
    EXPECT_FALSE(IsReplay({1, Main, 2}));
    for (const int id : {1, 2, 4}) EXPECT_EQ(GetMissionNumber({1, Main, id}), id) << id;
    EXPECT_EQ(GetMissionNumber({1, Spec_Ops, 1}), std::nullopt);
}

TEST_F(Campaign, AMainMissionThatClosedACycleKeepsTheNumberItWasWonAs) {
    // The result names it by the total's last: counted as one further on in the new cycle, it would take a number
    // past the total.
    world.WriteContent("configs/registry/MissionsCollection.yaml", R"(type: MissionsCollection
coldStartMissionCount: 2
campaigns:
  - campaignID: 1
    missions:
      - missionMode: Main
        cycle: true
        missionsCollection:
          - {missionID: 1, sceneName: level, missionSceneName: mission}
          - {missionID: 2, sceneName: level, missionSceneName: mission}
          - {missionID: 3, sceneName: level, missionSceneName: mission}
)");
    // The new collection has to be written before the restart that loads it.
    Restart();
    EXPECT_EQ(GetMissionNumber({1, Main, 3}), 3);
    Win(Main, 3);
    ASSERT_EQ(GetMissionsProgress(1, Main).Cycle, 2);
    // Three wins closed the first cycle and the total already includes the mission now up, hence
    // 4. Mission 1 takes that number, while mission 3 gets none rather than one above 4.
    ASSERT_EQ(GetTotalNumber(1, Main), 4);
    EXPECT_EQ(GetMissionNumber({1, Main, 3}), std::nullopt);
    EXPECT_EQ(GetMissionNumber({1, Main, 1}), 4);
}

TEST_F(Campaign, TheStoryStepsOverAMainMissionZero) {
    // A reference to the live progress: the edits below are what ProgressToNextMission works on.
    MissionsProgress& main = GetMissionsProgress(1, Main);
    main.Sequence = {1, 0, 0, 2, 3};
    ProgressToNextMission(1, Main);
    EXPECT_EQ(GetMissionLevel(Main), 2);
    // Skipped entries count too: from index 0 the story passes two zeros and stops at index 3, so
    // the total rises from 1 to 4.
    EXPECT_EQ(main.TotalLevelCount, 4);
    EXPECT_EQ(world.Logged("2.0.3 FIX: Main Mission id=0, reiterated."), 2);

    main.Sequence.assign(60, 0);
    main.Index = 0;
    ProgressToNextMission(1, Main);
    // With 60 zeros the sequence is longer than the search, so it is the pass limit that stops it
    // at 51 and not the end of the list.
    EXPECT_EQ(main.Index, 51) << "the story gives up after its last pass";
    EXPECT_EQ(world.Logged("2.0.3 FIX FAILURE: Couldn't find a main mission with id != 0, breaking."), 1);
    // Log counts cover both calls in this test, and only one success line is expected between
    // them.
    EXPECT_EQ(world.Logged("Missions iterated successfully."), 1);
}

TEST_F(Campaign, ACompleteCampaignOpensTheNextWithItsGunsButNeverOnePastTheLast) {
    const auto progression = ProgressionController::Instance();
    CannonsManager& cannons = *CannonsManager::Instance();
    const CannonKey later{CannonType::Artillery, 3};
    EXPECT_TRUE(cannons.IsCannonAvailable({CannonType::Artillery, 2})) << "a premium gun is sold ahead of its campaign";

    Win(Main, 4);
    // Main alone does not complete a campaign; with Spec_Ops still open, this call leaves campaign
    // 1 current.
    progression->AdvanceCampaign();
    EXPECT_EQ(CurrentCampaign(), 1);
    EXPECT_FALSE(cannons.IsCannonAvailable(later));
    EXPECT_FALSE(cannons.IsRecommendedCannon(CannonsConfig::Instance()->GetData(later)));

    Win(Spec_Ops);
    progression->AdvanceCampaign();
    // The gun that was unavailable in campaign 1 is recommended as soon as campaign 2 opens.
    EXPECT_TRUE(cannons.IsRecommendedCannon(CannonsConfig::Instance()->GetData(later)));
    Win(Main);
    Win(Spec_Ops);
    // Campaign 2 is the last, so this call must leave the current campaign at 2.
    progression->AdvanceCampaign();

    Restart();
    EXPECT_EQ(CurrentCampaign(), 2);
    EXPECT_EQ(ProgressionController::Instance()->CurrentCampaignID(), 2);
    EXPECT_TRUE(CannonsManager::Instance()->IsCannonAvailable(later));
    EXPECT_TRUE(CannonsManager::Instance()->HasNewMark(later));
    // Only the gun opened by the new campaign is marked; the premium gun available from the start
    // is not.
    EXPECT_EQ(CannonsManager::Instance()->NewMarksCount(), 1);
}

TEST_F(Campaign, NewMarkersOfEveryGunKeyOutlastARestart) {
    // Stored before the restart because the markers are read then. Two of the entries count: a
    // false one is no mark, and a key such as "Artillery" has no number to identify a gun. Number
    // 77 shows that a mark does not need a known gun.
    Engine::Preferences::SetString(
        "CannonsNewMarkers",
        R"({"AAGun 1": true, "Artillery 77": true, "Artillery 2": false, "Mortar 1": true, "Artillery": true, "": true})");
    Restart();
    const CannonsManager& cannons = *CannonsManager::Instance();
    EXPECT_TRUE(cannons.HasNewMark({CannonType::AAGun, 1})) << "the gun table lists no anti-aircraft gun";
    EXPECT_TRUE(cannons.HasNewMark({CannonType::Artillery, 77}));
    EXPECT_EQ(cannons.NewMarksCount(), 2);
}

TEST_F(Campaign, CountersKeepTheirSavedFormAndOnlyTwoModesOutlastTheRun) {
    EXPECT_EQ(Engine::Preferences::GetString("ProgressionLinear"), R"({"Main":"","Spec":""})");
    Win(Main, 2);
    Win(Hot_Spot);
    // The Hot_Spot win leaves no entry in the saved string, which is why its counter is back at 0
    // after the restart.
    EXPECT_EQ(Engine::Preferences::GetString("ProgressionLinear"), R"({"Main":"0,2","Spec":""})");
    Restart();
    EXPECT_EQ(ProgressionController::Instance()->GetMissionProgression(Hot_Spot, 1), 0);
}

TEST_F(Campaign, ARatingIsAskedForOnceAndAgainOnlyAfterAPoorOne) {
    EXPECT_EQ(IsRateUsTime({1, Main, 8}), RateUsTry::DontShow);
    EXPECT_EQ(IsRateUsTime({1, Main, 9}), RateUsTry::FirstShow);
    // The limit lies between 3 and 4: a stored 3 brings one more request at the later mission, a 4
    // ends them. Either rating stops the first request from returning at mission 9.
    for (auto [rating, second] : {std::pair{3, RateUsTry::SecondShow}, {4, RateUsTry::DontShow}}) {
        Engine::Preferences::SetInt("RateUs", rating);
        EXPECT_EQ(IsRateUsTime({1, Main, 9}), RateUsTry::DontShow);
        EXPECT_EQ(IsRateUsTime({2, Spec_Ops, 1}), second);
    }
}

}  // namespace
}  // namespace GameCore
