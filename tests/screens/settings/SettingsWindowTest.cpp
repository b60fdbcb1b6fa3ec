#include <gtest/gtest.h>

#include <deque>
#include <functional>

#include "engine/canvas/text/Label.h"
#include "engine/storage/Preferences.h"
#include "platform/UrlOpener.h"
#include "screens/settings/UIGameSettings.h"
#include "services/kit/core/CorvellKitConfig.h"
#include "services/kit/core/PrefsStorage.h"
#include "support/Screens.h"
#include "ui/elements/UIManager.h"

using namespace Engine;
using namespace GameCore;

namespace {

class SettingsWindow : public Testing::ScreensTest {
protected:
    SettingsWindow() { world.Place("{use: managers/audio}"); }

    void Open() {
        UIManager::MainLayer()->AddState({UIKey<UIGameSettings>()});
        Settle();
    }
    void Close() {
        UIManager::MainLayer()->CloseTopState();
        Settle();
    }
    Ref<Label> InstallId() {
        return UIManager::MainLayer()
            ->GetElement<UIGameSettings>()
            ->GetTransform()
            ->Find("Panel/Body/Footer/UserId")
            ->Get<Label>();
    }
};

TEST_F(SettingsWindow, TheInstallIdShowsOnceItIsKnownAndNeverAsAPlaceholder) {
    ASSERT_EQ(CorvellKit::PrefsStorage::InstallId(), CorvellKit::PrefsStorage::NoId);
    Open();
    EXPECT_TRUE(InstallId()->GetObject()->IsActiveInHierarchy());
    EXPECT_EQ(InstallId()->Text(), "");
    Close();

    // Tracked while the window was away: the next showing has it.
    CorvellKit::PrefsStorage::SetInstallId(41);
    Open();
    EXPECT_EQ(InstallId()->Text(), "41");
}

TEST_F(SettingsWindow, AProductionBuildShowsNoInstallId) {
    CorvellKit::CorvellKitConfig::Get().Server.EnvironmentId = 2;
    CorvellKit::PrefsStorage::SetInstallId(41);
    Open();
    EXPECT_FALSE(InstallId()->GetObject()->IsActiveInHierarchy());
}

// The window shows each choice as made the moment it is tapped, so a kill right after it must not bring the old one
// back: it reaches the disk in its own frame, however recently the frames before it were saved.
TEST_F(SettingsWindow, EachChoiceSurvivesAKillRightAfterItsTap) {
    Open();
    const auto find = [](std::string_view path) {
        return UIManager::MainLayer()->GetElement<UIGameSettings>()->GetTransform()->Find(path);
    };
    const std::pair<std::string_view, std::function<void()>> choices[] = {
        {"QualityLevel", [&] { touch.Tap(find("Panel/Body/Quality/Tap")); }},
        {"Scene_SFXVolume", [&] { touch.Tap(find("Panel/Body/Sound/Toggle")); }},
        {"MusicVolume", [&] { touch.Tap(find("Panel/Body/Music/Toggle")); }},
        {"Language",
         [&] {
             touch.Tap(find("Panel/Body/Links/Language"));
             Settle();
             Preferences::Commit();
             touch.TapText("Русский");
         }},
    };
    for (const auto& [key, tap] : choices) {
        SCOPED_TRACE(key);
        Preferences::Commit();
        const std::string before = Preferences::AsText(key);
        const std::string onDisk = world.OnDisk(key);
        tap();
        world.RunFrames(1);
        ASSERT_NE(Preferences::AsText(key), before) << "the tap made a choice";
        EXPECT_NE(world.OnDisk(key), onDisk);
    }
}

/// Takes every address, and answers each as the system would.
struct AnsweringOpener : Platform::IUrlOpener {
    std::shared_future<bool> Open(const std::string& url) override {
        opened.push_back(url);
        return answers.emplace_back().get_future().share();
    }

    std::deque<std::promise<bool>> answers;
    std::vector<std::string> opened;
};

// With no mail program to take the letter, the player is told where to write it; a letter that opens says nothing.
TEST_F(SettingsWindow, WriteToUsShowsTheAddressWhereNoMailProgramTakesTheLetter) {
    for (const bool taken : {true, false}) {
        SCOPED_TRACE(taken);
        const auto opener = std::make_shared<AnsweringOpener>();
        Platform::IUrlOpener::Install(opener);
        Open();
        touch.TapText("Write to us");
        ASSERT_EQ(opener->opened.size(), 1u);
        EXPECT_TRUE(opener->opened[0].starts_with("mailto:support@ironhowl.example?subject="));
        world.Run(1);
        EXPECT_FALSE(Shows("support@ironhowl.example")) << "the system has not answered yet";
        opener->answers[0].set_value(taken);
        world.Run(0.5f);
        EXPECT_EQ(Shows("support@ironhowl.example"), !taken);
        Close();
        Settle();
        EXPECT_FALSE(Shows("support@ironhowl.example")) << "the address goes with the window";
    }

    // Tapped twice before the system answers: the address is shown once, and goes with the window.
    const auto opener = std::make_shared<AnsweringOpener>();
    Platform::IUrlOpener::Install(opener);
    Open();
    touch.TapText("Write to us");
    world.Run(0.1f);
    touch.TapText("Write to us");
    ASSERT_EQ(opener->opened.size(), 2u);
    for (std::promise<bool>& answer : opener->answers) {
        answer.set_value(false);
        world.Run(0.1f);
    }
    world.Run(0.5f);
    EXPECT_TRUE(Shows("support@ironhowl.example"));
    Close();
    Settle();
    EXPECT_FALSE(Shows("support@ironhowl.example")) << "the address of the first tap goes with the window too";
    Platform::IUrlOpener::Install(nullptr);
}

}  // namespace
