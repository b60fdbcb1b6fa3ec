/*
 * Checks where rectangles end up on the screen, by building small canvases from YAML text and
 * comparing the outcome with expected rectangles. Coordinates start at the bottom left and grow
 * upwards; apart from the test that resizes the screen, the numbers assume 1920 by 1080. The first
 * tests place a lone box by anchors, margins and size. The later ones let layout groups place
 * children, first from a table and then in a shared card whose height follows its content. Changes
 * are mostly followed by a run of frames before anything is compared.
 */
#include "engine/canvas/Canvas.h"
#include "engine/canvas/layout/LayoutGroup.h"
#include "engine/canvas/text/Label.h"
#include "engine/core/Screen.h"
#include "support/Rects.h"
#include "support/Touch.h"

using namespace Engine;
using namespace Testing;

TEST(RectTransform, ShorthandPlacesTheRectangle) {
    struct Case {
        const char* rect;
        Rect expected;
    };
    // Four margins are left, top, right and bottom, so [10, 20, 30, 40] leaves 1920 - 10 - 30 =
    // 1880 by 1080 - 20 - 40 = 1020, with the lower edge at 40. Two are horizontal and vertical:
    // the bottom-right case lies at 1920 - 100 - 8 - 2 = 1810 and 16 + 4 = 20.
    for (const auto& [rect, expected] : {
             // Naming Case in the first entry gives the braced list its type, and the entries
             // after it rely on that.
             Case{"stretch", {0, 0, 1920, 1080}},
             {"{margins: [10, 20, 30, 40]}", {10, 40, 1880, 1020}},
             {"{size: [200, 100]}", {860, 490, 200, 100}},
             {"{anchor: top-left, size: 100, margins: 32}", {32, 948, 100, 100}},
             {"{anchor: bottom-right, size: 100, margins: [8, 16], offset: [-2, 4]}", {1810, 20, 100, 100}},
             {"{anchor: top, height: 80, margins: [32, 8]}", {32, 992, 1856, 80}},
             {"{anchor: top-right, pivot: center, size: 100}", {1870, 1030, 100, 100}},
             {"{anchor: [0.5, 0, 1, 0.5], margins: 10}", {970, 10, 940, 520}},
         }) {
        SCOPED_TRACE(rect);
        World world;
        const auto canvas = PlaceCanvas(world, fmt::format("[{{name: Box, rect: {}}}]", rect));
        EXPECT_TRUE(LiesAt(canvas->Find("Box"), expected));
    }
}

TEST(RectTransform, FollowsTheScreenAndKeepsWhatCodeSet) {
    World world;
    const auto canvas = PlaceCanvas(world, "[{name: Box, rect: {anchor: top-right, size: [300, 90]}}]");
    const auto box = RectTransform::Of(canvas->Find("Box"));

    // The box hangs by its top right corner, so this point is 30 left of and 30 below the anchor
    // at 1920, 1080.
    box->SetPosition({1890, 1050, 0});
    EXPECT_EQ(box->AnchoredPosition(), Vector2(-30, -30));
    box->SetSizeDelta({600, 90});
    // Copied after both changes, so the copy has to carry what code set and not what the YAML
    // said.
    const auto copy = Instantiate(box, canvas);

    Screen::SetSize(1600, 720);
    // The height is the tighter side and gives the scale 2/3: 600 by 90 becomes 400 by 60, the gap
    // of 30 becomes 20, and the left edge is 1600 - 20 - 400 = 1180.
    world.RunFrames();
    EXPECT_FLOAT_EQ(canvas->Get<Canvas>()->ScaleFactor(), 720.0f / 1080);
    EXPECT_TRUE(LiesAt(box, {1180, 640, 400, 60}));
    EXPECT_TRUE(LiesAt(copy, {1180, 640, 400, 60}));
}

TEST(Layout, GroupsPlaceTheirChildren) {
    struct Case {
        const char* group;
        const char* second;
        Rect firstRect, secondRect;
    };
    const char* fixed = "rect: {size: [200, 100]}";
    // The group is 1000 by 400 and children are centred unless aligned. With spacing 20 the row is
    // 100 + 20 + 200 = 320 wide and starts at (1000 - 320) / 2 = 340. The two wide grids mark the
    // wrapping limit: 400 + 200 + 400 just fits in one row, while a spacing of 201 sends the
    // second cell down to 320 - 201 - 80 = 39.
    for (const auto& [group, second, firstRect, secondRect] : {
             Case{"HorizontalLayout: {spacing: 20}", fixed, {340, 175, 100, 50}, {460, 150, 200, 100}},
             {"HorizontalLayout: {align: top-left, padding: 10, reverse: true}",
              fixed,
              {210, 340, 100, 50},
              {10, 290, 200, 100}},
             {"VerticalLayout: {align: bottom-right, spacing: 10}", fixed, {900, 110, 100, 50}, {800, 0, 200, 100}},
             {"HorizontalLayout: {expand: true, fill: true}", "rect: stretch", {0, 175, 100, 50}, {100, 0, 900, 400}},
             {"VerticalLayout: {}",
              "rect: {width: 10}, LayoutElement: {flexibleHeight: 1}",
              {450, 350, 100, 50},
              {495, 0, 10, 350}},
             {"HorizontalLayout: {}",
              "rect: {height: 128}, Image: {sprite: test/coin}",
              {386, 175, 100, 50},
              {486, 136, 128, 128}},
             {"HorizontalLayout: {}",
              "rect: stretch, LayoutElement: {ignoreLayout: true}",
              {450, 175, 100, 50},
              {0, 0, 1000, 400}},
             {"GridLayout: {cellSize: [400, 80], spacing: 200, align: top-left}",
              fixed,
              {0, 320, 400, 80},
              {600, 320, 400, 80}},
             {"GridLayout: {cellSize: [400, 80], spacing: 201, align: top-left}",
              fixed,
              {0, 320, 400, 80},
              {0, 39, 400, 80}},
             {"GridLayout: {cellSize: 100, columns: 1}", fixed, {450, 200, 100, 100}, {450, 100, 100, 100}},
         }) {
        SCOPED_TRACE(fmt::format("{} with {}", group, second));
        World world;
        const auto canvas = PlaceCanvas(world, fmt::format(R"(
            - {{name: Group, rect: {{anchor: bottom-left, size: [1000, 400]}}, {},
               children: [{{name: First, rect: {{size: [100, 50]}}}}, {{name: Second, {}}}]}})",
                                                           group, second));
        EXPECT_TRUE(LiesAt(canvas->Find("Group/First"), firstRect));
        EXPECT_TRUE(LiesAt(canvas->Find("Group/Second"), secondRect));
    }
}

namespace {

struct Card : testing::Test {
    // The members below are built from one another, so their order matters: the world, the canvas
    // in it, then what is found in the canvas.
    World world;
    Ref<RectTransform> canvas = PlaceCanvas(world, R"(
        - name: Card
          rect: {anchor: top, width: 400}
          VerticalLayout: {padding: 20, spacing: 10}
          ContentSizeFitter: {height: true}
          children:
            - {name: Inner, rect: stretch, VerticalLayout: {}, children: [{name: Text, rect: stretch, Label: {text: Hi, size: 40}}]}
            - {name: Picture, rect: {size: 100}})");
    Ref<RectTransform> card = RectTransform::Of(canvas->Find("Card"));
    Ref<RectTransform> picture = RectTransform::Of(card->Find("Picture"));
    Ref<Label> label = card->GetInChildren<Label>();
    // Height of one line of the label at size 40. The rest of the card is 2 * 20 padding + 10
    // spacing + 100 picture = 150.
    const float line = 46;
};

}  // namespace

TEST_F(Card, GrowsWithWrappedTextInNestedGroupsWithinOneFrame) {
    EXPECT_NEAR(card->Size().y, 150 + line, 0.01f);

    label->SetText("Seven words that need another whole line");
    world.RunFrames();
    // The text wraps at the card's 400 less the padding on both sides.
    EXPECT_NEAR(label->GetRectTransform()->Size().x, 360, 0.01f);
    EXPECT_NEAR(card->Size().y, 150 + 3 * line, 0.01f);

    picture->SetSize({100, 200});
    // Lays the card out at once, so the new height can be read without running a frame.
    Layout::RebuildNow(card);
    EXPECT_NEAR(card->Size().y, 250 + 3 * line, 0.01f);

    picture->GetObject()->SetActive(false);
    world.RunFrames();
    // A hidden child gives up its spacing as well as its height, which leaves only the padding of
    // 40.
    EXPECT_NEAR(card->Size().y, 40 + 3 * line, 0.01f);
    // The card hangs from the top edge, so it grows and shrinks at its lower end.
    EXPECT_NEAR(card->ScreenRect().YMax(), 1080, 0.01f);
}

TEST_F(Card, AnswersChangesOfItsChildren) {
    picture->SetAsFirstSibling();
    world.RunFrames();
    // Now first, the picture lies right under the padding: 1080 - 20 - 100 = 960.
    EXPECT_TRUE(LiesAt(picture, {910, 960, 100, 100}));

    Destroy(Instantiate(picture, card)->GetObject(), 0.1f);
    world.RunFrames();
    // The copy still counts until its delay is over, adding 100 and a spacing of 10.
    EXPECT_NEAR(card->Size().y, 260 + line, 0.01f);
    world.Run(0.2f);
    EXPECT_NEAR(card->Size().y, 150 + line, 0.01f);
}

TEST_F(Card, DoesNoWorkAtRestAndStaysFrozenWhenSwitchedOff) {
    const int rebuilds = Layout::RebuildCount();
    for (int frame = 0; frame < 10; frame++) {
        // Setting the same text again and moving the whole card change nothing inside it, so
        // neither may cause a rebuild.
        label->SetText("Hi");
        card->SetAnchoredPosition({frame, 0});
        world.RunFrames();
    }
    EXPECT_EQ(Layout::RebuildCount(), rebuilds);

    const Rect before = picture->ScreenRect();
    // With both components off, hiding the label must not pull the picture up into the freed room.
    card->Get<ContentSizeFitter>()->SetEnabled(false);
    card->Get<LayoutGroup>()->SetEnabled(false);
    label->GetObject()->SetActive(false);
    world.RunFrames();
    EXPECT_TRUE(LiesAt(picture, before));
}
