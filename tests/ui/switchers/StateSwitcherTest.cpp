/*
 * Switches a tree of state switchers by name and checks what each one does to its target. The
 * outer switcher hands the state to its four siblings and to the inner switcher, which hands it on
 * to a text and a scene object.
 */
#include "ui/switchers/StateSwitcher.h"

#include <gtest/gtest.h>

#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/text/Label.h"
#include "support/Touch.h"

using namespace Engine;
using namespace GameCore;

TEST(StateSwitcher, PassesAStateOnAndAnUnknownOneOnlyEmptiesTexts) {
    Testing::World world;
    const auto canvas = Testing::PlaceCanvas(world, R"(
- name: Outer
  rect: {size: 100}
  Image: {sprite: solid}
  ColorSwitcher: {targetGraphic: ., switchableColors: {Win: "#00FF00"}}
  SpriteSwitcher: {targetImage: ., switchableSprites: {Win: ~}}
  EnabledSwitcher: {targetElements: [~, ".:Image"], switchableList: {Win: false}}
  RectTransformSwitcher: {targetRect: ., switchableRects: {Win: {AnchoredPosition: [5, 0], SizeDelta: [30, 40]}}}
  StateSwitcher:
    switchableElements: [".:ColorSwitcher", ".:SpriteSwitcher", ".:EnabledSwitcher", ".:RectTransformSwitcher", Inner]
  children:
    - name: Inner
      rect: stretch
      StateSwitcher: {switchableElements: [".:LocalizedTextSwitcher", ".:SceneObjectSwitcher"]}
      Label: {}
      LocalizedTextSwitcher: {textElement: ., switchableTexts: {Win: UI/Buy}}
      SceneObjectSwitcher: {targetSceneObjects: [Skull], stateSettings: {Win: false}}
      children: [{name: Skull}]
)");
    // The parent comes before its child: index 0 is Outer and index 1 is Inner.
    const auto switchers = canvas->GetAllInChildren<StateSwitcher>();
    const auto image = canvas->GetInChildren<Image>();
    const auto label = canvas->GetInChildren<Label>();

    switchers[0]->Switch("Win");
    EXPECT_EQ(label->Text(), "Buy");
    // The empty sprite listed for Win leaves the old one in place, and the empty target element is
    // passed over.
    EXPECT_TRUE(image->GetSprite() && !image->IsEnabled());
    EXPECT_EQ(image->GetRectTransform()->Size(), Vector2(30, 40));
    EXPECT_FALSE(Scenes::FindObject("Skull"));

    // State names are case-sensitive, so this one is unknown: the colour stays, the text is
    // emptied, and Inner still records the name.
    switchers[0]->Switch("win");
    EXPECT_EQ(image->GetColor(), Color::Green);
    EXPECT_EQ(label->Text(), "");
    EXPECT_EQ(switchers[1]->SelectedState(), "win");
}
