/*
 * Opens bubbles in a test screen and checks when they go away and where their bodies lie. A bubble
 * gets its settings, a fixed point or a control to point at, and is then observed from outside, by
 * its visible text and the screen rectangle of its body. The placement tests rely on one order:
 * try the wanted side, flip to the opposite one if there is no room, then shift onto the screen.
 */
#include "ui/bubbles/Bubble.h"

#include "engine/core/Time.h"
#include "screens/widgets/buttons/UICommonButton.h"
#include "support/Screens.h"
#include "ui/elements/UIManager.h"

using namespace Engine;
using namespace GameCore;

namespace {

class Bubbles : public Testing::ScreensTest {
protected:
    // A bubble at a fixed point of the screen. The tests change further settings on the returned
    // copy before opening it.
    static BubbleSettings Hint(Vector2 point) {
        BubbleSettings settings(point);
        settings.text = "Not yet";
        return settings;
    }

    // The rectangle as it is at this moment; it has to be read again after the bubble moves.
    static Rect BodyOf(const Ref<UIBubble>& bubble) {
        return RectTransform::Of(bubble->GetTransform()->Find("Body"))->ScreenRect();
    }
};

TEST_F(Bubbles, OneOpenedByAClickStaysUntilTheNextTap) {
    const auto button = world.Place("use: ui/button", UIManager::MainLayer()->GetTransform())->Get<UICommonButton>();
    Ref<UIBubble> bubble;
    int hidden = 0;
    button->SetClickAction([&] {
        BubbleSettings settings(RectTransformBubbleTarget(button, RectTransformBubbleTarget::RectSide::Top));
        settings.text = "Not yet";
        bubble = Bubble::Set(settings);
        // Subscribed anew whenever a click opens the bubble. If an earlier subscription outlived
        // its bubble, the second round would count up twice and end at 3 instead of 2.
        bubble->OnHide.SubscribeStatic([&] { ++hidden; });
    });

    for (int round = 1; round <= 2; ++round) {
        // The tap that opens the bubble must not count as the tap that closes it, so the text
        // still has to be there two seconds later.
        touch.Tap(button);
        world.Run(2);
        EXPECT_TRUE(Shows("Not yet"));
        // Screen y grows upwards: the lower edge of the body lies above the upper edge of the
        // button.
        EXPECT_GT(BodyOf(bubble).y, RectTransform::Of(button)->ScreenRect().YMax());

        touch.Tap(Vector2(10, 10));
        Settle();
        EXPECT_FALSE(Shows("Not yet"));
        EXPECT_EQ(hidden, round);
    }
}

TEST_F(Bubbles, TimesOutInRealTime) {
    Time::SetScale(0);
    BubbleSettings settings = Hint({900, 500});
    settings.timeOut = 1;
    // With closing by tap switched off, the tap below changes nothing and only the time-out of one
    // second can end the bubble. It still shows at 0.8 seconds and is gone by 1.3, although game
    // time stands still.
    settings.isClosable = false;
    Bubble::Set(settings);

    touch.Tap(Vector2(10, 10));
    world.Run(0.8f);
    EXPECT_TRUE(Shows("Not yet"));
    world.Run(0.5f);
    EXPECT_FALSE(Shows("Not yet"));
}

TEST_F(Bubbles, FlipsOnceAndThenShiftsOntoTheScreen) {
    struct Case {
        const char* name;
        Vector2 point;
        Vector2 direction;
        float minHeight;
        Vector2 expectedSide;
    };
    // `expectedSide` tells where the body ends up as seen from the point. At the right edge the
    // wanted side above has room, so the body stays there and only slides left. In the last case
    // 800 fits neither above nor below 540: the body flips down once, then is pushed up onto the
    // screen, and does not flip back.
    for (const auto& [name, point, direction, minHeight, expectedSide] : {
             Case{"top edge", {900, 1050}, {0, 1}, 0, {0, -1}},
             {"right edge", {1900, 500}, {0, 1}, 0, {0, 1}},
             {"corner", {1900, 1050}, {0, 1}, 0, {0, -1}},
             {"left edge", {40, 500}, {-1, 0}, 0, {1, 0}},
             {"no room on either side", {900, 540}, {0, 1}, 800, {0, -1}},
         }) {
        SCOPED_TRACE(name);
        BubbleSettings settings = Hint(point);
        settings.direction = direction;
        settings.minHeight = minHeight;
        Bubble::ClearAll();
        const auto bubble = Bubble::Set(settings);
        Settle();

        const Rect body = BodyOf(bubble);
        // Positive when the middle of the body lies towards the expected side, whatever sideways
        // shift was added.
        EXPECT_GT(Dot(body.Center() - point, expectedSide), 0);
        // Clear of the screen's margin of 32.
        EXPECT_NEAR(Distance(body.Intersection({32, 32, 1856, 1016}).Size(), body.Size()), 0, 0.1f);
        // A further frame must not move it. A placement computed from its own last result could
        // jump between the two sides.
        world.RunFrames();
        EXPECT_EQ(BodyOf(bubble), body);
    }
}

TEST_F(Bubbles, OneThatFollowsItsControlAwayFromAnEdgeLiesAsIfOpenedThere) {
    struct Case {
        const char* name;
        Vector2 from;  ///< the button's middle at first, near an edge
    };
    // Far from the edges, so a bubble opened here needs neither flip nor shift.
    const Vector2 middle{900, 540};
    for (const auto& [name, from] :
         {Case{"shifted off the right edge", {1850, 540}}, {"flipped off the top edge", {900, 1040}}}) {
        SCOPED_TRACE(name);
        Bubble::ClearAll();
        const auto button =
            world.Place("use: ui/button", UIManager::MainLayer()->GetTransform())->Get<UICommonButton>();
        const auto place = [&](Vector2 at) { button->GetTransform()->SetPosition(Vector3(at, 0)); };
        const auto open = [&] {
            BubbleSettings settings(RectTransformBubbleTarget(button, RectTransformBubbleTarget::RectSide::Top));
            settings.text = "Not yet";
            settings.isClosable = false;
            const auto bubble = Bubble::Set(settings);
            Settle();
            return bubble;
        };
        place(middle);
        // The reference: where the body lies when the bubble is opened with the button already in
        // the middle. It is measured before anything has been near an edge.
        const Rect fresh = BodyOf(open());
        Bubble::ClearAll();
        place(from);
        const auto bubble = open();
        const Rect atEdge = BodyOf(bubble);
        const Rect control = RectTransform::Of(button)->ScreenRect();
        // Makes sure that the edge had an effect at all. If the body were centred above the button
        // as usual, the comparison below would pass without testing anything.
        ASSERT_FALSE(std::abs(atEdge.Center().x - control.Center().x) < 1 && atEdge.y > control.YMax())
            << "the edge moves the body off the middle above the button";

        // As a window resized moves it.
        place(middle);
        // The bubble is not opened again, it only follows its control. A shift or flip kept from
        // the edge would show up as a difference from `fresh`.
        world.RunFrames(2);
        const Rect followed = BodyOf(bubble);
        EXPECT_NEAR(followed.x, fresh.x, 0.5f);
        EXPECT_NEAR(followed.y, fresh.y, 0.5f);
        // The next case places a button of its own, and this one would otherwise stay on the
        // layer.
        Destroy(button->GetObject());
    }
}

}  // namespace
