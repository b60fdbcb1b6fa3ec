/*
 * Follows the starter pack's badge in the lobby from the mission that brings it up to its removal
 * with the panel. The fixture lengthens the campaign, restarts the shop on it and builds the panel
 * by hand; the tests then win missions, tap, buy and raise shop events. Badge changes are read
 * after a few frames, since the panel does not act within the call that causes them. The mark's
 * state is kept in the preferences, so it outlives any one badge.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/canvas/text/Label.h"
#include "engine/core/BuildInfo.h"
#include "engine/core/Screen.h"
#include "engine/storage/Preferences.h"
#include "game/campaign/CampaignManager.h"
#include "screens/lobby/LobbyBadges.h"
#include "screens/lobby/LobbyPanels.h"
#include "screens/lobby/UILobby.h"
#include "shop/controllers/StarterPackPurchaseController.h"
#include "shop/widgets/UIShopSectionScroll.h"
#include "support/Shop.h"
#include "support/Touch.h"
#include "toolkit/text/Loc.h"
#include "ui/elements/UILayer.h"
#include "ui/elements/UIManager.h"

namespace Testing {
namespace {

using namespace GameCore;

// Reads the whole file as text; a path that does not open gives an empty string.
std::string ReadContent(const std::string& path) {
    std::ifstream file(std::filesystem::path(Engine::BuildInfo::SourceRoot()) / "tests/support/balance" / path);
    return {std::istreambuf_iterator<char>(file), {}};
}

/// The lobby's right panel over the shop's offers.
class RightPanel : public ShopTest {
protected:
    RightPanel() {
        // The badge waits for the main campaign's sixth mission: the fixed campaign is longer here.
        std::string missions = ReadContent("configs/registry/MissionsCollection.yaml");
        // Must match the registry's line to the letter, indentation and line end included, since
        // the insertion point is counted from where it is found.
        const std::string fourth = "          - &fourth {missionID: 4, sceneName: level, missionSceneName: mission}\n";
        std::string more;
        for (int id = 5; id <= 8; ++id)
            more += fmt::format("          - {{missionID: {}, sceneName: level, missionSceneName: mission}}\n", id);
        missions.insert(missions.find(fourth) + fourth.size(), more);
        world.WriteContent("configs/registry/MissionsCollection.yaml", missions);
        // The shop starts again after the registry is written, so that it runs on the longer
        // campaign.
        RestartShop();
        Engine::Screen::SetSize(1920, 1080);
        PlaceScreensAndAds(world);
        UIManager::MainLayer()->SetState({UIKey<UILobby>()});
        panel =
            world
                .Place(R"({LobbyRightPanelManager: {starterPackBadgePrefab: templates/screens/lobby/badges/starter-pack,
                                resourcePromoBadgePrefab: templates/screens/lobby/badges/resource-promo}})")
                ->Get<LobbyRightPanelManager>();
        // A second Initialize must leave one badge and one subscription: the tests expect one
        // child in the container and one call per press.
        for (int twice = 0; twice < 2; ++twice) {
            panel->Initialize(Controller().StarterPackController(), [this] { ++pressed; },
                              Controller().GetResourcePromoController(), {});
        }
        world.RunFrames(2);
    }

    Engine::Ref<UILobbyBadge_StarterPack> Badge() const { return panel->StarterPackBadge(); }
    bool Marked() const { return Badge()->GetTransform()->Find("Mark")->GetObject()->IsActiveSelf(); }
    // Counts the container's children of whatever kind, so a duplicate that StarterPackBadge()
    // does not return is noticed too.
    int Badges() const {
        return UIManager::MainLayer()->GetElement<UILobby>()->RightPanelContainer()->GetTransform()->ChildCount();
    }

    Engine::Ref<LobbyRightPanelManager> panel;
    Touch touch{world};
    int pressed = 0;
};

TEST_F(RightPanel, TheStarterPackBadgeFollowsTheOfferAndItsMarkGoesForGoodAtTheFirstPress) {
    Win(MissionMode::Main, 3);  // Main 4: on offer, but not in the lobby yet
    world.RunFrames(2);
    EXPECT_FALSE(Badge());

    Win(MissionMode::Main, 2);  // Main 6
    world.RunFrames(2);
    ASSERT_TRUE(Badge());
    EXPECT_EQ(Badges(), 1);
    EXPECT_TRUE(Marked());

    touch.Tap(Badge());
    EXPECT_EQ(pressed, 1);
    EXPECT_FALSE(Marked());
    // The key records the press beyond this badge's life, which is why the next pack's badge below
    // comes up unmarked.
    EXPECT_TRUE(Engine::Preferences::HasKey(UILobbyBadge_StarterPack::StarterPackBadgeOpened));

    // The next pack takes the bought one's place at once, without its mark.
    const auto first = Badge();
    ASSERT_TRUE(Buy(Controller().StarterPackController()->CurrentOffer())->IsSuccessful());
    world.RunFrames(3);
    ASSERT_TRUE(Badge());
    // The old reference tests false because its badge was destroyed, so the new badge is another
    // object and not the first one refilled.
    EXPECT_FALSE(first);
    EXPECT_EQ(Badges(), 1);
    EXPECT_FALSE(Marked());
}

TEST_F(RightPanel, TheShopsPromotionsShownClearTheMark) {
    Win(MissionMode::Main, 5);
    world.RunFrames(2);
    ASSERT_TRUE(Badge());
    // Scrolling to another section leaves the mark alone; the promotions' section clears it
    // without a tap on the badge.
    Template::Shop::Impl::UI::UIShopSectionScroll::ScrollToSectionEvent->Raise("Coins");
    EXPECT_TRUE(Marked());
    Template::Shop::Impl::UI::UIShopSectionScroll::ScrollToSectionEvent->Raise("Promo");
    EXPECT_FALSE(Marked());

    // The pack's name follows a change of language while the badge is up.
    const auto caption = Badge()->GetTransform()->Find("Caption")->GetObject()->Get<Engine::Label>();
    EXPECT_EQ(caption->Text(), "Starter pack");
    Loc::SetLanguage("Russian");
    EXPECT_EQ(caption->Text(), "Стартовый набор");
    Loc::SetLanguage("English");

    // The badge hangs in the lobby's container, so the panel has to take it away when it goes.
    Engine::Destroy(panel->GetObject());
    world.RunFrames(2);
    EXPECT_EQ(Badges(), 0);
}

}  // namespace
}  // namespace Testing
