/*
 * Checks the cheats page against the game's real managers and saved values. The first test starts
 * every timer, reads them all through Timers(), skips time and compares the two readings; the
 * second wins missions up to the campaign's end. Both build a world and start the rules before
 * they touch any manager.
 */
#include <regex>

#include "admin/debugmenus/CheatsThrough_DebugMenu.h"
#include "engine/core/DateTime.h"
#include "engine/storage/Preferences.h"
#include "game/campaign/CampaignManager.h"
#include "game/campaign/ProgressionController.h"
#include "game/profile/Player.h"
#include "meta/crew/CrewUpgradeAdsManager.h"
#include "meta/daily/DailyGiftManager.h"
#include "meta/daily/DailyManager.h"
#include "meta/energy/EnergyManager.h"
#include "meta/promotions/CannonsPromoManager.h"
#include "meta/roulette/UIRoulette.h"
#include "support/Rules.h"
#include "support/Shop.h"

using namespace Engine;
using namespace GameCore;

namespace {

/// Each of the game's running timers, as hours from now to its end (or, for what counts from a moment in the past,
/// to that moment).
std::vector<double> Timers() {
    // A moment in the past gives negative hours, and a skip moves it the same way as a deadline:
    // -2 becomes -3, just as 3 becomes 2.
    const auto hours = [](DateTime at) { return (at - DateTime::Now()).TotalHours(); };
    // Picks one whole number out of a record saved as JSON text, or 0 if the member is not there.
    // The text is kept in a variable because the match refers into it.
    const auto number = [](std::string_view key, const char* member) {
        std::smatch found;
        const std::string text = Preferences::GetString(key);
        return std::regex_search(text, found, std::regex(std::string("\"") + member + "\":(-?[0-9]+)"))
                   ? std::stoll(found[1])
                   : 0LL;
    };
    Player& player = *Player::Instance();
    // The order matters: the day skip below reads positions 0 and 1. The last two entries are raw
    // tick counts turned into hours, not hours from now, so only their change between readings has
    // a meaning. The cast to double keeps the fractions of an hour.
    return {
        player.GetRestUnlimitedTimeForResource(ResourceType::EnergyCurrency).TotalHours(),
        hours(player.PremiumData.PremiumEndDate()),
        DailyManager::Instance()->DailyTimeRemaining().TotalHours(),
        hours(EnergyManager::Instance()->NextRegenerationTime()),
        CannonsPromoManager::Instance()->TimeLeft().TotalHours(),
        hours(RouletteButton::UnlockTime().value()),
        hours(DailyGiftManager::Instance()->GetDailyGiftData().lastGetGiftDate),
        static_cast<double>(std::stoll(Preferences::GetString("CrewUpgradeTime"))) / TimeSpan::TicksPerHour,
        static_cast<double>(number("ProgressionMain", "DailyRefresh")) / TimeSpan::TicksPerHour,
    };
}

}  // namespace

TEST(CheatsPage, TheTimeSkipShortensEveryTimerOfTheGameAtOnce) {
    Testing::World world;
    Testing::StartRules(world);
    Testing::Win(MissionMode::Main, 8);
    const int64_t refreshed = DateTime::UtcNow().AddHours(-2).ToBinary();
    // The doubled braces are how fmt writes a plain brace. The record is saved before the restart,
    // and the rules are started again after it.
    Preferences::SetString("ProgressionMain", fmt::format(R"({{"Campaign":1,"DailyRefresh":{}}})", refreshed));
    world.Restart(3600);
    Testing::StartRules(world);
    ASSERT_TRUE(Testing::StartShop(world));
    CannonsPromoManager::Instance()->TryToSetup(CampaignManager::CurrentCampaignMainMissionKey());
    Player& player = *Player::Instance();
    player.AddUnlimitedTimeToResource(ResourceType::EnergyCurrency, TimeSpan::FromDays(3));
    player.AddPremiumTime(TimeSpan::FromDays(3));
    Player::Resources().Subtract(Resource(ResourceType::EnergyCurrency, 5));
    world.RunFrames(2);
    // Timers() calls value() on the unlock time, so the button needs a saved time before the first
    // reading.
    Preferences::SetString(RouletteButton::timerKey, DateTime::Now().AddHours(3).ToString());
    DailyGiftManager::Instance()->GetDailyGiftData().lastGetGiftDate = DateTime::Now().AddHours(-2);
    // Timers() reads CrewUpgradeTime with stoll, which throws on text without a number, so the key
    // must hold one by now.
    CrewUpgradeAdsManager::Instance()->AddTime(TimeSpan());

    Admin::DebugMenus::CheatsThrough_DebugMenu page(&player);
    const std::vector<double> before = Timers();
    page.Skip1Hour();
    const std::vector<double> after = Timers();
    ASSERT_EQ(after.size(), before.size());
    // The tolerance of 0.01 hours is 36 seconds, which leaves room for the time that passes
    // between the readings.
    for (size_t timer = 0; timer < before.size(); timer++)
        EXPECT_NEAR(after[timer], before[timer] - 1.0, 0.01) << "timer " << timer + 1;

    // Only the two timers that were given three days are checked, as a whole day still fits in
    // them: 72 hours become 71 and then 47. The roulette's three hours would not last that long.
    page.Skip1Day();
    EXPECT_NEAR(Timers()[0], after[0] - 24.0, 0.01) << "unlimited energy";
    EXPECT_NEAR(Timers()[1], after[1] - 24.0, 0.01) << "premium";
}

TEST(CheatsPage, WinMissionsWinsNoMoreThanTheCampaignHasLeft) {
    Testing::World world;
    Testing::StartRules(world);
    Testing::Win(MissionMode::Main, 15);
    const int left = CampaignManager::GetMissionCountInCampaign(1, MissionMode::Main) - 15;
    // With nothing left to win, the checks below would prove nothing.
    ASSERT_GT(left, 0);
    Admin::DebugMenus::CheatsThrough_DebugMenu page(Player::Instance());
    // Taken before the wins, so that the later checks compare the gain and do not depend on how
    // the progression is counted.
    const int progression = ProgressionController::Instance()->GetMissionProgression(MissionMode::Main, 1);

    page.SetMissionsCount(100000);
    EXPECT_EQ(page.MissionsCount(), left) << "the console shows the bound";
    page.WinMissions();
    EXPECT_TRUE(CampaignManager::IsComplete(1, MissionMode::Main));
    EXPECT_EQ(ProgressionController::Instance()->GetMissionProgression(MissionMode::Main, 1), progression + left);

    // The page still holds its earlier count, so this shows that a finished campaign gains nothing
    // from another call.
    page.WinMissions();
    EXPECT_EQ(ProgressionController::Instance()->GetMissionProgression(MissionMode::Main, 1), progression + left)
        << "nothing is left to win";
}
