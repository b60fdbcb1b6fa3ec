/*
 * Pays a battle's reward into the player's wallet, opens the result window and follows the pay
 * through the counters, the bounty rows and the header until Claim, an advert or a replay ends it.
 * The wallet holds the pay before the window opens, while the header starts lower and catches up
 * when the pay flies to it, so most checks set the header's number against the wallet less
 * whatever is still to come. A level reached by the pay adds its own reward to the wallet, which
 * the header leaves out for the level's window. The player is one shared instance, so a test that
 * shows several results carries wallet and level from one to the next.
 */
#include <gtest/gtest.h>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/text/Label.h"
#include "engine/core/DateTime.h"
#include "engine/core/Text.h"
#include "engine/core/Time.h"
#include "engine/storage/Preferences.h"
#include "game/campaign/MissionHelper.h"
#include "game/configs/EconomyConfigs.h"
#include "game/economy/RewardManager.h"
#include "game/economy/WinStreakController.h"
#include "game/flow/UIStateCollection.h"
#include "game/profile/Player.h"
#include "screens/header/HeaderItems.h"
#include "screens/header/UIHeader.h"
#include "screens/mission/UIMissionResult.h"
#include "support/Screens.h"
#include "ui/elements/UIManager.h"

using namespace Engine;
using namespace GameCore;

namespace {

const MissionKey FirstMission{1, MissionMode::Main, 1};

// Holds the managers the result relies on, the last payment and window, and a record of the
// callbacks the window has made.
class MissionResult : public Testing::ScreensTest {
protected:
    MissionResult() {
        world.Place("{use: managers/win-streak}");
        world.Place("{use: managers/daily}");
        world.Place("{use: managers/energy}");
        // Scaled time stands still, so the counting, growing and flying seen in these tests must
        // run without it.
        Time::SetScale(0);
    }

    /// Pays as the mission state does, and shows the result with the battle's level-up check unless told otherwise.
    void Show(
        bool isVictory,
        std::function<bool()> isLevelUp = [] { return Player::Instance()->LevelData.CanShowLevelPopup(); }) {
        const MissionData mission = *MissionsConfig::Instance()->GetData(key);
        const CannonKey cannon = Player::Instance()->GetCurrentCannonKey(CannonType::Artillery);
        // The mission's own reward, before the bonuses that a win adds to it.
        ResourcePack reward = MissionHelper::GetRewardWithLimitation(mission);
        paid = isVictory ? RewardManager::GetMissionCompleteReward(mission, cannon)
                         : RewardManager::ReduceResourcesInPack(reward, 0.1f);
        // After a loss the window gets the same reduced pack as both reward and pay, leaving no
        // difference for a bonus row to account for.
        if (!isVictory) reward = paid;
        // Merged before the window opens. This is also where experience can reach a new level, so
        // the level-up check already sees that level when the window asks.
        Player::Resources().Merge(paid);
        // The callbacks only record what happened and open no other screen, so the header can
        // still be read after a claim.
        UIManager::MainLayer()->SetState(UIStateCollection::MissionEnd(
            mission, cannon, isVictory, reward, paid, [this](MissionResultArgs args) { collected.push_back(args); },
            [this] { replays++; }, [] { return true; }, false, std::move(isLevelUp)));
        result = UIManager::MainLayer()->GetElement<UIMissionResult>();
    }

    // Looks inside the window of the latest Show; an object found before a second Show belongs to
    // the earlier window.
    Ref<SceneObject> Find(const char* path) const { return result->GetTransform()->Find(path)->GetObject(); }
    std::string Counted(const char* counter) const {
        return Find((std::string("Panel/Counters/") + counter + "/Amount").c_str())->Get<Label>()->Text();
    }
    // The number the header displays, which may lag behind the wallet on purpose.
    static int64_t Shown(ResourceType type) {
        return UIManager::MainLayer()->GetElement<UIHeader>()->GetHeaderItem(type)->Value();
    }

    // The mission Show pays for; a test that wants another one sets this first.
    MissionKey key = FirstMission;
    // What the latest Show merged into the wallet. An advert's bonus is not added here, nor is a
    // level's reward.
    ResourcePack paid;
    Ref<UIMissionResult> result;
    std::vector<MissionResultArgs> collected;
    int replays = 0;
};

TEST_F(MissionResult, AWinCountsUpToWhatWasPaidAndTheClaimFliesItToTheHeader) {
    Show(true);
    world.Run(0.2f);
    // Early on the header still lacks the pay that the wallet already has.
    EXPECT_LT(Shown(ResourceType::SoftCurrency), Player::Resources().Amount(ResourceType::SoftCurrency));
    world.Run(3);
    EXPECT_EQ(Counted("Silver"), std::to_string(paid.Amount(ResourceType::SoftCurrency)));
    EXPECT_EQ(Counted("Experience"), std::to_string(paid.Amount(ResourceType::PlayerEXP)));
    EXPECT_FALSE(Find("Panel/Counters/Gold")->IsActiveSelf());

    touch.TapText("Claim");
    world.Run(1);
    // The claim is reported only once the flight is over: not yet after 1 s, exactly once by 2.2
    // s.
    EXPECT_TRUE(collected.empty());
    world.Run(1.2f);
    ASSERT_EQ(collected.size(), 1u);
    EXPECT_FALSE(collected.front().ShowUpgradeState);
    // Now the header has caught up with the wallet in each resource that was paid.
    for (const Resource& resource : paid) EXPECT_EQ(Shown(resource.Key()), Player::Resources().Amount(resource.Key()));
}

// A win whose experience reaches a new level: the level's own window counts its reward in later, back in the hangar.
TEST_F(MissionResult, ANewLevelsRewardIsLeftOutOfTheHeaderAndNoEnergyPastTheCapIsCounted) {
    // The energy cap is 10, so at 9 a single unit of the level's energy fits and at 10 none does.
    for (const int64_t before : {int64_t{9}, int64_t{10}}) {
        SCOPED_TRACE(before);
        // Read afresh in each round, as the second one starts from the level the first one
        // reached.
        const int level = Player::Level();
        const LevelData* next = PlayerLevelsConfig::Instance()->GetLevelData(level + 1);
        ASSERT_NE(next, nullptr);
        ASSERT_GT(next->RewardData.GetResourcePack().Amount(ResourceType::EnergyCurrency), 0);
        Player::Resources().Get(ResourceType::EnergyCurrency).SetValue(before);
        // One point short, so the mission's experience carries the player over the threshold.
        Player::Resources().Get(ResourceType::PlayerEXP).SetValue(next->ExpNeeded - 1);
        Show(true);
        ASSERT_EQ(Player::Level(), level + 1) << "the mission's experience reaches the next level";
        ASSERT_EQ(Player::Resources().Amount(ResourceType::EnergyCurrency), 10)
            << "the cap lets in what it has room for";
        // What the level really paid, which can be less than its configured reward when the energy
        // cap cuts it.
        const ResourcePack levelPaid = *Player::Instance()->PaidLevelReward(Player::Level());
        ASSERT_GT(levelPaid.Amount(ResourceType::HardCurrency), 0);
        world.Run(0.2f);
        // The header starts from the wallet before the level: what the cap let in is counted in by the level's own
        // window, and what never came is not counted at all.
        EXPECT_EQ(Shown(ResourceType::EnergyCurrency), before);
        for (const ResourceType type : {ResourceType::SoftCurrency, ResourceType::HardCurrency}) {
            // With 1000 in the wallet, of which 300 is pay and 200 the level's reward, the header
            // shows 500.
            EXPECT_EQ(Shown(type), Player::Resources().Amount(type) - paid.Amount(type) - levelPaid.Amount(type))
                << static_cast<int>(type);
        }
        // Marks this level's window as shown, so in the next round only the newly reached level is
        // waiting.
        Player::Instance()->LevelData.SetShowPopup();
    }
}

// A level reached before the battle, by a gift in the hangar say, whose window has not opened yet: the hangar's header
// has shown its reward since, so the result's header keeps it in, and Claim or the advert's bonus flies the pay up to
// the whole wallet.
class ALevelReachedBeforeTheBattle : public MissionResult, public testing::WithParamInterface<bool> {};

// The parameter picks the way out: true watches the advert, false taps Claim. Both must end with
// the header equal to the wallet.
TEST_P(ALevelReachedBeforeTheBattle, KeepsItsRewardInTheHeader) {
    const bool advert = GetParam();
    // Placed before the result opens, so the advert is on offer from the start.
    if (advert) world.Place("{use: managers/ads, AdsManager: {AdminGrantRewarded: true}}");
    const LevelData* next = PlayerLevelsConfig::Instance()->GetLevelData(Player::Level() + 1);
    ASSERT_NE(next, nullptr);
    ASSERT_GT(next->RewardData.GetResourcePack().Amount(ResourceType::SoftCurrency), 0);
    // The full amount together with an explicit check takes the level now, before Show, and leaves
    // its window waiting.
    Player::Resources().Get(ResourceType::PlayerEXP).SetValue(next->ExpNeeded);
    Player::Instance()->CheckLevelProgress();
    ASSERT_TRUE(Player::Instance()->LevelData.CanShowLevelPopup());
    // Copied after the level's reward went in and before the pay, so a header equal to this lacks
    // the pay alone.
    const ResourcePack before = Player::Resources();
    Show(true);
    world.Run(0.2f);
    for (const ResourceType type : {ResourceType::SoftCurrency, ResourceType::HardCurrency}) {
        EXPECT_EQ(Shown(type), before.Amount(type)) << Text::ToString(type);
    }
    world.Run(3);
    if (advert) {
        touch.Tap(Find("Panel/Buttons/Common"));
        world.Run(1);
        // Proves the bonus is in the wallet, so the unchanged header checked next is really
        // holding it back.
        ASSERT_GT(Player::Resources().Amount(ResourceType::SoftCurrency),
                  before.Amount(ResourceType::SoftCurrency) + paid.Amount(ResourceType::SoftCurrency))
            << "the bonus is paid";
        for (const ResourceType type : {ResourceType::SoftCurrency, ResourceType::HardCurrency}) {
            EXPECT_EQ(Shown(type), before.Amount(type)) << Text::ToString(type);
        }
        // No tap on Claim is needed on this path: the window flies the pay and reports by itself
        // after the advert.
        world.Run(2.5f);
    } else {
        touch.TapText("Claim");
        world.Run(2.2f);
    }
    ASSERT_EQ(collected.size(), 1u);
    for (const ResourceType type : {ResourceType::SoftCurrency, ResourceType::HardCurrency}) {
        EXPECT_EQ(Shown(type), Player::Resources().Amount(type)) << Text::ToString(type);
    }
}

// Names the two runs after their way out instead of numbering them.
INSTANTIATE_TEST_SUITE_P(MissionResult, ALevelReachedBeforeTheBattle, testing::Bool(),
                         [](const auto& info) { return info.param ? "AfterTheAdvert" : "AfterClaim"; });

// A lost battle's pay reached the level: its result left the level's reward out, and the replay's won result keeps it
// out, for the level's window to count in; the header does not show it on one screen to take it away on the next.
TEST_F(MissionResult, ALevelThatALostBattleReachedStaysOutOfTheReplaysHeader) {
    const LevelData* next = PlayerLevelsConfig::Instance()->GetLevelData(Player::Level() + 1);
    ASSERT_NE(next, nullptr);
    // One point short again, so even the smaller pay of a lost battle reaches the level.
    Player::Resources().Get(ResourceType::PlayerEXP).SetValue(next->ExpNeeded - 1);
    const int level = Player::Level();
    Show(false);
    ASSERT_EQ(Player::Level(), level + 1) << "the lost battle's experience reaches the next level";
    // Kept for the rest of the test, because the second Show overwrites the pay but the level's
    // reward to leave out stays this one.
    const ResourcePack levelPaid = *Player::Instance()->PaidLevelReward(Player::Level());
    ASSERT_GT(levelPaid.Amount(ResourceType::SoftCurrency), 0);
    world.Run(0.2f);
    for (const ResourceType type : {ResourceType::SoftCurrency, ResourceType::HardCurrency}) {
        EXPECT_EQ(Shown(type), Player::Resources().Amount(type) - paid.Amount(type) - levelPaid.Amount(type))
            << "lost: " << Text::ToString(type);
    }
    // Stands for the replay: the level's window has not been shown in between, so its reward is
    // still waiting.
    Show(true);
    world.Run(3);
    for (const ResourceType type : {ResourceType::SoftCurrency, ResourceType::HardCurrency}) {
        // Only an upper bound, since the replay's pay has not flown yet and the header is lower
        // still. The exact match comes after Claim.
        EXPECT_LE(Shown(type), Player::Resources().Amount(type) - levelPaid.Amount(type))
            << "won: " << Text::ToString(type);
    }
    touch.TapText("Claim");
    world.Run(2.2f);
    ASSERT_EQ(collected.size(), 1u);
    for (const ResourceType type : {ResourceType::SoftCurrency, ResourceType::HardCurrency}) {
        EXPECT_EQ(Shown(type), Player::Resources().Amount(type) - levelPaid.Amount(type))
            << "claimed: " << Text::ToString(type);
    }
}

// Without a level-up check the header leaves out the pay alone, whatever level it reaches.
TEST_F(MissionResult, WithoutALevelUpCheckTheHeaderLeavesOutOnlyThePay) {
    const LevelData* next = PlayerLevelsConfig::Instance()->GetLevelData(Player::Level() + 1);
    ASSERT_NE(next, nullptr);
    Player::Resources().Get(ResourceType::PlayerEXP).SetValue(next->ExpNeeded - 1);
    // A null function stands for no level-up check, and the window must cope with it.
    Show(true, nullptr);
    world.Run(0.2f);
    // The level is waiting to be shown, so it is the absent check that makes the difference here
    // and not an absent level.
    ASSERT_TRUE(Player::Instance()->LevelData.CanShowLevelPopup()) << "the pay reaches a level still to be shown";
    for (const ResourceType type : {ResourceType::SoftCurrency, ResourceType::HardCurrency}) {
        // With 1000 in the wallet, 300 of it pay and 200 the level's reward, the header shows 700,
        // where a level-up check would make it 500.
        EXPECT_EQ(Shown(type), Player::Resources().Amount(type) - paid.Amount(type)) << static_cast<int>(type);
    }
}

// Campaign wins make the streak, and every won mission pays it: its row stands lit wherever it is paid, so the lit rows
// add up to the counters (a special operation once showed "Victory 600" over 750 silver paid), a subscriber's too.
TEST_F(MissionResult, TheStreaksRowStandsWhereverItIsPaidAndTheLitRowsAddUpToTheCounters) {
    // Set once for all the cases, so the streak already exists when the campaign win comes first.
    WinStreakController::Instance()->SetWinCounter(6);
    // The subscriber comes last because the stored subscription date stays in force for the rest
    // of the test.
    const std::pair<MissionKey, bool> cases[] = {{FirstMission, false},
                                                 {MissionKey{1, MissionMode::Spec_Ops, 1}, false},
                                                 {MissionKey{1, MissionMode::Hot_Spot, 1}, false},
                                                 {MissionKey{1, MissionMode::Spec_Ops, 2}, true}};
    for (const auto& [shown, subscriber] : cases) {
        SCOPED_TRACE(Text::Format("mode {0}, subscriber {1}", static_cast<int>(shown.missionMode), subscriber));
        key = shown;
        // An end date one day ahead makes the subscription count as running.
        if (subscriber) Preferences::SetString("finishSubscriptionDate", DateTime::Now().AddDays(1).ToString());
        Show(true);
        world.Run(3);
        ASSERT_TRUE(Find("Panel/Body/Bounty/WinStreak")->IsActiveInHierarchy());
        // Full alpha means lit, so the row must be lit for the subscriber and dimmed for everyone
        // else.
        EXPECT_EQ(Find("Panel/Body/Bounty/Premium")->Get<CanvasGroup>()->Alpha() == 1.0f, subscriber);
        int64_t lit = 0;
        for (const char* row : {"Mission", "WinStreak", "PremiumCannon", "Premium"}) {
            const Ref<SceneObject> shownRow = Find((std::string("Panel/Body/Bounty/") + row).c_str());
            // Dimmed rows can still carry an amount, so only rows at full alpha go into the sum.
            if (!shownRow->IsActiveInHierarchy() || shownRow->Get<CanvasGroup>()->Alpha() < 1.0f) continue;
            // The amount follows the coin's sprite tag.
            const std::string text =
                Find((std::string("Panel/Body/Bounty/") + row + "/Silver").c_str())->Get<Label>()->Text();
            std::string digits;
            // Starts after the last tag, so digits inside the tag are not read. If there is no
            // tag, rfind gives npos, adding one wraps to 0 and the whole text is read. Keeping
            // digits alone drops signs and separators: "+1 250" becomes 1250.
            for (const char c : text.substr(text.rfind('>') + 1))
                if (c >= '0' && c <= '9') digits += c;
            // A lit row without a number makes stoll throw, which fails the test instead of
            // passing as zero.
            lit += std::stoll(digits);
        }
        const MissionData mission = *MissionsConfig::Instance()->GetData(shown);
        // The pay must exceed the mission's own reward; otherwise the sum could match with no
        // streak paid at all.
        EXPECT_GT(paid.Amount(ResourceType::SoftCurrency),
                  MissionHelper::GetRewardWithLimitation(mission).Amount(ResourceType::SoftCurrency));
        EXPECT_EQ(Counted("Silver"), std::to_string(paid.Amount(ResourceType::SoftCurrency)));
        EXPECT_EQ(lit, paid.Amount(ResourceType::SoftCurrency));
        // Finishes this window before the next case opens its own.
        touch.TapText("Claim");
        world.Run(2.5f);
    }
}

TEST_F(MissionResult, AScreenLeftWhileItGrowsStartsNothingAfterwards) {
    Show(true);
    world.Run(0.2f);
    // Switched off in the middle of its opening; the second that follows gives any delayed step
    // time to come due.
    result->GetObject()->SetActive(false);
    world.Run(1);
    EXPECT_EQ(world.Logged("cannot start a routine"), 0);
}

TEST_F(MissionResult, AfterALossTheBonusRowsAreDimAndAddNothing) {
    // The counter must equal the reduced pay, so the dimmed rows add nothing to it.
    Show(false);
    world.Run(3);
    EXPECT_EQ(Counted("Silver"), std::to_string(paid.Amount(ResourceType::SoftCurrency)));
    EXPECT_FLOAT_EQ(Find("Panel/Body/Bounty/Premium")->Get<CanvasGroup>()->Alpha(), 0.4f);
    EXPECT_FLOAT_EQ(Find("Panel/Body/Bounty/Mission")->Get<CanvasGroup>()->Alpha(), 1.0f);
    touch.TapText("Replay");
    world.Run(2.5f);
    // Replay has its own callback, and the result must not be reported as claimed as well.
    EXPECT_EQ(replays, 1);
    EXPECT_TRUE(collected.empty());
}

TEST_F(MissionResult, ATapHurriesTheRowsButNotTheButtons) {
    Show(true);
    // Long enough for the rows to have begun and too short for the buttons to have finished
    // growing.
    world.Run(0.55f);
    touch.Tap(Find("Panel/TitleBar"));
    world.RunFrames(2);
    // Two frames after the tap the counter already stands at its final value.
    EXPECT_EQ(Counted("Silver"), std::to_string(paid.Amount(ResourceType::SoftCurrency)));
    // The buttons keep their own pace: Claim is still below full size here and reaches it within
    // the next second.
    EXPECT_LT(Find("Panel/Buttons/Claim")->GetTransform()->LocalScale().x, 1.0f);
    world.Run(1);
    EXPECT_FLOAT_EQ(Find("Panel/Buttons/Claim")->GetTransform()->LocalScale().x, 1.0f);
}

TEST_F(MissionResult, AWatchedAdAddsHalfTheSilverAndNothingElseAndFliesTheWholePay) {
    world.Place("{use: managers/ads, AdsManager: {AdminGrantRewarded: true}}");
    Show(true);
    world.Run(3);
    // Half of the pay, rounded up in whole numbers: 150 gives 75, and 75 gives 38.
    const int64_t bonus = (paid.Amount(ResourceType::SoftCurrency) + 1) / 2;
    const auto caption = Find("Panel/Buttons/Common/Caption")->Get<Label>()->Text();
    EXPECT_TRUE(caption.ends_with("+" + std::to_string(bonus))) << caption;
    // Holds the pay but not the bonus, so any later growth of the wallet is the advert's doing.
    const ResourcePack before = Player::Resources();

    touch.Tap(Find("Panel/Buttons/Common"));
    world.Run(1);
    EXPECT_EQ(Player::Resources().Amount(ResourceType::SoftCurrency),
              before.Amount(ResourceType::SoftCurrency) + bonus);
    // Experience and hard currency stay as they were: the advert raises silver alone.
    for (const ResourceType other : {ResourceType::PlayerEXP, ResourceType::HardCurrency}) {
        EXPECT_EQ(Player::Resources().Amount(other), before.Amount(other)) << Text::ToString(other);
    }
    EXPECT_EQ(Counted("Silver"), std::to_string(paid.Amount(ResourceType::SoftCurrency) + bonus));
    EXPECT_EQ(Counted("Experience"), std::to_string(paid.Amount(ResourceType::PlayerEXP)));
    // Nothing of the pay has reached the header yet: all of it, bonus included, flies there on the way out.
    EXPECT_EQ(Shown(ResourceType::SoftCurrency),
              before.Amount(ResourceType::SoftCurrency) - paid.Amount(ResourceType::SoftCurrency));
    world.Run(2.5f);
    // The window closed by itself after the advert, with no tap on Claim, and reported once.
    ASSERT_EQ(collected.size(), 1u);
    for (const Resource& resource : Player::Resources()) {
        if (resource.Key() != ResourceType::EnergyCurrency) {
            EXPECT_EQ(Shown(resource.Key()), resource.Value()) << Text::ToString(resource.Key());
        }
    }
}

// The advert's bonus sets the header up again, and must leave out the new level's reward as the screen did.
TEST_F(MissionResult, AnAdWatchedAfterANewLevelStillLeavesItsRewardToTheLevelsWindow) {
    world.Place("{use: managers/ads, AdsManager: {AdminGrantRewarded: true}}");
    const LevelData* next = PlayerLevelsConfig::Instance()->GetLevelData(Player::Level() + 1);
    ASSERT_NE(next, nullptr);
    Player::Resources().Get(ResourceType::PlayerEXP).SetValue(next->ExpNeeded - 1);
    Show(true);
    // Read right after Show, while the level just reached is the current one.
    const ResourcePack levelPaid = *Player::Instance()->PaidLevelReward(Player::Level());
    world.Run(3);
    touch.Tap(Find("Panel/Buttons/Common"));
    world.Run(1);
    const int64_t bonus = (paid.Amount(ResourceType::SoftCurrency) + 1) / 2;
    ASSERT_EQ(Counted("Silver"), std::to_string(paid.Amount(ResourceType::SoftCurrency) + bonus));
    for (const ResourceType type : {ResourceType::SoftCurrency, ResourceType::HardCurrency}) {
        // What is still on its way to the header; the bonus belongs to silver only.
        const int64_t flying = paid.Amount(type) + (type == ResourceType::SoftCurrency ? bonus : 0);
        // Starting from 500, a pay of 300, a level's reward of 200 and a bonus of 150 make a
        // wallet of 1150. Less the 450 in flight and the 200 for the level's window, the header is
        // back at 500.
        EXPECT_EQ(Shown(type), Player::Resources().Amount(type) - flying - levelPaid.Amount(type))
            << Text::ToString(type);
    }
}

}  // namespace
