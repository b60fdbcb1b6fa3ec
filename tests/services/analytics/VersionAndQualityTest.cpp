/*
 * Checks the version check that can hold the lobby, the rating window and the choice of graphics
 * quality. The version tests serve a small JSON file from a scripted server and run the
 * controller's routine until it ends or the dialog stops it; the result is yes, no or empty when
 * no answer could be had. The rating tests tap and point at the real window and read the saved
 * stars, the store visits and the events. The graphics test compares device data with a
 * configuration it writes itself.
 */
#include <gmock/gmock.h>

#include "engine/Application.h"
#include "engine/net/Network.h"
#include "engine/storage/Preferences.h"
#include "game/flow/UIStateCollection.h"
#include "platform/Device.h"
#include "services/analytics/quality/GraphicsQualityConfig.h"
#include "services/analytics/version/GameVersionController.h"
#include "services/analytics/version/UIRateUs.h"
#include "support/Records.h"
#include "support/SavingFails.h"
#include "support/Screens.h"
#include "support/ScriptedServer.h"
#include "ui/elements/UILayer.h"
#include "ui/elements/UIManager.h"

namespace GameCore {
namespace {

using namespace Engine;
using namespace Testing;
using testing::ElementsAre;
using UI::RateUs::UIRateUs;
using Version::GameVersionController;

class VersionCheck : public ScreensTest {
protected:
    // The server member is ready before this body runs, so its address can go into the
    // controller's settings.
    VersionCheck() { world.Place("GameVersionController: {versionFileURL: '" + server.Url() + "/version'}"); }

    static std::string FileOf(const std::string& version) { return JSONObject().Add("Version", version).ToString(); }

    // The handle tells whether the lobby is still held: the routine runs on for as long as the
    // dialog is up.
    RoutineHandle Check() { return world.Start(GameVersionController::Instance()->TryToShowVersionDialog()); }

    ScriptedServer server;
    const std::string own = Platform::Device::ApplicationVersion();
};

TEST_F(VersionCheck, OnlyAReadableHigherVersionOutdatesTheGame) {
    // An equal or lower version leaves the game current, and an added part counts as higher, so
    // own + ".0" outdates it. A lone "1000", a part that is not a number, a version given as a
    // JSON number and a page that is not JSON all give no answer. These come after cases with an
    // answer, so a result left over from an earlier check would be noticed.
    const std::pair<std::string, std::optional<bool>> cases[] = {
        {FileOf(own), true},  {FileOf("0.0"), true},  {FileOf(own + ".0"), false},    {FileOf("1000.0"), false},
        {FileOf("1000"), {}}, {FileOf("1000.x"), {}}, {R"({"Version": 1000.0})", {}}, {"<html>", {}},
    };
    for (const auto& [file, isActual] : cases) {
        server.On("/version", {file});
        const auto check = world.Start(GameVersionController::Instance()->CompareGameVersion());
        // The comparison waits for the server, so the result may be read only once the routine has
        // ended.
        ASSERT_TRUE(world.RunUntil([&] { return !check.IsRunning(); }));
        EXPECT_EQ(GameVersionController::Instance()->IsActual(), isActual) << file;
    }
}

TEST_F(VersionCheck, AServerThatNeverFinishesHoldsTheLobbyForFiveSeconds) {
    Network::SetPatience({});
    // The answer begins but never completes, so only a limit on the whole wait can free the lobby;
    // 5.2 seconds is just past it.
    server.On("/version", {.body = "{", .delivery = ScriptedServer::Delivery::Dripping});
    const auto lobby = Check();
    world.Run(5.2f);
    EXPECT_FALSE(lobby.IsRunning());
}

// A file that cannot be had leaves the game usable: no dialog, and the warning names what the request met.
TEST_F(VersionCheck, ASetAddressThatFailsWarnsAndShowsNoDialog) {
    server.On("/version", {.body = "gone", .status = 404});
    const auto lobby = Check();
    ASSERT_TRUE(world.RunUntil([&] { return !lobby.IsRunning(); }));
    EXPECT_FALSE(GameVersionController::Instance()->IsActual().has_value());
    // A 404 is a complete answer from the server, yet it must count as a failure and leave the
    // result empty. The message for an address that was never set must not appear in its place.
    EXPECT_EQ(world.Logged("Failed to load game version from file share: <result>ProtocolError</result>"), 1);
    EXPECT_EQ(world.Logged("No version file is set"), 0);
}

// The game as shipped names no version file: it has none to fall behind, and a player's terminal is not warned of a
// failed check at every start.
TEST_F(ScreensTest, AGameGivenNoVersionFileChecksNothingAndWarnsOfNothing) {
    // Built on ScreensTest because the VersionCheck fixture would give the controller an address.
    world.Place("GameVersionController: {}");
    const auto lobby = world.Start(GameVersionController::Instance()->TryToShowVersionDialog());
    ASSERT_TRUE(world.RunUntil([&] { return !lobby.IsRunning(); }));
    EXPECT_FALSE(GameVersionController::Instance()->IsActual().has_value());
    EXPECT_EQ(world.Logged("Failed to load game version"), 0);
}

TEST_F(VersionCheck, TheDialogHoldsTheLobbyUntilACheckFindsTheGameCurrent) {
    server.On("/version", {FileOf("1000.0")});
    const auto lobby = Check();
    Settle();
    EXPECT_TRUE(Shows("your progress is safe"));
    // Escape must not close the dialog, and Enter opens the store without closing it. The lobby is
    // still held after both.
    touch.Hit(Key::Escape);
    touch.Hit(Key::Enter);
    Settle();
    EXPECT_THAT(Recorded("urls", "open", "url"), ElementsAre(UIRateUs::StoreURL));
    EXPECT_TRUE(lobby.IsRunning());

    server.On("/version", {FileOf(own)});
    // Losing and regaining focus, as on a return from the store, starts a new check. The server
    // now names the game's own version, so the dialog closes and the lobby goes on.
    world.App().SetFocused(false);
    world.App().SetFocused(true);
    Settle();
    EXPECT_FALSE(lobby.IsRunning());
}

TEST_F(VersionCheck, TheDialogDoesNotSayThatProgressIsSafeWhileTheGameCannotBeSaved) {
    world.AllowError("Cannot save the game");
    server.On("/version", {FileOf("1000.0")});
    // The object makes saving fail for as long as it lives, so it needs a name and has to exist
    // before the dialog is opened.
    const SavingFails failing;
    // The handle is dropped here on purpose: the routine keeps running in the world without it,
    // and just the dialog's text matters.
    Check();
    Settle();
    EXPECT_TRUE(Shows("what you have done since it was last saved is lost"));
    EXPECT_FALSE(Shows("your progress is safe"));
}

using RateUs = ScreensTest;

TEST_F(RateUs, SavesTheStarsAndSendsOnlyAPleasedPlayerToTheStore) {
    struct Case {
        const char* control;
        int saved;
        size_t storeVisits;
    };
    // The store visits are a running total, so the case that adds one comes last. Closing the
    // window saves 0 stars; the fallback of -1 tells that apart from nothing having been saved.
    for (const auto [control, saved, storeVisits] :
         {Case{"Body/Stars/Star3", 3, 0}, {"TitleBar/Close", 0, 0}, {"Body/Stars/Star4", 4, 1}}) {
        SCOPED_TRACE(control);
        UIManager::MainLayer()->AddState(UIStateCollection::RateUs(CampaignManager::RateUsTry::FirstShow));
        Settle();
        const auto window = UIManager::MainLayer()->GetElement<UIRateUs>();
        touch.Tap(window->GetTransform()->Find(std::string("Panel/") + control));
        EXPECT_FALSE(window->IsActive());
        EXPECT_EQ(Preferences::GetInt("RateUs", -1), saved);
        EXPECT_EQ(Recorded("urls", "open", "url").size(), storeVisits);
    }
    // Closing without a rating sends no event, so three windows give two.
    EXPECT_THAT(AnalyticsEvents(),
                ElementsAre(R"(rate_us_stars {"time_1":"star_3"})", R"(rate_us_stars {"time_1":"star_4"})"));
}

// No star is lit before the player points at one; then it and those before it are, as the rating a tap gives.
TEST_F(RateUs, TheStarsLightUpToTheOneUnderTheMouseOrTheFinger) {
    UIManager::MainLayer()->AddState(UIStateCollection::RateUs(CampaignManager::RateUsTry::FirstShow));
    Settle();
    const auto window = UIManager::MainLayer()->GetElement<UIRateUs>();
    const auto star = [&](int place) {
        return window->GetTransform()->Find(fmt::format("Panel/Body/Stars/Star{}", place));
    };
    // Draws the five stars as text, so "***.." means that the first three are lit. This makes a
    // wrong fill visible at once in a failed check.
    const auto lit = [&] {
        std::string shown;
        for (int place = 1; place <= 5; place++)
            shown += star(place)->Find("Lit")->GetObject()->IsActiveSelf() ? '*' : '.';
        return shown;
    };
    EXPECT_EQ(lit(), ".....");

    // The window opened by itself, and points at nothing while it holds taps.
    world.Run(UIElement::TapHoldSeconds);
    // The mouse is a pointer of its own beside the fixture's touch, since hovering lights stars
    // without a press. Moving back out to the corner puts them all out again.
    Touch mouse(world, InputEvent::Mouse);
    mouse.Move(Touch::MiddleOf(star(3)));
    world.RunFrames();
    EXPECT_EQ(lit(), "***..");
    mouse.Move(Touch::MiddleOf(star(5)));
    world.RunFrames();
    EXPECT_EQ(lit(), "*****");
    mouse.Move({10, 10});
    world.RunFrames();
    EXPECT_EQ(lit(), ".....");

    // A finger lights the stars when it goes down, but the rating is saved on release.
    touch.Press(Touch::MiddleOf(star(2)));
    world.RunFrames();
    EXPECT_EQ(lit(), "**...");
    touch.Release();
    EXPECT_EQ(Preferences::GetInt("RateUs", -1), 2);
}

TEST(GraphicsQuality, TheDeviceDecidesUntilThePlayerHasChosen) {
    using enum GraphicsQualityLevel;
    World world;
    world.WriteContent("configs/GraphicsQualityConfig.yaml", R"(
        type: GraphicsQualityConfig
        graphicsQualityDatas:
          - {qualityLevel: Low, androidRequirements: {deviceData: {ram: 10, cpuMax: 10}}}
          - {qualityLevel: Medium, androidRequirements: {deviceData: {ram: 100, cores: 99, cpuMax: 100}}})");
    // A device must meet both the memory and the processor speed of a level: 99 or 99 against 100
    // drops it to Low. The cores are not compared, since a single one passes where 99 are asked
    // for. A device below all levels still gets Low, and a processor speed of 0, which says
    // nothing about the device, gives Medium.
    const std::pair<AndroidDeviceData, GraphicsQualityLevel> cases[] = {
        {{100, 1, 100}, Medium}, {{99, 1, 100}, Low}, {{100, 1, 99}, Low}, {{1, 1, 1}, Low}, {{1, 1, 0}, Medium},
    };
    for (const auto& [device, level] : cases) {
        EXPECT_EQ(GraphicsQualityConfig::Instance()->GetQualityForAndroid(device), level) << device.ram;
    }

    // The chosen level is saved, so after the restart it is applied in place of the device's own.
    GraphicSettings::SetGraphicsQuality(Low);
    world.RunFrames();
    world.Restart();
    GraphicSettings::SetPlayerGraphicsQuality();
    EXPECT_EQ(Quality::Level(), Quality::Low);

    // 7 is not a level, and such a saved value ends up as High instead of being passed on.
    Preferences::SetInt(GraphicSettings::QUALITY_LEVEL, 7);
    GraphicSettings::SetPlayerGraphicsQuality();
    EXPECT_EQ(Quality::Level(), Quality::High);
}

}  // namespace
}  // namespace GameCore
