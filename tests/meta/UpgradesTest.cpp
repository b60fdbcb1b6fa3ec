/*
 * Checks what upgrade levels do to an artillery gun, how the hangar and the mission advice present
 * them, and how timed deliveries install them. The delivery tests start or save a delivery, let
 * time pass through Restart and then call EnterLobby, without which nothing arrives. Saved data
 * carry over a restart but event handlers do not, so the manager is fetched anew and EnterLobby
 * subscribes again. The completion counter lives in the fixture and adds up over all restarts of a
 * test.
 */
#include "battle/cannon/records/CannonConfig.h"
#include "engine/storage/Preferences.h"
#include "game/configs/CannonConfigs.h"
#include "game/profile/Player.h"
#include "meta/upgrades/DeliveryManager.h"
#include "meta/upgrades/GradeRecommendationHelper.h"
#include "support/Rules.h"

namespace GameCore {
namespace {

using enum RecommendationPassType;
using testing::ElementsAre;
using testing::Pair;

constexpr CannonType Artillery = CannonType::Artillery;

class Upgrades : public Testing::RulesTest {
protected:
    static int DamageLevel() { return Player::Instance()->GetUpgradeLevel(Artillery, 1, UpgradeType::Damage); }

    // Lists the gun's parts as they would be levelDelta levels higher. A part near its top stops
    // at its highest level, so no level is requested that does not exist. With aggregate the
    // values are totals, without it the step of that one level.
    static UpgradeDataList PartsAbove(int levelDelta, bool aggregate) {
        const auto level = [=](UpgradeType part) {
            return std::min(Player::Instance()->GetUpgradeLevel(Artillery, 1, part) + levelDelta,
                            UpgradeHelper::MaxUpgradeLevel(Artillery, 1, part));
        };
        return UpgradeHelper::GetAllCannonUpgrades(Artillery, 1, level, aggregate);
    }

    // Subscribes before switching the manager on, so that a delivery already overdue is counted
    // when it arrives. Each call adds a handler and Restart drops them, so call it once after the
    // last restart before an arrival to be counted.
    void EnterLobby() {
        DeliveryManager::OnComplete->SubscribeStatic([this] { ++completions; });
        DeliveryManager::Instance()->SetActive(true);
        world.RunFrames(3);
    }

    int completions = 0;
};

TEST_F(Upgrades, ALevelReplacesThePartsEarlierOneAndAnUnknownOneIsSkipped) {
    CannonConfig gun;
    gun.SetBaseData(CannonsConfig::Instance()->GetData(Artillery, 1));
    UpgradeHelper::ModifyUpgradeLevel(gun, 1, UpgradeType::Damage, 3);
    // Level 3 makes the damage 150, of which its own step is 30, so the 120 expected below is
    // level 2 alone: the later call replaces the earlier one even when it goes down.
    UpgradeHelper::ModifyUpgradeLevel(gun, 1, UpgradeType::Damage, 2);
    UpgradeHelper::ModifyUpgradeLevel(gun, 1, UpgradeType::Armor, 2);
    UpgradeHelper::ModifyUpgradeLevel(gun, 1, UpgradeType::Ammunition, 2);
    // An unknown level must leave the part as it was: the damage stays at the 120 of level 2.
    UpgradeHelper::ModifyUpgradeLevel(gun, 1, UpgradeType::Damage, 9);
    UpgradeHelper::ModifyUpgradeLevel(gun, 1, UpgradeType::MuzzleBrake, 1);
    UpgradeHelper::ModifyUpgradeLevel(gun, 1, UpgradeType::MuzzleBrake, 3);

    EXPECT_EQ(gun.damageData.BaseDamage(), 120);
    EXPECT_EQ(gun.cannonArmorData.TotalHP(), 400);
    EXPECT_EQ(gun.ammunitionData.ammoBoxData.AmmoCount(), 6);
    EXPECT_EQ(world.Logged("Level 9 of the upgrade Damage changes no stat of gun 1: skipped"), 1);
    EXPECT_EQ(world.Logged("Level 3 of the upgrade MuzzleBrake changes no stat of gun 1: skipped"), 1);
    EXPECT_EQ(world.Logged("skipped"), 2) << "a duel bot's untouched muzzle brake, at level 1, loses nothing";
}

TEST_F(Upgrades, TheHangarSeesStepsTotalsPricesAndSpans) {
    // The last argument chooses the reading: true gives the stat with all steps up to level 3,
    // 150, and false only what level 3 adds, 30.
    const auto total = UpgradeHelper::GetUpgradeData(Artillery, 1, UpgradeType::Damage, 3, true);
    const auto step = UpgradeHelper::GetUpgradeData(Artillery, 1, UpgradeType::Damage, 3, false);
    EXPECT_EQ(total->GetParameter(ParameterType::Damage).Total(), 150);
    EXPECT_EQ(step->GetParameter(ParameterType::Damage).ValueDeltaByUpgrades, 30);
    EXPECT_EQ(total->GetCost(5).Amount(ResourceType::SoftCurrency), 200);
    EXPECT_EQ(total, UpgradeHelper::GetUpgradeData(Artillery, 1, UpgradeType::Damage, 3, true));

    const auto& spans = UpgradeHelper::GetRangeParametersValues(Artillery);
    EXPECT_EQ(spans.at(ParameterType::Damage), Scope(0, 200)) << "the locked gun does not count";
    // The reload span runs downwards, because a shorter reload is the better one.
    EXPECT_EQ(spans.at(ParameterType::ReloadSpeed), Scope(5, 2.5f));

    const ParameterData reload = ParametersHelper::Present(ParameterType::ReloadSpeed);
    EXPECT_EQ(ParametersHelper::GetValueString(reload, 3.5f, true, false), "3.5 s");
    // A difference is shown by its size alone: the minus sign and the unit are both left out.
    EXPECT_EQ(ParametersHelper::GetValueString(reload, -0.5f, true, true), "0.5");
}

TEST_F(Upgrades, ARecommendationSaysHowFarEachStatIsFromPassing) {
    using namespace GradeRecommendationHelper;
    struct Case {
        ParameterType stat;
        float required;
        RecommendationPassType verdict;
    };
    using enum ParameterType;
    // The gun's damage is 100, 120 on the next level and 150 on level 3. So 100.00005 passes
    // within rounding, 120 is one level away, 130 needs more than one, and 151 is out of reach.
    // Reload is compared the other way round, so the smaller requirement is the harder one.
    for (auto [stat, required, verdict] : {Case{Damage, 100.00005f, Passes},
                                           {Damage, 120, Warning},
                                           {Damage, 130, Blocked},
                                           {Damage, 151, Inaccessible},
                                           {ReloadSpeed, 4.6f, Passes},
                                           {ReloadSpeed, 3.5f, Warning},
                                           {ReloadSpeed, 3, Blocked},
                                           {ReloadSpeed, 2.5f, Inaccessible}}) {
        EXPECT_EQ(CalculateParameter(Artillery, stat, required), verdict) << required;
    }

    const MissionKey second(1, MissionMode::Main, 2);
    EXPECT_EQ(GetRecommendationCount(Artillery, second), 3) << "its range is not compared";
    Player::Instance()->SetUpgradeLevel(Artillery, 1, UpgradeType::Armor, 2);
    // The first list holds the present totals, the second the steps of the next level. Verdicts
    // are bit flags, so one part can carry Passes together with a worse one, and ElementsAre
    // checks the order of the parts too.
    EXPECT_THAT(GetUpgradeRocommendationPassType(Artillery, 1, PartsAbove(0, true), PartsAbove(1, false), second),
                ElementsAre(Pair(UpgradeType::Damage, Passes | Warning), Pair(UpgradeType::Armor, Passes),
                            Pair(UpgradeType::Ammunition, Passes), Pair(UpgradeType::Reload, Passes | Blocked),
                            Pair(UpgradeType::Penetration, Passes), Pair(UpgradeType::CritChance, Passes)));
}

TEST_F(Upgrades, ADeliverySurvivesARestartInstallsItsLevelAndCompletesOnce) {
    EXPECT_TRUE(DeliveryManager::Instance()->StartDelivery(Artillery, 1, UpgradeType::Damage, 2));
    // The delivery takes about 60 seconds: 30 pass here and leave 30, and the 31 below carry it
    // one second past its end.
    Restart(30);
    EnterLobby();
    const DeliveryData running = DeliveryManager::Instance()->GetCurrentDeliveries(Artillery, 1).at(0);
    EXPECT_NEAR(running.SecondsLeft(), 30, 1);

    Restart(31);
    world.RunFrames(3);
    EXPECT_EQ(DamageLevel(), 1) << "nothing arrives outside the lobby and the hangar";
    EnterLobby();
    EXPECT_EQ(DamageLevel(), 2);

    // A late timer for a delivery that has already arrived, given by a copy from before the
    // restart. It must neither install nor count again.
    DeliveryManager::Instance()->CompleteDeliveryByTimer(running);
    world.RunFrames(3);
    Restart();
    EnterLobby();
    EXPECT_EQ(DamageLevel(), 2);
    EXPECT_EQ(completions, 1);
}

TEST_F(Upgrades, AClockMovedBackDelaysADeliveryByNoMoreThanItsOwnTime) {
    EXPECT_TRUE(DeliveryManager::Instance()->StartDelivery(Artillery, 1, UpgradeType::Damage, 3));
    const DeliveryData bought = DeliveryManager::Instance()->GetCurrentDeliveries(Artillery, 1).at(0);
    // Both passes move the clock under the same delivery, so by the end it has gone back two days.
    for (const bool restarted : {false, true}) {
        SCOPED_TRACE(restarted ? "moved back while the game was closed" : "moved back in the lobby");
        EnterLobby();
        // One day in seconds. Measured against the saved end alone, the wait would now be a day
        // longer than the delivery itself.
        world.MoveClock(-86400);
        if (restarted) Restart();
        EnterLobby();
        const DeliveryData running = DeliveryManager::Instance()->GetCurrentDeliveries(Artillery, 1).at(0);
        EXPECT_NEAR(running.SecondsLeft(), bought.duration, 1);
        EXPECT_LE(bought.SecondsLeft(), bought.duration) << "a copy taken before the move";
        const auto gold = [](const ResourcePack& price) { return price.Amount(ResourceType::HardCurrency); };
        EXPECT_LE(gold(bought.CurrentCost()), gold(DeliveryManager::Instance()->GetSpeedUpCost(bought.duration)));
    }
    // Only the delivery's own time passes here, not the days taken off the clock, so the end
    // itself must have moved and not just the time shown.
    Restart(bought.duration + 1);
    EnterLobby();
    EXPECT_EQ(DamageLevel(), 3);
    EXPECT_EQ(completions, 1);
}

TEST_F(Upgrades, ADeliverySavedWithTimesOfYearsTakesNoLongerThanItsLevelsOwnTime) {
    EXPECT_TRUE(DeliveryManager::Instance()->StartDelivery(Artillery, 1, UpgradeType::Damage, 3));
    // Read from the level's own settings before the saved text is replaced, to have a value that
    // the edit cannot touch.
    const float own = DeliveryManager::Instance()->GetDeliveryTimer(Artillery, 1, UpgradeType::Damage, 3);
    // Edited by hand: a length of a thousand years, and an end as far off as the date's form goes.
    Engine::Preferences::SetString("UpgradesDelivery", R"({"Upgrades":[{"CannonType":"Artillery","CannonID":1,)"
                                                       R"("UpgradeType":"Damage","UpgradeLevel":3,"Duration":3.2e10,)"
                                                       R"("End":9000000000000000000}]})");
    // The manager reads the edited text only when the game starts again.
    Restart();
    EnterLobby();
    const DeliveryData running = DeliveryManager::Instance()->GetCurrentDeliveries(Artillery, 1).at(0);
    EXPECT_EQ(running.duration, own);
    EXPECT_NEAR(running.SecondsLeft(), own, 1);

    Restart(own + 1);
    EnterLobby();
    EXPECT_EQ(DamageLevel(), 3);
    EXPECT_EQ(completions, 1);
}

// A delivery whose length is left out of its saved text still waits for its end, and shows and prices what is left.
TEST_F(Upgrades, ADeliverySavedWithoutItsLengthShowsAndPricesTheTimeToItsEnd) {
    EnterLobby();
    // The saved end is a date in its binary number form, here ten minutes from now.
    const std::string end = std::to_string(Engine::DateTime::Now().AddSeconds(600).ToBinary());
    Engine::Preferences::SetString("UpgradesDelivery", R"({"Upgrades":[{"CannonType":"Artillery","CannonID":1,)"
                                                       R"("UpgradeType":"Damage","UpgradeLevel":3,"End":)" +
                                                           end + "}]}");
    Restart();
    EnterLobby();
    const DeliveryData running = DeliveryManager::Instance()->GetCurrentDeliveries(Artillery, 1).at(0);
    EXPECT_NEAR(running.SecondsLeft(), 600, 1);
    // With no length saved, the price has to come from the time to the end; 600 seconds cost 10 by
    // the table of the last test.
    EXPECT_GT(running.CurrentCost().Amount(ResourceType::HardCurrency), 0) << "hurrying it is not free";
    EXPECT_EQ(DamageLevel(), 1);

    Restart(601);
    EnterLobby();
    EXPECT_EQ(DamageLevel(), 3);
    EXPECT_EQ(completions, 1);
}

TEST_F(Upgrades, ADeliveryOfNoTimeArrivesInsideTheCallAndASubscriberWaitsHalf) {
    EnterLobby();
    // False means that nothing is left to wait for. The level is installed and the handler has run
    // before the call returns, so no frame is needed before the checks.
    EXPECT_FALSE(DeliveryManager::Instance()->StartDelivery(Artillery, 1, UpgradeType::Armor, 2));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Player::Instance()->GetUpgradeLevel(Artillery, 1, UpgradeType::Armor), 2);

    Subscribe();
    // 1800 seconds is half of the full hour that this level takes without a subscription.
    EXPECT_EQ(DeliveryManager::Instance()->GetDeliveryTimer(Artillery, 1, UpgradeType::Damage, 3), 1800);
}

TEST_F(Upgrades, SpeedingUpCostsMoreTheMoreTimeIsLeft) {
    // Up to 60 seconds, and for a time already past, it is free. Beyond that the price is rounded
    // up, so 61 costs 1. 330 lies halfway between 60 and 600 and costs 5, half of 10; from 600 to
    // 2100 the price grows by 1 for every 100 seconds.
    for (auto [left, gold] : {std::pair{-5, 0}, {60, 0}, {61, 1}, {330, 5}, {600, 10}, {2100, 25}, {5000, 40}}) {
        EXPECT_EQ(DeliveryManager::Instance()->GetSpeedUpCost(left).Amount(ResourceType::HardCurrency), gold) << left;
    }
}

}  // namespace
}  // namespace GameCore
