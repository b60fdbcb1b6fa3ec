#include <gtest/gtest.h>

#include "engine/canvas/text/Label.h"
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

}  // namespace
