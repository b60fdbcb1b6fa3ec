/*
 * These tests place ability widgets from inline layouts or a stored prefab, fill them with ability
 * data, and read back label text, active flags, positions and alpha. Layouts bind a widget's
 * fields to its children by path, so the names in a layout must match the paths the tests look up.
 * The scroll tests share one layout builder and follow one order: place, settle, fill, then
 * measure. Motion is checked by running the test world for fixed times against the half-second
 * duration set in that layout. The last test measures the real tile's text in two languages.
 */
#include <gtest/gtest.h>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/controls/ScrollView.h"
#include "engine/canvas/text/Label.h"
#include "engine/scene/SceneObject.h"
#include "meta/crew/CrewTypes.h"
#include "screens/crew/UICrewAbility.h"
#include "support/Screens.h"
#include "toolkit/text/Loc.h"
#include "ui/elements/UILayer.h"
#include "ui/elements/UIManager.h"

using namespace Engine;
using namespace GameCore;

namespace {

// Builds one Damage level. The scroll tests pass the same number as level and value, while the
// panel test uses a fractional value to check how the percentage is written.
CrewAbilityData Level(int level, float value, int cost = 100) {
    return {.crewAbilityType = CrewAbilityType::Damage, .level = level, .value = value, .ExpCost = cost};
}

// Gives the tests short ways to read a widget's children and to build the scroll under the main UI
// layer.
class CrewAbilityWidgets : public Testing::ScreensTest {
protected:
    // The path is relative to the widget's own transform and must lead to an object with a Label,
    // because the result of each lookup is used unchecked.
    static std::string Text(const Ref<Component>& widget, std::string_view path) {
        return widget->GetTransform()->Find(path)->Get<Label>()->Text();
    }
    // Reads the child's own active flag, so the answer does not depend on whether its parents are
    // active.
    static bool Shown(const Ref<Component>& widget, std::string_view path) {
        return widget->GetTransform()->Find(path)->GetObject()->IsActiveSelf();
    }

    // Builds a 500 high scroll whose rows are 100 high with 20 between them; the position checks
    // below rest on these sizes. The row template sits under an inactive parent, so it is not
    // itself a visible row. With no easing curve given, the default easing applies.
    Ref<UICrewAbilityScroll> PlaceScroll(bool reverse) {
        // The layout goes through fmt, so literal braces are doubled and the single pair after
        // isReverse takes the flag. A brace added without doubling would break the formatting.
        return world
            .Place(fmt::format(R"(
rect: {{size: [300, 500]}}
UICrewAbilityScroll: {{scrollElementTemplate: Templates/Row, scrollElementsHolder: View/Content, scrollView: View,
                      selection: Selection, selectionTweener: Selection, duration: 0.5, isReverse: {}}}
children:
  - name: Templates
    active: false
    children:
      - name: Row
        rect: {{size: [300, 100]}}
        CanvasGroup: {{}}
        UICrewAbilityScroll_Element: {{level: Level, value: Value, cost: Cost, group: ., rect: ., inactiveAlpha: 0.25}}
        children:
          - {{name: Level, rect: {{}}, Label: {{}}}}
          - {{name: Value, rect: {{}}, Label: {{}}}}
          - {{name: Cost, rect: {{}}, Label: {{}}}}
  - name: View
    rect: {{}}
    RectMask: {{}}
    ScrollView: {{content: Content}}
    children:
      - {{name: Content, rect: {{anchor: top, height: 0}}, VerticalLayout: {{spacing: 20, fill: true, align: top}}, ContentSizeFitter: {{height: true}}}}
  - name: Selection
    rect: {{size: [300, 100]}}
    DunmarTweener: {{playOnEnable: false, duration: 0.2, tweenDataList: [{{type: Scale, fromVector3: 1, toVector3: 1.1}}]}}
)",
                               reverse),
                   UIManager::MainLayer()->GetTransform())
            ->Get<UICrewAbilityScroll>();
    }

    // The template binds its group to the row object itself, so the row's own CanvasGroup holds
    // the alpha that the scroll changes.
    static float Alpha(const Ref<UICrewAbilityScroll_Element>& element) { return element->Get<CanvasGroup>()->Alpha(); }
};

TEST_F(CrewAbilityWidgets, TheAbilityPanelWritesTheLevelAfterItsWordAndHidesTheGainAtTheTop) {
    const Ref<UICrewAbility> panel = world
                                         .Place(R"(
rect: {size: [600, 300]}
UICrewAbility: {title: Title, level: Level, type: Type, value: Value, delta: Delta, ico: Icon, bar: Bar}
children:
  - {name: Title, rect: {}, Label: {}}
  - {name: Level, rect: {}, Label: {}}
  - {name: Type, rect: {}, Label: {}}
  - {name: Value, rect: {}, Label: {}}
  - {name: Delta, rect: {}, Label: {}}
  - {name: Icon, rect: {}, Image: {}}
  - name: Bar
    rect: {}
    UIBarAnimated: {frontFill: Front, backFill: Back}
    children: [{name: Front, rect: {}, Image: {}}, {name: Back, rect: {}, Image: {}}]
)")
                                         ->Get<UICrewAbility>();
    // The value has a fraction so that the test sees it kept: 2.5 must come out as "+2.5%", not
    // rounded.
    const CrewAbility third{.info = {}, .data = Level(3, 2.5f)};
    // The gain is the next level's value less the current one: 4 - 2.5 gives "+1.5%".
    panel->Set(third, Level(4, 4), [](CrewAbilityType) { return false; }, Scope(0, 10), false);
    // The word is looked up rather than written out, so this check holds in whichever language is
    // current.
    EXPECT_EQ(Text(panel, "Level"), Loc::Localized("UI/Lvl") + "3");
    EXPECT_EQ(Text(panel, "Value"), "+2.5%");
    EXPECT_EQ(Text(panel, "Delta"), "+1.5%");
    EXPECT_TRUE(Shown(panel, "Delta"));

    // Here the current data also stands in for the next level and the callback answers true, so
    // there is no gain to show. The Delta child must be switched off, not left with its earlier
    // text.
    panel->Set(third, third.data, [](CrewAbilityType) { return true; }, Scope(0, 10), false);
    EXPECT_FALSE(Shown(panel, "Delta"));
}

TEST_F(CrewAbilityWidgets, TheScrollCentresTheCurrentLevelUnderTheSelection) {
    const Ref<UICrewAbilityScroll> scroll = PlaceScroll(false);
    Settle();
    // The levels come in shuffled as 5, 1, 3, 2, 4 to show that the scroll orders its rows itself.
    scroll->Set(Level(3, 3), {Level(5, 5), Level(1, 1), Level(3, 3), Level(2, 2), Level(4, 4)});
    const auto& elements = scroll->Elements();
    ASSERT_EQ(elements.Count(), 5);
    // Index gives the level, not the place in the list: the row at place 0 has index 1.
    EXPECT_EQ(elements[0]->Index(), 1);
    EXPECT_EQ(elements[4]->Index(), 5);
    ASSERT_TRUE(scroll->SelectedElement());
    EXPECT_EQ(scroll->SelectedElement()->Index(), 3);
    EXPECT_EQ(Text(elements[2], "Level"), Loc::Localized("UI/Lvl") + "3");

    // The third row's middle lies 2 spacings and 2.5 heights down; the view's middle is 250 down.
    const Ref<RectTransform> content = scroll->GetTransform()->Find("View/Content")->Get<RectTransform>();
    // The column moves by the difference of the two distances: 2 * 20 + 2.5 * 100 = 290, less 250,
    // gives 40.
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 40);
    // Alpha falls with distance from the selection: full on the selected row, between the limits
    // one row away, and down to the layout's inactiveAlpha of 0.25 two rows away.
    EXPECT_FLOAT_EQ(Alpha(elements[2]), 1);
    EXPECT_FLOAT_EQ(Alpha(elements[0]), 0.25f);
    EXPECT_GT(Alpha(elements[1]), 0.25f);
    EXPECT_LT(Alpha(elements[1]), 1);

    scroll->RotateToCurrentElement(Level(5, 5));
    // At 0.2 s of the 0.5 s turn the column must have left 40. The next run brings the total to
    // 0.7 s, past the end, so the column must rest exactly on its target.
    world.Run(0.2f);
    EXPECT_GT(content->AnchoredPosition().y, 40);
    world.Run(0.5f);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, scroll->TargetOf(*elements[4]).y);
    EXPECT_FLOAT_EQ(Alpha(elements[4]), 1);
    EXPECT_FLOAT_EQ(Alpha(elements[2]), 0.25f);
}

TEST_F(CrewAbilityWidgets, WithoutACurveTheScrollEasesInAndOut) {
    const Ref<UICrewAbilityScroll> scroll = PlaceScroll(false);
    Settle();
    scroll->Set(Level(1, 1), {Level(1, 1), Level(2, 2), Level(3, 3), Level(4, 4), Level(5, 5)});
    const Ref<RectTransform> content = scroll->GetTransform()->Find("View/Content")->Get<RectTransform>();
    const float from = content->AnchoredPosition().y;
    const float to = scroll->TargetOf(*scroll->Elements()[4]).y;
    // The checks below divide by the distance between the two positions, so it must not be zero.
    ASSERT_NE(from, to);

    // A tenth of the way through its half second the column has covered far less than a tenth of the way, and at
    // nine tenths far more than nine tenths.
    scroll->RotateToCurrentElement(Level(5, 5));
    // 0.05 s of 0.5 s is a tenth of the time. Linear motion would give 0.1 here, while a smooth
    // ease such as 3t² - 2t³ gives 0.028, so the limit of 0.06 tells them apart.
    world.Run(0.05f);
    EXPECT_LT((content->AnchoredPosition().y - from) / (to - from), 0.06f);
    // The total is now 0.45 s, nine tenths of the time, and the limit mirrors the first one: 1 -
    // 0.06 = 0.94.
    world.Run(0.4f);
    EXPECT_GT((content->AnchoredPosition().y - from) / (to - from), 0.94f);
    world.Run(0.2f);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, to);
}

TEST_F(CrewAbilityWidgets, AReversedScrollPutsTheHighestLevelFirst) {
    const Ref<UICrewAbilityScroll> scroll = PlaceScroll(true);
    Settle();
    scroll->Set(Level(1, 1), {Level(1, 1), Level(2, 2), Level(3, 3)});
    // The order is turned round, but each row keeps its level as index, so place 0 now holds level
    // 3 and the selected level 1 is still found by its level.
    EXPECT_EQ(scroll->Elements()[0]->Index(), 3);
    EXPECT_EQ(scroll->SelectedElement()->Index(), 1);
    // The first level stands last, at the third place.
    EXPECT_FLOAT_EQ(scroll->ElementPosition(*scroll->SelectedElement()), 20 * 2 + 100 * 2.5f);
}

// The tile's effect never shrinks: it keeps the smallest size that text takes and wraps to three lines instead.
TEST_F(CrewAbilityWidgets, EveryAbilityTileHoldsItsWholeEffectInBothLanguages) {
    // Places the stored tile instead of an inline layout, because the box and font settings of the
    // real one decide whether the text fits.
    const Ref<SceneObject> tile =
        world.Place("{use: screens/crew/ability-button}", UIManager::MainLayer()->GetTransform());
    const Ref<Label> effect = tile->GetTransform()->Find("Effect")->Get<Label>();
    for (const char* language : {"English", "Russian"}) {
        // The language is set before the effect names are requested, so that each pass measures
        // that language's wording.
        Loc::SetLanguage(language);
        // Total closes the range, so a type added before it is measured without a change here.
        for (int type = 0; type < static_cast<int>(CrewAbilityType::Total); type++) {
            effect->SetText(StringUtils::GetEffectName(static_cast<CrewAbilityType>(type), true));
            // Adds the text to a failure message, which would otherwise not tell which type or
            // language overflowed.
            SCOPED_TRACE(effect->Text());
            EXPECT_TRUE(effect->FitsWhole());
        }
    }
}

}  // namespace
