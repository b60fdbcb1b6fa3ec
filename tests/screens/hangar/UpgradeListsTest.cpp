/*
 * These tests check how hangar upgrade rows, lists and buttons present an installed part and its
 * next level. Two builders make the parts: one a single stat, the other a part holding it. A row
 * gets the next part and the installed one, and its state, texts and visible children are then
 * compared. Most tests place stored prefabs, while the list test writes its own row template
 * first. The later tests cover the light band after an upgrade and the choice of tweeners for a
 * button, some of them by running the world for set times.
 */
#include <gtest/gtest.h>

#include "engine/canvas/text/Label.h"
#include "engine/scene/SceneObject.h"
#include "screens/hangar/UICannonUpgradeSelect.h"
#include "screens/hangar/UIUpgradeSelect.h"
#include "screens/widgets/buttons/UIButtonAnimator.h"
#include "support/Screens.h"
#include "toolkit/text/Loc.h"
#include "ui/effects/Shine.h"
#include "ui/tweener/DunmarTweener.h"

using namespace Engine;
using namespace GameCore;

namespace {

// The value shown for an installed part is base plus delta. A maximum below the base describes a
// stat that improves as it falls, so the range ends at the larger of the two: base 3 and maximum
// 1.5 give 0 to 3. The name key is the same for every type.
ParameterData Stat(ParameterType type, float base, float delta, float max) {
    ParameterData stat;
    stat.Type = type;
    stat.Name = "UI/Parameters.Damage";
    stat.BaseValue = base;
    stat.ValueDeltaByUpgrades = delta;
    stat.MaxValue = max;
    stat.Range = Scope(0, std::max(base, max));
    return stat;
}

/// A part at `level` of 5 whose one stat has grown by `delta` over `base`.
std::shared_ptr<UpgradeData> Part(UpgradeType type, int level, ParameterData stat) {
    // The maximum level is fixed at 5, so level 5 makes a part that is at its top.
    auto part = std::make_shared<UpgradeData>();
    part->UpgradeType = type;
    part->NameLocalizationKey = "UI/Upgrade.Damage";
    part->Level = level;
    part->MaxLevel = 5;
    // Parameters are keyed by type, so the stat is stored under the type it carries itself.
    part->Parameters.insert_or_assign(stat.Type, stat);
    return part;
}

// Reads labels and active flags of a row's children; the paths must exist in the row.
class UpgradeLists : public Testing::ScreensTest {
protected:
    static std::string Text(const Ref<SceneObject>& row, std::string_view path) {
        return row->GetTransform()->Find(path)->Get<Label>()->Text();
    }
    static bool Active(const Ref<SceneObject>& row, std::string_view path) {
        return row->GetTransform()->Find(path)->GetObject()->IsActiveSelf();
    }
};

TEST_F(UpgradeLists, TheBarRowShowsTheNextLevelsChangeOnlyWhileSelected) {
    const Ref<SceneObject> row = world.Place("{use: screens/hangar/upgrade-button-bar}");
    const Ref<UpgradeSelectButtonBar> button = row->Get<UpgradeSelectButtonBar>();
    // The two deltas differ in meaning. The installed part's 20 makes the shown value, 100 + 20 =
    // 120, while the next part's 15 is written as the change itself, not worked out as 115 - 120.
    const auto installed = Part(UpgradeType::Damage, 2, Stat(ParameterType::Damage, 100, 20, 200));
    const auto next = Part(UpgradeType::Damage, 3, Stat(ParameterType::Damage, 100, 15, 200));
    button->Set(next, installed, std::nullopt, true);

    EXPECT_EQ(button->CurrentState(), UpgradeSelectButtonBase::State::CanUpgrade);
    EXPECT_EQ(Text(row, "Value"), "120");
    // An unselected row leaves the change empty but already shows the value and the installed
    // level, 2 of 5.
    EXPECT_EQ(Text(row, "Delta"), "");
    EXPECT_EQ(Text(row, "Level"), "2/5");

    button->Select();
    // Selecting adds the change and must leave the value as it was. The colour tag is part of the
    // label's text, so the comparison includes it.
    EXPECT_EQ(Text(row, "Value"), "120");
    EXPECT_EQ(Text(row, "Delta"), "<color=#5DB544>+ 15");
    EXPECT_TRUE(Active(row, "Bar"));
    // Deselecting must take the text away again, or a list would keep showing changes for rows
    // selected earlier.
    button->Deselect();
    EXPECT_EQ(Text(row, "Delta"), "");
}

TEST_F(UpgradeLists, AShorterReloadIsAGainWrittenWithAMinus) {
    const Ref<SceneObject> row = world.Place("{use: screens/hangar/upgrade-button-bar}");
    const Ref<UpgradeSelectButtonBar> button = row->Get<UpgradeSelectButtonBar>();
    // Reversed: the highest level reloads in 1.5 s, the first in 3.
    const auto installed = Part(UpgradeType::Reload, 1, Stat(ParameterType::ReloadSpeed, 3, 0, 1.5f));
    // The next level's delta is negative: 3 s goes down by 0.5 s. It is still written in the same
    // colour as a gain, with a minus and the number without its sign.
    const auto next = Part(UpgradeType::Reload, 2, Stat(ParameterType::ReloadSpeed, 3, -0.5f, 1.5f));
    button->Set(next, installed, std::nullopt, true);
    button->Select();
    EXPECT_EQ(Text(row, "Delta"), "<color=#5DB544>- 0.5");
}

TEST_F(UpgradeLists, ARowAtItsTopShowsTheBarAndMaxButNoChange) {
    const Ref<SceneObject> row = world.Place("{use: screens/hangar/upgrade-button-bar}");
    const Ref<UpgradeSelectButtonBar> button = row->Get<UpgradeSelectButtonBar>();
    const auto top = Part(UpgradeType::Damage, 5, Stat(ParameterType::Damage, 100, 100, 200));
    // At the top there is no further part, so the same one is passed as both next and installed.
    button->Set(top, top, std::nullopt, true);
    button->Select();
    EXPECT_EQ(button->CurrentState(), UpgradeSelectButtonBase::State::MaxLevel);
    EXPECT_EQ(Text(row, "Level"), "5/5");
    EXPECT_TRUE(Active(row, "Max"));
    EXPECT_TRUE(Active(row, "Bar"));
    // The Delta child must be switched off here, unlike the unselected row above, where its text
    // is just empty.
    EXPECT_FALSE(Active(row, "Delta"));
}

TEST_F(UpgradeLists, TheSimpleListMarksRecommendedPartsAndWritesTheTopLevelInCapitals) {
    // The template has to be written before the screen is placed, because the screen's layout
    // refers to it as test/upgrade-simple.
    world.WriteContent("templates/test/upgrade-simple.yaml", R"(
rect: {size: [400, 120]}
UpgradeSelectButton: {upgradeName: Name, level: Level, upgradeIco: Picture, selected: Selected, recommended: Mark,
                      parametersHolder: Stats, parametersTemplate: Stat}
children:
  - {name: Name, rect: {}, Label: {}}
  - {name: Level, rect: {}, Label: {}}
  - {name: Picture, rect: {}, Image: {}}
  - {name: Selected, active: false, rect: {}, Image: {}}
  - {name: Mark, active: false, rect: {}, Image: {}}
  - {name: Stats, rect: {}, VerticalLayout: {}}
  - name: Stat
    active: false
    rect: {size: [200, 40]}
    UIParameterSimple: {parameterValue: Value}
    children: [{name: Value, rect: {}, Label: {}}]
)");
    const Ref<SceneObject> screen = world.Place(R"(
rect: {size: [400, 600]}
UIUpgradeSelect: {template: Templates/Row, contentHolder: List}
children:
  - name: Templates
    active: false
    children: [{name: Row, use: test/upgrade-simple}]
  - {name: List, rect: {}, VerticalLayout: {}}
)");
    const Ref<UIUpgradeSelect> list = screen->Get<UIUpgradeSelect>();
    // The mark comes from the next part's flag, so it is set on the level 3 part and not on the
    // installed level 2 part.
    auto recommended = Part(UpgradeType::Damage, 3, Stat(ParameterType::Damage, 100, 15, 200));
    recommended->IsRecommended = true;
    const auto top = Part(UpgradeType::Armor, 5, Stat(ParameterType::Armor, 100, 50, 150));
    // Both lists hold the parts in the same order, Damage then Armor. The Armor part appears in
    // both as it is at its top.
    list->Set({recommended, top}, {Part(UpgradeType::Damage, 2, Stat(ParameterType::Damage, 100, 20, 200)), top},
              nullptr);
    ASSERT_EQ(list->Buttons().Count(), 2);

    const Ref<SceneObject> first = list->Buttons()[0]->GetObject();
    const Ref<SceneObject> second = list->Buttons()[1]->GetObject();
    // The row writes the installed level, 2, although the part on offer is level 3.
    EXPECT_EQ(Text(first, "Level"), Loc::Localized("UI/Lvl") + "2");
    EXPECT_TRUE(Active(first, "Mark"));
    EXPECT_TRUE(Active(first, "Stats"));
    // A part at its top has no next change, so its stats are hidden while the first row's stay
    // visible.
    EXPECT_FALSE(Active(second, "Stats"));

    Loc::SetLanguage("Russian");
    // The list is filled again after the language change so that its texts are written in Russian.
    // The buttons are then read from the list again, not from the objects fetched earlier.
    list->Set({recommended, top}, {recommended, top}, nullptr);
    EXPECT_EQ(Text(list->Buttons()[1]->GetObject(), "Level"), "МАКС.");

    // Selecting by type must mark the Armor row and no other. It must also leave that row's stats
    // hidden, since selection does not give a top part a next level.
    list->UpdateButtonsView(UpgradeType::Armor);
    EXPECT_TRUE(Active(list->Buttons()[1]->GetObject(), "Selected"));
    EXPECT_FALSE(Active(list->Buttons()[1]->GetObject(), "Stats"));
    EXPECT_FALSE(Active(list->Buttons()[0]->GetObject(), "Selected"));
}

}  // namespace

TEST_F(UpgradeLists, ADeliveredPartsButtonSendsOneBandOfLightAcrossItsCardAndRewinds) {
    using Moxley::UISystem::Components::UIColorShine;
    // Both prefabs are driven through their common base type, so the effect must work the same in
    // each.
    for (const char* kind : {"upgrade-button", "upgrade-button-bar"}) {
        SCOPED_TRACE(kind);
        const Ref<SceneObject> row = world.Place(std::string("{use: screens/hangar/") + kind + "}");
        const auto button = row->Get<UpgradeSelectButtonBase>();
        const auto shine = row->Get<UIColorShine>();
        ASSERT_TRUE(shine);
        // The rest position lies two band widths before 0, outside the 0 to 1 stretch checked
        // during the crossing. A width of 0.1 would give -0.2.
        const float start = -2.0f * shine->shineWidth;
        // A row may be filled with no installed part. Filling alone must leave the band at rest.
        button->Set(Part(UpgradeType::Damage, 3, Stat(ParameterType::Damage, 100, 15, 200)), nullptr, std::nullopt,
                    false);
        EXPECT_FLOAT_EQ(shine->shinePosition, start);

        button->PlayUpgradeAnimation();
        // At 0.3 s the band must be on the card. After one more second it must be back at the
        // start, ready for the next run.
        world.Run(0.3f);
        EXPECT_GT(shine->shinePosition, 0.0f);
        EXPECT_LT(shine->shinePosition, 1.0f);
        world.Run(1.0f);
        EXPECT_FLOAT_EQ(shine->shinePosition, start);

        // Filled again while the band is crossing, the card is plain at once.
        button->PlayUpgradeAnimation();
        world.Run(0.3f);
        // No time is run between this call and the check, so filling itself has to rewind the
        // band, not a later frame.
        button->Set(Part(UpgradeType::Damage, 4, Stat(ParameterType::Damage, 100, 30, 200)), nullptr, std::nullopt,
                    false);
        EXPECT_FLOAT_EQ(shine->shinePosition, start);
    }
}

TEST_F(UpgradeLists, TheUpgradeButtonShakesInsteadOfBouncingAtTheTopLevel) {
    const Ref<SceneObject> screen = world.Place("{use: screens/hangar/upgrade-select}");
    const auto select = screen->Get<UICannonUpgradeSelect>();
    const auto button = screen->GetTransform()->Find("Upgrade");
    const auto animator = button->Get<UIButtonAnimator>();
    // Looks the tweener up among the button's children, so the comparison below is with the very
    // object and not with a copy.
    const auto tweener = [&](std::string_view name) { return button->Find(name)->Get<DunmarTweener>(); };
    const auto part = Part(UpgradeType::Damage, 5, Stat(ParameterType::Damage, 100, 100, 200));

    // The order true, false, true covers both changes. A button that took Shake once and never
    // gave it back, or the reverse, would fail on a later pass.
    for (const bool isMaxLevel : {true, false, true}) {
        select->SetUpgradeButton(part, isMaxLevel, [](const std::shared_ptr<UpgradeData>&) {});
        EXPECT_EQ(animator->clickTweener, tweener(isMaxLevel ? "Shake" : "Bounce"));
    }
}

// The list holds one tweener, so 0 is its one valid index; -1 and 1 lie just outside at either
// end.
TEST_F(UpgradeLists, ATweenerSwitchChangesNothingForAnIndexWithoutATweener) {
    const Ref<SceneObject> button = world.Place(R"({UIButtonAnimator: {clickTweener: Bounce},
        UIButtonAnimatorTweenerSwitch: {Tweeners: [Bounce]},
        children: [{name: Bounce, DunmarTweener: {playOnEnable: false}}]})");
    const auto animator = button->Get<UIButtonAnimator>();
    const auto tweenerSwitch = button->Get<UIButtonAnimatorTweenerSwitch>();
    for (const int index : {-1, 1}) {
        tweenerSwitch->SetClickTweener(index);
        tweenerSwitch->SetPressTweener(index);
    }
    // The click tweener must still be the one from the layout, and the press tweener, which the
    // layout leaves unset, must stay empty.
    EXPECT_EQ(animator->clickTweener, button->GetTransform()->Find("Bounce")->Get<DunmarTweener>());
    EXPECT_FALSE(animator->pressTweener);

    // This object has the switch but no UIButtonAnimator. The index is valid, so the calls get
    // past the range question and must simply return; the test passes if they do not fail.
    const Ref<SceneObject> alone = world.Place(R"({UIButtonAnimatorTweenerSwitch: {Tweeners: [Bounce]},
        children: [{name: Bounce, DunmarTweener: {playOnEnable: false}}]})");
    alone->Get<UIButtonAnimatorTweenerSwitch>()->SetClickTweener(0);
    alone->Get<UIButtonAnimatorTweenerSwitch>()->SetPressTweener(0);
}
