/*
 * Checks the tutorial nodes that draw over the screen, namely the veil with its hole, the finger,
 * the bubble, the highlight and the commander, against a real button on the main layer. Start
 * writes a graph, places a producer, initialises it and lets the screen settle, which leaves the
 * walk at the first node that waits for the player. Taps and keys then go in through `touch`, and
 * the outcome is read from the button's click count, the preference "Screen" and the elements
 * active on the cover layer. A test that walks a saved graph again clears that preference first,
 * or the walk would resume behind its checkpoint.
 */
#include <gtest/gtest.h>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Visibility.h"
#include "engine/canvas/controls/Button.h"
#include "engine/canvas/events/KeyShortcut.h"
#include "engine/core/Time.h"
#include "engine/storage/Preferences.h"
#include "missions/tutorial/UICommander.h"
#include "missions/tutorial/UIFocusFader.h"
#include "missions/tutorial/graph/TutorialProducer.h"
#include "screens/dialogs/Dialog.h"
#include "screens/widgets/animations/UIHighlightAnimation.h"
#include "support/Screens.h"
#include "ui/bubbles/UIBubble.h"
#include "ui/elements/UIManager.h"
#include "ui/elements/UIState.h"

using namespace Engine;
using namespace GameCore;

namespace {

/// How dark the graphs' veil is, darker than the intro's (0.5): the lobby behind it is dark already.
constexpr float VeilAlpha = 0.75f;

/// A screen object "panel" on the main layer with a button "Go" that counts its clicks, and a producer per graph.
class TutorialScreens : public Testing::ScreensTest {
protected:
    TutorialScreens() {
        world.AllowError("has not been initialized yet");
        // The button is off centre, so an overlay left in the middle of the screen does not match
        // it by chance.
        world.Place(
            "{name: panel, rect: stretch, children: [{name: Go, rect: {size: [300, 120], offset: [400, -300]},"
            " Image: {sprite: solid}, Button: {}}]}",
            UIManager::MainLayer()->GetTransform());
        go = Scenes::FindObject("panel/Go")->Get<Button>();
        go->OnClick.Subscribe(&clicks, [this] { ++clicked; });
    }

    // Each graph goes into the same file, so its progress is saved under "Screen" whichever nodes
    // it has. The producer is returned so that a test can destroy it in the middle of a lesson or
    // between two rounds.
    Ref<TutorialProducer> Start(std::string_view nodes, std::string_view connections) {
        world.WriteContent("configs/tutorials/Screen.yaml",
                           fmt::format("type: TutorialGraph\nnodes:\n{}\nconnections:\n{}\n", nodes, connections));
        const auto producer =
            world.Place("{TutorialProducer: {tutorialScenario: tutorials/Screen}}")->Get<TutorialProducer>();
        producer->Init();
        Settle();
        return producer;
    }

    template <class T>
    static bool IsShown(std::string key = {}) {
        // An element that is missing and one that is there but inactive both count as not shown.
        // Only the cover layer is searched.
        const auto element = UIManager::CoverLayer()->GetElement<T>(key);
        return element && element->IsActive();
    }

    Ref<Button> go;
    Receiver clicks;
    int clicked = 0;
};

// The focus, the finger and the bubble belong to one group and are up together. The hole of 320 by
// 140 leaves 10 on each side of the 300 by 120 button, and isTranslateClick hands the tap in the
// hole on to that button.
constexpr std::string_view FocusGroup = R"(
  - {kind: EntryNode, name: Start}
  - {kind: MultipleEntryNode, name: Group}
  - {kind: SetFocusNode, name: Focus, templateName: panel, targetElementPath: Go, holeSize: [320, 140],
     isTranslateClick: true}
  - {kind: ShowFingerNode, name: Finger, templateName: panel, targetElementPath: Go, direction: Down, offset: [0, 120]}
  - {kind: ShowBubbleNode, name: Bubble, templateName: panel, targetElementPath: Go, isMainLayer: true,
     bubbleText: Tap it}
  - {kind: CheckPointNode, name: Done, ScenarioStep: 1})";
// Start leads to the group alone. Its members are tied to it by their outputs, which run into
// Group.targets, and the checkpoint hangs on the group, so it is reached when the group as a whole
// is over.
constexpr std::string_view FocusGroupLinks = R"(
  - [Start.outputs, Group.inputs]
  - [Focus.outputs, Group.targets]
  - [Finger.outputs, Group.targets]
  - [Bubble.outputs, Group.targets]
  - [Group.outputs, Done.inputs])";

TEST_F(TutorialScreens, AFocusGroupCoversAllButItsControlAndPassesTheTapOn) {
    Start(FocusGroup, FocusGroupLinks);
    EXPECT_TRUE(IsShown<UIFocusFader>("Tutorial"));
    const auto veil = UIManager::CoverLayer()->GetElement<UIFocusFader>("Tutorial");
    EXPECT_NEAR(veil->GetTransform()->Find("Background")->GetObject()->Get<CanvasGroup>()->Alpha(), VeilAlpha, 0.01f);
    EXPECT_TRUE(IsShown<UIFingers>());
    const auto arrow = UIManager::CoverLayer()->GetElement<UIFingers>()->GetTransform()->Find("Arrow");
    ASSERT_TRUE(arrow && arrow->GetObject()->IsActiveInHierarchy());
    const Vector2 pointer = RectTransform::Of(arrow)->ScreenRect().Center();
    const Vector2 control = RectTransform::Of(go)->ScreenRect().Center();
    EXPECT_NEAR(pointer.x, control.x, 1);
    // Sideways the arrow must match the button within 1, while its height is checked loosely:
    // anything from 79 to 161 above the button's centre passes.
    EXPECT_NEAR(pointer.y, control.y + 120, 41);
    EXPECT_TRUE(Shows("Tap it"));
    EXPECT_GT(UIManager::CoverLayer()->GetElement<UIBubble>()->SortingOrder(), veil->SortingOrder())
        << "the hint lies dimmed under the veil";
    // Checked before the tap, so that the one click counted below can only come from it.
    EXPECT_EQ(clicked, 0);

    // The tap lands on the veil's hole, which lies over the button. One click is expected: the
    // veil must neither swallow the tap nor let it count twice.
    touch.Tap(Scenes::FindObject("panel/Go"));
    Settle();
    EXPECT_EQ(clicked, 1);
    EXPECT_EQ(Preferences::GetInt("Screen"), 1);
    EXPECT_FALSE(IsShown<UIFocusFader>("Tutorial"));
    EXPECT_FALSE(IsShown<UIFingers>());
    EXPECT_FALSE(Shows("Tap it"));
}

TEST_F(TutorialScreens, TheHoleTakesTheKeysOfItsControlOrEnterWhereItHasNone) {
    struct Case {
        const char* what;
        std::vector<Key> ownKeys;
        Key key;
    };
    // A control with a shortcut of its own is pressed by that key; one without is pressed by
    // Enter.
    for (const Case& c : {Case{"a control pressed by Space", {Key::Space}, Key::Space},
                          Case{"a control without a key", {}, Key::Enter}}) {
        SCOPED_TRACE(c.what);
        clicked = 0;
        // The round before saved step 1. Left in place, it would start this walk behind the
        // checkpoint, and no veil would come up.
        Preferences::DeleteKey("Screen");
        // The empty list of the second round also takes away the Space that the first round gave
        // to the same button.
        go->GetObject()->GetOrAdd<KeyShortcut>()->SetKeys(c.ownKeys);
        const auto producer = Start(FocusGroup, FocusGroupLinks);
        ASSERT_TRUE(IsShown<UIFocusFader>("Tutorial"));

        // Besides Escape, each round tries the key that the other round accepts: Enter where Space
        // is due, and Space where Enter is due.
        for (const Key other : {Key::Escape, c.key == Key::Enter ? Key::Space : Key::Enter}) {
            touch.Hit(other);
            Settle();
        }
        EXPECT_TRUE(IsShown<UIFocusFader>("Tutorial")) << "another key passed the lesson";
        EXPECT_EQ(clicked, 0);

        touch.Hit(c.key);
        Settle();
        EXPECT_EQ(clicked, 1);
        EXPECT_EQ(Preferences::GetInt("Screen"), 1);
        EXPECT_FALSE(IsShown<UIFocusFader>("Tutorial"));
        // The producer goes before the next one is started, so that two walks do not stand on the
        // same button.
        Destroy(producer->GetObject());
        Settle();
    }
}

// The upgrade lesson's two steps: a part is picked out, then the button that buys it. A key is the same wherever the
// lesson points, so a second press soon after the first one, before the player has had the buying step in view, must
// not buy.
constexpr std::string_view TwoSteps = R"(
  - {kind: EntryNode, name: Start}
  - {kind: SetFocusNode, name: Pick, templateName: panel, targetElementPath: Part, holeSize: [320, 140]}
  - {kind: SetFocusNode, name: Buy, templateName: panel, targetElementPath: Go, holeSize: [320, 140],
     isTranslateClick: true}
  - {kind: CheckPointNode, name: Done, ScenarioStep: 1})";
// The steps are chained without a group, so the press that ends Pick brings up Buy at once. Pick
// does not pass its tap on; Buy does, and a press taken too early there would click the button.
constexpr std::string_view TwoStepsLinks = R"(
  - [Start.outputs, Pick.inputs]
  - [Pick.outputs, Buy.inputs]
  - [Buy.outputs, Done.inputs])";

TEST_F(TutorialScreens, AKeyPressedBeforeTheNextStepWasInViewPressesNothingThere) {
    // The part lies in the opposite corner from the button, so the hole moves across the screen
    // between the steps while the key that answers it stays Enter.
    world.Place("{name: Part, rect: {size: [300, 120], offset: [-400, 300]}, Image: {sprite: solid}, Button: {}}",
                Scenes::FindObject("panel")->GetTransform());
    Start(TwoSteps, TwoStepsLinks);
    touch.Hit(Key::Enter);
    // Half a second after the first press the second step's veil is up but still too new to take a
    // key.
    world.Run(0.5f);
    ASSERT_TRUE(IsShown<UIFocusFader>("Tutorial"));
    // The press is posted by hand, one frame for each event, so that it falls at this moment; the
    // settling comes after it.
    for (const auto kind : {InputEvent::Kind::KeyDown, InputEvent::Kind::KeyUp}) {
        Input::Post({.kind = kind, .key = Key::Enter});
        world.RunFrames(1);
    }
    Settle();
    EXPECT_EQ(clicked, 0) << "the second press bought what the step had only just shown";
    EXPECT_TRUE(IsShown<UIFocusFader>("Tutorial"));

    // The same key works once the step has been in view: the early press was dropped, and it
    // neither ended the step nor blocked it.
    touch.Hit(Key::Enter);
    Settle();
    EXPECT_EQ(clicked, 1);
    EXPECT_EQ(Preferences::GetInt("Screen"), 1);
}

TEST_F(TutorialScreens, AWindowIsAboveALessonAndAnsweredAtOnceAndTheLessonGoesOnOnceItIsClosed) {
    // The window has to lie on top whichever came first, so both orders are played; an order that
    // followed the time of opening would fail in one of them.
    for (const bool windowFirst : {false, true}) {
        SCOPED_TRACE(windowFirst ? "the window opened first" : "the lesson began first");
        bool closed = false;
        const auto openWindow = [&] {
            Dialog::ShowSimpleMessage("Saving", "The game cannot be saved", "OK", true, [&] { closed = true; });
        };
        if (windowFirst) openWindow();
        Start(FocusGroup, FocusGroupLinks);
        if (!windowFirst) openWindow();
        Settle();
        // The dialog is found through its message and then upwards from that label, so the label
        // must exist at this point.
        const auto window = Visibility::LabelsWith("The game cannot be saved").front()->GetInParents<UIDialog>();
        const auto layer = UIManager::CoverLayer();
        // The three getters return different types; the list names the common base so that one
        // loop can compare them all with the window.
        for (const Ref<UIElement>& overlay :
             std::initializer_list<Ref<UIElement>>{layer->GetElement<UIFocusFader>("Tutorial"),
                                                   layer->GetElement<UIFingers>(), layer->GetElement<UIBubble>()})
            EXPECT_GT(window->SortingOrder(), overlay->SortingOrder()) << overlay->GetObject()->Name();

        touch.TapText("OK");
        Settle();
        EXPECT_TRUE(closed);
        EXPECT_EQ(Dialog::ActiveDialogs(), 0);
        // The tap on OK answered the window alone: the lesson is still up and waits for its own
        // tap.
        ASSERT_TRUE(IsShown<UIFocusFader>("Tutorial"));
        touch.Tap(Scenes::FindObject("panel/Go"));
        Settle();
        EXPECT_EQ(clicked, 1);
        EXPECT_EQ(Preferences::GetInt("Screen"), 1);
        EXPECT_FALSE(IsShown<UIFocusFader>("Tutorial"));
        // Both are reset for the second round, which counts from 0 and must begin at the entry.
        clicked = 0;
        Preferences::DeleteKey("Screen");
    }
}

TEST_F(TutorialScreens, AProducerThatGoesTakesItsOverlaysWithItAndPassesNoTapOn) {
    const auto producer = Start(FocusGroup, FocusGroupLinks);
    ASSERT_TRUE(IsShown<UIFocusFader>("Tutorial"));
    // The producer is removed while the group still waits for its tap, as when the scene it
    // belongs to goes away.
    Destroy(producer->GetObject());
    Settle();
    EXPECT_FALSE(IsShown<UIFocusFader>("Tutorial"));
    EXPECT_FALSE(IsShown<UIFingers>());
    EXPECT_FALSE(Shows("Tap it"));
    EXPECT_EQ(clicked, 0);
    // The default of -1 shows that nothing was saved: taking the lesson away must not count as
    // finishing it.
    EXPECT_EQ(Preferences::GetInt("Screen", -1), -1);
}

TEST_F(TutorialScreens, AFocusGroupStaysOnItsControlWhenTheControlMoves) {
    // The extra node continues the list in FocusGroup, while the links are given anew in full,
    // because the frames need their own line into Group.targets.
    Start(std::string(FocusGroup) + R"(
  - {kind: HighlightElementNode, name: Frames, templateName: panel, targetElementPath: Go,
     highlightAnimationTemplate: templates/ui/highlight, fromSize: [300, 120], animationOffset: [60, 60]})",
          R"(
  - [Start.outputs, Group.inputs]
  - [Focus.outputs, Group.targets]
  - [Finger.outputs, Group.targets]
  - [Bubble.outputs, Group.targets]
  - [Frames.outputs, Group.targets]
  - [Group.outputs, Done.inputs])");
    const auto centre = [](const auto& shown) { return RectTransform::Of(shown)->ScreenRect().Center(); };
    // Looks the hole up on each call and returns its first match, or an empty reference where
    // there is none.
    const auto hole = [] {
        for (const Ref<UIFocus>& focus : Scenes::FindAll<UIFocus>()) return focus;
        return Ref<UIFocus>();
    };
    const auto frames = Scenes::FindAll<UIHighlightAnimation>();
    ASSERT_TRUE(hole());
    ASSERT_EQ(frames.size(), 1u);
    const auto arrow = UIManager::CoverLayer()->GetElement<UIFingers>()->GetTransform()->Find("Arrow");
    const auto bubble = UIManager::CoverLayer()->GetElement<UIBubble>();
    ASSERT_TRUE(arrow && bubble);
    // The arrow and the bubble stand beside the button, so their distance from it is taken before
    // the move. Taken off again afterwards, it must lead back to the button's new centre; the hole
    // and the frames are centred on it and are compared directly.
    const Vector2 arrowFromControl = centre(arrow) - centre(go);
    const Vector2 bubbleFromControl = centre(bubble) - centre(go);

    // As a window resized moves it.
    RectTransform::Of(go)->SetAnchoredPosition(RectTransform::Of(go)->AnchoredPosition() + Vector2(-250, 180));
    // The overlays are given a tenth of a second to follow, with no tap and no restart of the
    // lesson.
    world.Run(0.1f);
    for (const auto& [what, at] : {std::pair{"hole", centre(hole())},
                                   {"frames", centre(frames[0])},
                                   {"arrow", centre(arrow) - arrowFromControl},
                                   {"bubble", centre(bubble) - bubbleFromControl}}) {
        SCOPED_TRACE(what);
        EXPECT_NEAR(at.x, centre(go).x, 1);
        EXPECT_NEAR(at.y, centre(go).y, 1);
    }
    // The tap goes to the button's new place, so the hole must let it through there and not only
    // be drawn there.
    touch.Tap(Scenes::FindObject("panel/Go"));
    Settle();
    EXPECT_EQ(clicked, 1);
    // The frames belong to the group and must go with it when the tap ends it.
    EXPECT_TRUE(Scenes::FindAll<UIHighlightAnimation>().empty());
}

TEST_F(TutorialScreens, ARingFingerGoesRoundItsControl) {
    // The finger stands alone here, without a veil or a group, so the ring is measured by itself.
    Start(R"(
  - {kind: EntryNode, name: Start}
  - {kind: ShowFingerNode, name: Ring, templateName: panel, targetElementPath: Go, fingerType: Rounded})",
          "  - [Start.outputs, Ring.inputs]");
    const auto ring = UIManager::CoverLayer()->GetElement<UIFingers>()->GetTransform()->Find("Ring");
    ASSERT_TRUE(ring && ring->GetObject()->IsActiveInHierarchy());
    const Rect around = RectTransform::Of(ring)->ScreenRect();
    const Rect control = RectTransform::Of(go)->ScreenRect();
    EXPECT_NEAR(around.Center().x, control.Center().x, 1);
    EXPECT_NEAR(around.Center().y, control.Center().y, 1);
    EXPECT_GT(around.width, control.width);
    // The ring's height is held against the button's width, its longer side: with a button laid
    // out as 300 by 120, a ring that merely cleared the 120 would be too small.
    EXPECT_GT(around.height, control.width);
}

TEST_F(TutorialScreens, AMissingControlIsLoggedAndItsNodeGoesOnWithoutAVeil) {
    world.AllowError("no control Gone under panel");
    // Gone is no child of the panel. The focus node would otherwise wait for a tap, so reaching
    // the checkpoint without one shows that it let the walk pass.
    Start(R"(
  - {kind: EntryNode, name: Start}
  - {kind: SetFocusNode, name: Focus, templateName: panel, targetElementPath: Gone, holeSize: [320, 140]}
  - {kind: CheckPointNode, name: Done, ScenarioStep: 1})",
          "  - [Start.outputs, Focus.inputs]\n  - [Focus.outputs, Done.inputs]");
    EXPECT_EQ(world.Logged("no control Gone under panel"), 1);
    EXPECT_FALSE(IsShown<UIFocusFader>("Tutorial"));
    EXPECT_EQ(Preferences::GetInt("Screen"), 1);
}

TEST_F(TutorialScreens, AGroupWhoseFocusControlIsMissingGoesOnAndTakesItsPointersAway) {
    world.AllowError("no control Gone under panel");
    // Only the focus points at a missing control; the finger and the bubble have a real one. With
    // no hole to tap nothing could end the group, so it has to end by itself and clear away the
    // pointers that did come up.
    Start(R"(
  - {kind: EntryNode, name: Start}
  - {kind: MultipleEntryNode, name: Group}
  - {kind: SetFocusNode, name: Focus, templateName: panel, targetElementPath: Gone, holeSize: [320, 140]}
  - {kind: ShowFingerNode, name: Finger, templateName: panel, targetElementPath: Go, direction: Down}
  - {kind: ShowBubbleNode, name: Bubble, templateName: panel, targetElementPath: Go, isMainLayer: true,
     bubbleText: Tap it}
  - {kind: CheckPointNode, name: Done, ScenarioStep: 1})",
          R"(
  - [Start.outputs, Group.inputs]
  - [Focus.outputs, Group.targets]
  - [Finger.outputs, Group.targets]
  - [Bubble.outputs, Group.targets]
  - [Group.outputs, Done.inputs])");
    EXPECT_EQ(world.Logged("no control Gone under panel"), 1);
    EXPECT_EQ(Preferences::GetInt("Screen"), 1);
    EXPECT_FALSE(IsShown<UIFocusFader>("Tutorial"));
    EXPECT_FALSE(IsShown<UIFingers>());
    EXPECT_FALSE(Shows("Tap it"));
}

TEST_F(TutorialScreens, TheCommanderStopsTheTimeUntilThePlayerPagesPastHisWordsByATapOrAKey) {
    // A battle's lesson speaks with the controls hidden: a player of the keyboard has nothing to tap.
    for (const Key key : {Key::None, Key::Enter, Key::Space}) {
        SCOPED_TRACE(key == Key::None ? "a tap on his words" : KeyName(key));
        Preferences::DeleteKey("Screen");
        // The talk holds the walk between Stop and Go, so the scale stays at 0 for as long as the
        // words are up, and they have to appear although the game's time stands.
        const auto producer = Start(R"(
  - {kind: EntryNode, name: Start}
  - {kind: SetTimeScaleNode, name: Stop, fTimeScale: 0}
  - {kind: ShowGeneralNode, name: Talk, text: Hold the line, isClickAnywhere: true}
  - {kind: SetTimeScaleNode, name: Go, fTimeScale: 1})",
                                    "  - [Start.outputs, Stop.inputs]\n  - [Stop.outputs, Talk.inputs]\n"
                                    "  - [Talk.outputs, Go.inputs]");
        EXPECT_TRUE(Shows("Hold the line"));
        EXPECT_EQ(Time::Scale(), 0);
        // Key::None marks the round that is played with a tap; the others press their key and
        // touch nothing.
        if (key == Key::None) {
            touch.TapText("Hold the line");
        } else {
            touch.Hit(key);
        }
        Settle();
        // Go is the node that sets the scale back to 1 and comes after the talk, so this shows
        // that the words were really passed.
        EXPECT_EQ(Time::Scale(), 1);
        EXPECT_FALSE(IsShown<UICommander>("Tutorial"));
        // Clears the producer away, so that the next round's commander comes from its own walk.
        Destroy(producer->GetObject());
        Settle();
    }
}

}  // namespace

namespace {

TEST_F(TutorialScreens, TheVeilDimsAgainWhenItComesBackAfterItWasHidden) {
    const auto layer = UIManager::CoverLayer();
    // The fader is driven through a layer state here, with no graph behind it, and is fetched
    // before it is first shown.
    const auto fader = layer->GetElement<UIFocusFader>("Tutorial");
    const auto background = fader->GetTransform()->Find("Background")->GetObject()->Get<CanvasGroup>();
    // The second round is the one that matters: the same fader has been shown and hidden once, and
    // its background must come back to the full veil and not keep what hiding left behind.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // The state is kept because closing needs the same one that was added.
        const auto state = UIState::Of({UIKey<UIFocusFader>("Tutorial")});
        layer->AddState(state);
        Settle();
        EXPECT_NEAR(background->Alpha(), VeilAlpha, 0.01f);
        layer->CloseState(state);
        Settle();
    }
}

}  // namespace
