/*
 * Checks when the game schedules, moves and cancels its energy notification, and how it asks for
 * permission. The fixture installs a substitute for the system's notification service, whose
 * answer to a permission request is set by each test; the results are read from its status or from
 * the recorded calls. A notification needs permission first, so the tests that schedule one call
 * AskSystem(true) beforehand.
 */
#include <gmock/gmock.h>

#include "game/profile/Player.h"
#include "meta/energy/EnergyManager.h"
#include "platform/Notifications.h"
#include "services/analytics/notifications/PushNotificationController.h"
#include "support/Records.h"
#include "support/Rules.h"
#include "support/Screens.h"

namespace GameCore {
namespace {

using namespace Engine;
using namespace PushNotificationController;
using namespace Testing;
using enum Platform::INotifications::Status;

constexpr int EnergyId = 10000;

class Notifications : public ScreensTest {
protected:
    // Members are initialized before the constructor body runs, so system already exists when it
    // is installed here.
    Notifications() { Platform::INotifications::Install(system); }

    // The answer must be set before the request is made, and the frames afterwards let it reach
    // the game.
    void AskSystem(bool isGranted) {
        system->grantsPermission = isGranted;
        RequestUserAuthPermission();
        world.RunFrames();
    }

    std::shared_ptr<Platform::NotificationsStandIn> system = std::make_shared<Platform::NotificationsStandIn>();
};

TEST_F(Notifications, SpendingEnergySchedulesOneThatMovesAndIsCancelledWhenFull) {
    StartRules(world);
    AskSystem(true);
    const auto energy = EnergyManager::Instance();
    const auto spend = [] { Player::Resources().Subtract(Resource(ResourceType::EnergyCurrency, 1)); };
    // The start time is captured when the lambda is created, before anything is spent, so both
    // expected times count from the same moment.
    const auto inPeriods = [&, start = DateTime::Now()](int count) {
        return start.AddSeconds(energy->RegenerationDuration() * count).ToString();
    };

    // Starting from full energy makes the fire time predictable: one unit missing gives one
    // regeneration period, two give two. The second spend moves the scheduled notification instead
    // of sending another.
    energy->AddEnergy(energy->MaxEnergy(), true);
    spend();
    spend();
    EXPECT_THAT(Recorded("notifications", "Send", "fireTime"), testing::ElementsAre(inPeriods(1)));
    EXPECT_THAT(Recorded("notifications", "UpdateScheduled", "fireTime"), testing::ElementsAre(inPeriods(2)));
    EXPECT_EQ(system->GetStatus(EnergyId), Scheduled);

    // Adding the two missing units fills the energy again, so nothing is left to announce and the
    // status returns to Unknown.
    energy->AddEnergy(2, true);
    EXPECT_EQ(system->GetStatus(EnergyId), Unknown);
}

TEST_F(Notifications, OneInTheTrayIsClearedFirstAndARefusalEndsThemAll) {
    const auto schedule = [] {
        CreateNotification("a", "b", DateTime::Now().AddSeconds(60), NotificationType::Energy, false);
    };
    // Without permission the call leaves nothing scheduled.
    schedule();
    EXPECT_EQ(system->GetStatus(EnergyId), Unknown);

    AskSystem(true);
    schedule();
    // At 61 seconds the 60-second notification has fired and lies in the tray. The next call
    // merely clears it, which is why the status is Unknown, and it takes one more call to schedule
    // a new one.
    world.MoveClock(61);
    schedule();
    EXPECT_EQ(system->GetStatus(EnergyId), Unknown);
    schedule();
    EXPECT_EQ(system->GetStatus(EnergyId), Scheduled);

    // A refusal cancels what was scheduled and removes the channel as well.
    AskSystem(false);
    EXPECT_EQ(system->GetStatus(EnergyId), Unknown);
    EXPECT_FALSE(system->HasChannel(DefaultChannelID));
}

TEST_F(Notifications, AnOldSystemIsNotAsked) {
    // At this SDK level the refusal set up in the next line has no effect: notifications count as
    // allowed and the channel is created.
    system->sdkLevel = 23;
    AskSystem(false);
    EXPECT_TRUE(IsNotificationsAllowed());
    EXPECT_TRUE(system->HasChannel(DefaultChannelID));
}

TEST_F(Notifications, TheLobbyAsksOnceAndTheSystemHasTheLastWord) {
    AskSystem(false);
    world.RunFrames(1);
    ShowPopupAndRequestNotificationAuth();
    world.RunFrames(1);
    // The flag must be on disk while the popup is still open, not after it is answered.
    EXPECT_EQ(world.OnDisk("NotificationPopupWasShow"), "1") << "a kill while it is up does not show it again";
    Settle();
    touch.TapText("Notify me");
    Settle();
    // The first request came from AskSystem and the second from the tap. The player's consent in
    // the popup does not override the system's refusal.
    EXPECT_EQ(Recorded("notifications", "RequestPermission", "permission").size(), 2u);
    EXPECT_FALSE(IsNotificationsAllowed());

    ShowPopupAndRequestNotificationAuth();
    Settle();
    EXPECT_FALSE(Shows("Notify me"));
}

TEST_F(Notifications, AskingAgainWaitsOutItsCooldownAndGivesUpAfterThreeAnswers) {
    int sent = 0;
    const auto ask = [&] {
        RequestNotificationAuth([&] { ++sent; });
        Settle();
        return Shows("Notify me");
    };
    // Each round asks twice. The first request shows the popup, the second falls within the
    // cooldown and shows none, and 700 seconds are enough to end it. Six requests in all run the
    // callback once.
    for (int answers = 0; answers < 3; ++answers) {
        ASSERT_TRUE(ask());
        touch.Hit(Key::Escape);
        EXPECT_FALSE(ask());
        world.MoveClock(700);
    }
    EXPECT_EQ(sent, 1);
}

}  // namespace
}  // namespace GameCore
