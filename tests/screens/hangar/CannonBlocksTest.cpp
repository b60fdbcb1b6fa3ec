/*
 * These tests fill the hangar's cannon blocks with guns from the real artillery configuration and
 * compare labels and visual states. Each block comes from an inline layout that binds the
 * component's fields to named children. Expected texts such as names, ranks and bonuses therefore
 * depend on the configured guns, and changing those guns can break a test without any change to
 * the widgets. The tab test also places its block under the main UI layer and taps it.
 */
#include <gtest/gtest.h>

#include "engine/canvas/text/Label.h"
#include "engine/scene/SceneObject.h"
#include "game/campaign/CampaignManager.h"
#include "game/configs/CannonConfigs.h"
#include "screens/hangar/UICannonNameInfo.h"
#include "screens/hangar/UICannonSelect.h"
#include "support/Screens.h"
#include "ui/elements/UILayer.h"
#include "ui/elements/UIManager.h"
#include "ui/switchers/StateSwitcher.h"

using namespace Engine;
using namespace GameCore;

namespace {

// Shares the lookup of a gun by id and of a label by path.
class CannonBlocks : public Testing::ScreensTest {
protected:
    // The id is looked up among Artillery guns, so a bare number in the tests is an id within that
    // type.
    static CannonData Gun(int id) { return CannonsConfig::Instance()->GetData(CannonType::Artillery, id); }
    // The path must lead from the block to an object with a Label, since the lookups are used
    // unchecked.
    static std::string Text(const Ref<SceneObject>& block, std::string_view path) {
        return block->GetTransform()->Find(path)->Get<Label>()->Text();
    }
};

TEST_F(CannonBlocks, TheDescriptionTellsARegularGunFromAPremiumOneWithItsBonus) {
    const Ref<SceneObject> block = world.Place(R"(
rect: {size: [400, 200]}
UICannonDescription: {typeText: Type, rankText: Rank, bonusText: Bonus}
children:
  - {name: Type, rect: {}, Label: {}}
  - {name: Rank, rect: {}, Label: {}}
  - {name: Bonus, rect: {}, Label: {}}
)");
    const Ref<UICannonDescription> description = block->Get<UICannonDescription>();
    // Gun 4 is the regular case. Its bonus line is still written, as "no bonus", rather than left
    // blank.
    description->SetData(Gun(4));
    EXPECT_EQ(Text(block, "Type"), "Regular");
    EXPECT_EQ(Text(block, "Rank"), "1-2");
    EXPECT_EQ(Text(block, "Bonus"), "no bonus");

    // The same block is filled again instead of a new one, so the premium look must replace every
    // text of the regular gun.
    description->SetData(Gun(2));
    EXPECT_EQ(Text(block, "Type"), "Premium");
    // The premium look also changes the colour of the type text, which a check of the words alone
    // would miss.
    EXPECT_EQ(block->GetTransform()->Find("Type")->Get<Label>()->GetColor(), Color::Black);
    EXPECT_EQ(Text(block, "Bonus"), "+25% silver");

    // The 122 mm gun earns gold, not silver.
    description->SetData(Gun(8));
    EXPECT_EQ(Text(block, "Bonus"), "+50% gold");
}

TEST_F(CannonBlocks, TheNameHeaderTakesTheRegularPremiumOrLockedLook) {
    // The switcher sits on the same object as the header, which is why the layout refers to it as
    // ".". The state names given to the header must match those listed in the switcher.
    const Ref<SceneObject> block = world.Place(R"(
rect: {size: [400, 200]}
StateSwitcher: {states: [None, Premium, PremiumMultiple, Locked]}
UICannonNameHeader: {noneState: None, premiumState: Premium, premiumMultipleState: PremiumMultiple,
                     lockedState: Locked, stateSwitcher: ., rankText: Rank, nameText: Name}
children:
  - {name: Rank, rect: {}, Label: {}}
  - {name: Name, rect: {}, Label: {}}
)");
    const Ref<UICannonNameHeader> header = block->Get<UICannonNameHeader>();
    // A regular gun takes the state bound to noneState, so the expected name is "None".
    header->SetData(Gun(1));
    EXPECT_EQ(block->Get<StateSwitcher>()->SelectedState(), "None");
    EXPECT_EQ(Text(block, "Rank"), "1");
    EXPECT_EQ(Text(block, "Name"), "45 mm Terrier");
    // Gun 2 follows on the same header, so the switcher must move from one state to the other.
    header->SetData(Gun(2));
    EXPECT_EQ(block->Get<StateSwitcher>()->SelectedState(), "Premium");
    // A gun of a campaign that the catalogue does not hold yet cannot be had.
    ASSERT_LT(CampaignManager::MaxCampaign(), 2);
    // The assertion above is a precondition: gun 6 counts as locked while the highest campaign is
    // below 2. Once campaign 2 exists, the test stops there and needs another gun, instead of
    // reporting a wrong state here.
    header->SetData(Gun(6));
    EXPECT_EQ(block->Get<StateSwitcher>()->SelectedState(), "Locked");
    EXPECT_EQ(Text(block, "Rank"), "2");
}

TEST_F(CannonBlocks, TypeTabsSelectTheirTypeAndNameItOnATap) {
    // The tab's own Image takes the touch. The On and Off pictures have catchesInput switched off
    // so that they do not get in the way of it. Each tab's data field names the type it stands
    // for.
    const Ref<SceneObject> block = world.Place(R"(
rect: {size: [800, 300]}
UICannonTypeSelect: {title: Title, description: Description, buttons: [Tabs/Artillery, Tabs/AAGun]}
children:
  - {name: Title, rect: {anchor: top, height: 40}, Label: {}}
  - {name: Description, rect: {anchor: top, height: 40, margins: [0, 40]}, Label: {}}
  - name: Tabs
    rect: {anchor: bottom, height: 100}
    children:
      - name: Artillery
        rect: {anchor: left, size: [200, 100]}
        Image: {}
        CannonTypeSelectButton: {data: Artillery, selectedView: On, unselectedView: Off}
        children: [{name: On, rect: {}, Image: {catchesInput: false}}, {name: Off, rect: {}, Image: {catchesInput: false}}]
      - name: AAGun
        rect: {anchor: right, size: [200, 100]}
        Image: {}
        CannonTypeSelectButton: {data: AAGun, selectedView: On, unselectedView: Off}
        children: [{name: On, rect: {}, Image: {catchesInput: false}}, {name: Off, rect: {}, Image: {catchesInput: false}}]
)",
                                               UIManager::MainLayer()->GetTransform());
    std::vector<CannonType> chosen;
    // The starting type is AAGun, the second tab, so the result cannot come from simply selecting
    // the first one.
    block->Get<UICannonTypeSelect>()->Set(CannonType::AAGun,
                                          [&chosen](const CannonType& type) { chosen.push_back(type); });
    // Reads a child's own active flag by its path within the block.
    const auto shown = [&block](std::string_view path) {
        return block->GetTransform()->Find(path)->GetObject()->IsActiveSelf();
    };
    // Each tab must show exactly one of its two views, so both are checked on both tabs. A tab
    // with both on or both off would fail.
    EXPECT_TRUE(shown("Tabs/AAGun/On"));
    EXPECT_FALSE(shown("Tabs/AAGun/Off"));
    EXPECT_FALSE(shown("Tabs/Artillery/On"));
    EXPECT_TRUE(shown("Tabs/Artillery/Off"));
    EXPECT_EQ(Text(block, "Title"), "AAGun");
    EXPECT_EQ(Text(block, "Description"), "AAGun description");

    // The block is settled before the touch, because the tap is aimed at the tab's place on
    // screen.
    Settle();
    touch.Tap(block->GetTransform()->Find("Tabs/Artillery"));
    // Comparing the whole list shows more than the right type: it must hold one entry, so filling
    // the block with AAGun did not call the callback, and one tap called it once.
    EXPECT_EQ(chosen, std::vector<CannonType>{CannonType::Artillery});
}

}  // namespace
