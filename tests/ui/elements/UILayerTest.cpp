/*
 * Drives a layer of the user interface through its stack of states and reads back which elements
 * show and in which order. The fixture writes small screen templates and builds states from
 * letters, so that a whole stack can be compared as a short text such as "a10 b20". On this rest
 * the tests for stacking, for windows that wait for their turn, and for routines that wait on a
 * state. The others post taps and keys, or show and hide elements directly, to check what receives
 * input and which callbacks run.
 */
#include "engine/canvas/Canvas.h"
#include "engine/canvas/events/EventSystem.h"
#include "engine/canvas/events/KeyShortcut.h"
#include "engine/core/Time.h"
#include "screens/widgets/backdrops/UIBackground.h"
#include "screens/widgets/buttons/UICommonButton.h"
#include "support/Screens.h"
#include "ui/elements/UIElementInteractive.h"
#include "ui/elements/UIManager.h"
#include "ui/tweener/DunmarTweener.h"

using namespace Engine;
using namespace GameCore;

namespace {

class Layers : public Testing::ScreensTest {
protected:
    // The templates must exist before a test asks the layer for an element. "a", "b" and "c" are
    // plain elements; "page" is an animated one with a button, and the popup an interactive one
    // with the key "test". The doubled braces are how fmt writes a single brace.
    Layers() {
        for (const char* key : {"a", "b", "c"}) {
            world.WriteContent(fmt::format("templates/screens/test/{}.yaml", key),
                               fmt::format("{{extends: ui/screen, UIElement: {{key: {}}}}}", key));
        }
        world.WriteContent("templates/screens/test/page.yaml", R"(
extends: ui/screen
UIElementAnimated: {key: page}
children: [{name: Go, use: ui/button, rect: {anchor: bottom-left}}])");
        world.WriteContent("templates/screens/test/popup.yaml",
                           "{extends: ui/popup, UIElementInteractive: {key: test}}");
    }

    /// One element for each letter.
    static UIStatePtr State(std::string_view letters) {
        // The order of the letters is the order of stacking: the last one lies on top. An empty
        // text gives a state without elements.
        std::vector<UIKeyBase> keys;
        for (const char letter : letters) keys.push_back(UIKey<UIElement>({letter}));
        return UIState::Of(keys);
    }

    /// One that opens by itself, and so takes turns.
    static UIStatePtr Window(std::string_view letters) {
        const UIStatePtr state = State(letters);
        // Only the flag differs from a plain state. Without it the layer would open the state at
        // once over whatever is up.
        state->TakesTurns = true;
        return state;
    }

    /// The shown elements with their orders above the layer's base: "a10 b20".
    std::string Shown() const {
        // Goes through the keys alphabetically, not by height, so the numbers alone tell what lies
        // on top: "a40 b20 c30" has a uppermost.
        std::vector<std::string> shown;
        for (const char* key : {"a", "b", "c"}) {
            const auto element = layer->GetElement<UIElement>(key);
            // The layer also returns elements that are hidden at the moment; those are left out.
            if (!element->IsActive()) continue;
            shown.push_back(key + std::to_string(element->Get<Canvas>()->SortingOrder() - layer->SortingOrderBase()));
        }
        return fmt::to_string(fmt::join(shown, " "));
    }

    Ref<UILayer> layer = UIManager::MainLayer();
};

TEST_F(Layers, StatesStackAndComeBack) {
    const UIStatePtr lower = State("ab");
    std::string calls;
    lower->StateInitialization = [&] { calls += "i"; };
    lower->StateSpecificElementCustomization = [&] { calls += "c"; };
    lower->AfterStateAdded = [&] { calls += "a"; };

    layer->AddState(lower);
    EXPECT_EQ(Shown(), "a10 b20");
    layer->AddState(State("ca"));
    // Orders go up by 10 with each element. The new state takes 30 for c and 40 for a, which moves
    // up from 10 as it is in both states; b keeps its 20. Closing the state has to bring a back
    // down to 10 rather than hide it.
    EXPECT_EQ(Shown(), "a40 b20 c30");
    layer->CloseTopState();
    EXPECT_EQ(Shown(), "a10 b20");

    // Hides the states below without dropping them: c still gets 30, above the two hidden
    // elements, and closing it brings both back.
    layer->AddStateClean(State("c"));
    EXPECT_EQ(Shown(), "c30");
    layer->CloseTopState();
    EXPECT_EQ(Shown(), "a10 b20");
    // Initialisation ran once. Customisation and the call after adding ran three times: when the
    // state was added, and on each of its two returns to the top.
    EXPECT_EQ(calls, "icacaca");

    // Replaces the whole stack, so the orders start again at 10.
    layer->SetState(State("cb"));
    EXPECT_EQ(Shown(), "b20 c10");
    // With the only state closed, the layer falls back to its base state. After `Clean` not even
    // that one comes back, and closing on an empty layer does no harm.
    layer->BaseState = State("a");
    layer->CloseTopState();
    EXPECT_EQ(Shown(), "a10");
    layer->Clean();
    layer->CloseTopState();
    EXPECT_EQ(Shown(), "");
}

TEST_F(Layers, ClosingABuriedStateLeavesTheOthersInOrder) {
    const UIStatePtr middle = State("b");
    const UIStatePtr top = State("c");
    // The state without elements lies on top, so `top` is buried as well when it is closed.
    for (const UIStatePtr& state : {State("a"), middle, top, State("")}) layer->AddState(state);

    layer->CloseState(middle);
    // The gap stays: c keeps 30 although nothing is left at 20.
    EXPECT_EQ(Shown(), "a10 c30");
    layer->CloseState(top);
    EXPECT_EQ(Shown(), "a10");
}

TEST_F(Layers, WindowsThatOpenByThemselvesTakeTurns) {
    const UIStatePtr first = Window("b");
    const UIStatePtr second = Window("c");
    layer->AddState(State("a"));
    layer->AddState(first);
    layer->AddState(second);
    EXPECT_EQ(Shown(), "a10 b20") << "the second waits";
    // A state counts as held while it waits, not only once it is visible.
    EXPECT_TRUE(layer->Holds(second));
    layer->CloseTopState();
    EXPECT_EQ(Shown(), "a10 c20");
    layer->CloseTopState();
    EXPECT_EQ(Shown(), "a10");
    EXPECT_FALSE(layer->Holds(second));

    // Shares its element with the screen below. It never opened, so closing it must only take it
    // out of the queue; hiding its elements would make the screen itself disappear.
    const UIStatePtr overScreen = Window("a");
    layer->AddState(first);
    layer->AddState(overScreen);
    layer->CloseState(overScreen);
    EXPECT_EQ(Shown(), "a10 b20") << "a window closed before its turn hides nothing";
    layer->CloseTopState();
    EXPECT_EQ(Shown(), "a10");

    layer->AddState(first);
    layer->AddState(second);
    // Setting a new state empties the queue along with the stack. Otherwise the second window
    // would open over a screen it was not meant for.
    layer->SetState(State("a"));
    EXPECT_FALSE(layer->Holds(second)) << "a new screen forgets the windows of the last";
    EXPECT_EQ(Shown(), "a10");
}

TEST_F(Layers, AnAnswerToThePlayerOpensAtOnceAndTheOthersWaitForIt) {
    const UIStatePtr offer = Window("b");
    const UIStatePtr answer = Window("c");
    // Takes turns like the offer but does not wait itself: it ignores both a hold and a window
    // that is already up.
    answer->OpensAtOnce = true;
    layer->AddState(State("a"));
    {
        // The hold lasts as long as this object, so it needs a name and a block; an unnamed result
        // would release it at the end of the statement.
        const auto hold = layer->HoldTurns();
        layer->AddState(offer);
        EXPECT_EQ(Shown(), "a10") << "a held turn keeps the offer waiting";
        layer->AddState(answer);
        EXPECT_EQ(Shown(), "a10 c20");
    }
    // Releasing the hold is not enough while a window is up. The offer opens only when the answer
    // closes, and then at 20, the place the answer had.
    EXPECT_EQ(Shown(), "a10 c20") << "the offer waits for the answer to close";
    layer->CloseTopState();
    EXPECT_EQ(Shown(), "a10 b20");
    layer->CloseTopState();

    {
        const auto hold = layer->HoldTurns();
        layer->AddState(offer);
    }
    EXPECT_EQ(Shown(), "a10 b20") << "the last hold gone, the offer opens";
    layer->AddState(answer);
    EXPECT_EQ(Shown(), "a10 b20 c30") << "an answer opens over a window that is up";
}

/// Counts up once the state no longer waits for its turn.
Routine CountWhenItsTurnHasCome(Ref<UILayer> layer, UIStatePtr state, int* come) {
    // Layer and state are parameters by value, so they live on in the coroutine while it waits
    // over several frames. `come` is only a pointer, and its target must outlive the routine.
    co_await layer->WaitForTurn(std::move(state));
    ++*come;
}

TEST_F(Layers, AWindowKnowsWhenItsTurnHasComeOrIsForgotten) {
    const UIStatePtr first = Window("b");
    const UIStatePtr second = Window("c");
    layer->AddState(State("a"));
    layer->AddState(first);
    int come = 0;
    world.Start(CountWhenItsTurnHasCome(layer, first, &come));
    // Checked without running a frame: the wait for a state that is already open ends inside
    // `Start`.
    EXPECT_EQ(come, 1) << "one that did not wait goes on at once";

    layer->AddState(second);
    world.Start(CountWhenItsTurnHasCome(layer, second, &come));
    // Three frames with the first window still up, and the routine must not have moved on.
    world.RunFrames(3);
    EXPECT_EQ(come, 1);
    layer->CloseTopState();
    world.RunFrames();
    EXPECT_EQ(come, 2);
    EXPECT_TRUE(layer->Holds(second)) << "it has opened";
    layer->CloseTopState();

    layer->AddState(first);
    layer->AddState(second);
    world.Start(CountWhenItsTurnHasCome(layer, second, &come));
    layer->SetState(State("a"));
    world.RunFrames();
    // The wait also ends when the state is dropped from the queue, as a routine would hang forever
    // otherwise. The end alone does not say that the window opened; a caller has to ask `Holds` to
    // tell the two apart.
    EXPECT_EQ(come, 3);
    EXPECT_FALSE(layer->Holds(second)) << "a new screen forgot it";
}

TEST_F(Layers, AStateClosedWhenOnTopWaitsForTheWindowsOverItAndNotForOneTakenAway) {
    const UIStatePtr own = State("b");
    layer->AddState(State("a"));
    layer->AddState(own);
    // No frame is run before the check, so the state has to go within `Start`.
    world.Start(layer->CloseWhenOnTop(own));
    EXPECT_EQ(Shown(), "a10") << "on top, it goes at once";

    layer->AddState(own);
    layer->AddState(State("c"));
    // The routine now waits because c lies over the state. It closes neither c nor the buried
    // state, and acts in the frame after c has gone.
    world.Start(layer->CloseWhenOnTop(own));
    world.RunFrames(3);
    EXPECT_EQ(Shown(), "a10 b20 c30") << "the window over it stays";
    layer->CloseTopState();
    world.RunFrames();
    EXPECT_EQ(Shown(), "a10");

    layer->AddState(own);
    layer->AddState(State("c"));
    world.Start(layer->CloseWhenOnTop(own));
    // Takes `own` off the stack while the routine is still waiting for it. The routine has to end
    // here: if it went on watching, it would close the state as soon as it is added again below,
    // and b30 would be missing.
    layer->SetState(State("ac"));
    world.RunFrames(3);
    layer->AddState(own);
    world.RunFrames(3);
    EXPECT_EQ(Shown(), "a10 b30 c20") << "once a new screen has taken it away, it is left alone when shown again";
}

TEST_F(Layers, EscapeClosesOnlyWhatIsEasyToClose) {
    const UIStatePtr easy = State("b");
    easy->IsEasyToClose = true;
    layer->AddState(State("a"));
    layer->AddState(easy);

    // The first press closes b. The second meets the screen a, which is not marked as easy to
    // close, and must leave it alone.
    touch.Hit(Key::Escape);
    touch.Hit(Key::Escape);
    EXPECT_EQ(Shown(), "a10");
}

TEST_F(Layers, MergedStatesKeepBothSetUps) {
    std::string calls;
    const UIStatePtr own = State("a");
    const UIStatePtr other = State("b");
    own->StateInitialization = [&] { calls += "own "; };
    other->StateInitialization = [&] { calls += "other"; };
    other->AfterStateAdded = [&] { calls += " lost"; };

    // The other state's elements come below the own ones, b at 10 and a at 20. Its initialisation
    // is run after the own one, but its call after adding is not taken over.
    own->AddState(other, true);
    layer->AddState(own);
    EXPECT_EQ(Shown(), "a20 b10");
    EXPECT_EQ(calls, "own other");
}

TEST_F(Layers, AKeyNeedsExactlyOneTemplateOfItsClass) {
    // The new template inherits the key from "c", so two templates now answer to it.
    world.WriteContent("templates/screens/test/twin.yaml", "extends: screens/test/c");

    EXPECT_EQ(layer->GetElement<UIElement>("a"), layer->GetElement<UIElement>("a"));
    // "page" exists, but as an animated element. The lookup goes by class and key together, so
    // asking for a plain `UIElement` finds none, which is an error just like finding two. The line
    // before shows that repeated lookups return the same element.
    EXPECT_THROW(layer->GetElement<UIElement>("page"), std::logic_error);
    EXPECT_THROW(layer->GetElement<UIElement>("c"), std::logic_error);
}

TEST_F(Layers, APopupBlocksTheScreenAndGivesItBackWhilePaused) {
    // Game time stands still, so the fades below only finish if they run in real time.
    Time::SetScale(0);
    layer->AddState({UIKey<UIElementAnimated>("page")});
    const auto go = layer->GetElement<UIElementAnimated>("page")->GetInChildren<UICommonButton>();
    int clicks = 0;
    go->SetClickAction([&] { ++clicks; });

    layer->AddState({UIKey<UIBackground>("Shadow"), UIKey<UIElementInteractive>("test")});
    const auto popup = layer->GetElement<UIElementInteractive>("test");
    const auto close = popup->GetInChildren<UICommonButton>();
    close->SetClickAction([&] { layer->CloseTopState(); });
    // A few frames in, the popup must still be partly transparent, which proves that it fades in
    // rather than appearing at once.
    world.RunFrames(4);
    EXPECT_LT(popup->Get<CanvasGroup>()->Alpha(), 1.0f);
    Settle();
    EXPECT_EQ(popup->Get<CanvasGroup>()->Alpha(), 1.0f);
    // The button lies under the popup, and its tap must not get through.
    touch.Tap(go);
    EXPECT_EQ(clicks, 0);

    // The second tap must not close the screen below.
    touch.Tap(close);
    // Lands while the popup is fading out: it is still active right after, but may not act on a
    // click again. A second `CloseTopState` would take the page away too.
    touch.Tap(close);
    EXPECT_TRUE(popup->GetObject()->IsActiveSelf());
    Settle();
    EXPECT_FALSE(popup->GetObject()->IsActiveSelf());
    // With the popup gone the same button works, so the block was lifted and the page is still
    // there.
    touch.Tap(go);
    EXPECT_EQ(clicks, 1);
}

// Two screens with a button at the same place, and one elsewhere. The second tap of a double tap on the first
// screen's button, which opens the second screen, presses nothing there; a tap at the same place answers once the
// double tap's time is over, and a tap elsewhere, or the same button tapped twice, at once. A key is a finger that
// presses its control wherever it stands: Enter pressed twice opens the second screen and presses nothing there.
TEST_F(Layers, TheSecondTapOfADoubleTapPressesNothingThatTheFirstOpened) {
    struct Screen {
        const char* key;
        const char* goKeys;
        const char* otherKeys;
    };
    // Enter opens the map from the lobby and there belongs to "Other", which stands in another
    // corner. A guard that compared positions only would let the second Enter through.
    for (const Screen& screen : {Screen{"lobby", "[Enter]", "[Z]"}, Screen{"map", "[Space]", "[Enter]"}}) {
        world.WriteContent(fmt::format("templates/screens/test/{}.yaml", screen.key),
                           fmt::format(R"(
extends: ui/screen
UIElement: {{key: {}}}
children:
  - {{name: Go, use: ui/button, rect: {{anchor: bottom-left}}, KeyShortcut: {{keys: {}}}}}
  - {{name: Other, use: ui/button, rect: {{anchor: top-right}}, KeyShortcut: {{keys: {}}}}})",
                                       screen.key, screen.goKeys, screen.otherKeys));
    }
    const auto button = [&](const char* key, const char* name) {
        return layer->GetElement<UIElement>(key)->GetTransform()->Find(name)->Get<UICommonButton>();
    };
    std::string chosen;
    button("lobby", "Go")->SetClickAction([&] {
        chosen += "lobby ";
        layer->SetState({UIKey<UIElement>("map")});
    });
    button("map", "Go")->SetClickAction([&] { chosen += "go "; });
    button("map", "Other")->SetClickAction([&] { chosen += "other "; });
    // Not through `touch`, which would wait as a player does.
    const auto tap = [&](Vector2 point) {
        using Kind = InputEvent::Kind;
        // Down and up are posted in frames of their own, so that a tap runs through two frames as
        // separate events.
        for (const Kind kind : {Kind::PointerDown, Kind::PointerUp}) {
            Input::Post({.kind = kind, .pointer = 1, .position = point});
            world.RunFrames();
        }
    };
    const Vector2 go = Testing::Touch::MiddleOf(button("lobby", "Go"));
    const Vector2 other = Testing::Touch::MiddleOf(button("map", "Other"));
    // One unit inside the radius, so this still counts as the same place although the finger has
    // moved.
    const Vector2 near = go + Vector2(EventSystem::DoubleTapRadius - 1, 0);

    layer->SetState({UIKey<UIElement>("lobby")});
    world.Run(1);
    tap(go);
    world.Run(0.2f);
    tap(near);
    EXPECT_EQ(chosen, "lobby ") << "the second tap of a double tap";
    EXPECT_TRUE(EventSystem::HoldsAt(go));
    // Together with the 0.2 seconds already run this reaches the full double-tap time, after which
    // the place is free.
    world.Run(EventSystem::DoubleTapSeconds - 0.2f);
    EXPECT_FALSE(EventSystem::HoldsAt(go));
    // "Go" of the map stands where the lobby's button stood, so this is the very tap that was
    // swallowed before.
    tap(go);
    EXPECT_EQ(chosen, "lobby go ") << "a tap once the double tap's time is over";
    // No wait before this tap or the next. The place differs from that of the last tap, and the
    // button tapped twice was there before the first of the two.
    tap(other);
    EXPECT_EQ(chosen, "lobby go other ") << "a tap elsewhere";
    tap(other);
    EXPECT_EQ(chosen, "lobby go other other ") << "the same button twice";

    const auto press = [&](Key key) {
        using Kind = InputEvent::Kind;
        for (const Kind kind : {Kind::KeyDown, Kind::KeyUp}) {
            Input::Post({.kind = kind, .key = key});
            world.RunFrames();
        }
    };
    chosen.clear();
    layer->SetState({UIKey<UIElement>("lobby")});
    world.Run(1);
    press(Key::Enter);
    // The same course as with the finger, now held by key: the second Enter falls within the
    // double-tap time and must not reach "Other".
    world.Run(0.15f);
    press(Key::Enter);
    EXPECT_EQ(chosen, "lobby ") << "the key pressed again";
    EXPECT_TRUE(KeyShortcut::IsHeld(Key::Enter));
    world.Run(EventSystem::DoubleTapSeconds - 0.15f);
    EXPECT_FALSE(KeyShortcut::IsHeld(Key::Enter));
    // The first of these presses opens nothing, so the second acts at once on the same button.
    press(Key::Enter);
    press(Key::Enter);
    EXPECT_EQ(chosen, "lobby other other ") << "once its time is over, and the same button twice";
    // The hold concerns one key only, so Space works straight after Enter, and so does a tap
    // straight after Space.
    press(Key::Space);
    tap(other);
    EXPECT_EQ(chosen, "lobby other other go other ") << "another key, and a tap after a key";
}

// Escape pressed twice at once over two windows closes both: the lower one's close box stood before the first press.
// A window that the first press opened still takes nothing from the second. Enter, which goes on rather than back,
// acts once: pressed twice on the upper window's button it does not also press the one that it uncovers, which
// answers once the double tap's time is over.
TEST_F(Layers, EscapePressedTwiceAtOnceLeavesTwoWindowsButEnterOnlyOne) {
    // The close buttons of the three screens share place and keys, so only the time at which a
    // window appeared and the key pressed can decide who answers.
    for (const char* key : {"lower", "upper", "opened"}) {
        world.WriteContent(fmt::format("templates/screens/test/{}.yaml", key), fmt::format(R"(
extends: ui/screen
UIElement: {{key: {}}}
children:
  - {{name: Close, use: ui/button, KeyShortcut: {{keys: [Enter, Escape]}}}})",
                                                                                           key));
    }
    std::string closed;
    const auto closes = [&](const char* key, std::function<void()> then = {}) {
        // Key and follow-up are captured by value, since the action runs long after this call has
        // returned. The rest is captured by reference and outlives the presses. Calling this again
        // for a window replaces its action.
        layer->GetElement<UIElement>(key)->GetInChildren<UICommonButton>()->SetClickAction([&, key, then] {
            closed += std::string(key) + " ";
            layer->CloseTopState();
            // Run after the window has closed, so a window opened by it does not get closed in its
            // place.
            if (then) then();
        });
    };
    const auto press = [&](Key key) {
        for (const auto kind : {InputEvent::Kind::KeyDown, InputEvent::Kind::KeyUp}) {
            Input::Post({.kind = kind, .key = key});
            world.RunFrames();
        }
    };
    // The key pressed twice, 0.15 s apart, over "upper" standing on "lower".
    const auto pressTwice = [&](Key key) {
        closed.clear();
        // Sets the stack up afresh, as the runs before leave different windows open.
        layer->SetState({UIKey<UIElement>("lower")});
        layer->AddState({UIKey<UIElement>("upper")});
        world.Run(1);
        press(key);
        world.Run(0.15f);
        press(key);
    };
    closes("lower");
    closes("upper");
    pressTwice(Key::Escape);
    // The lower window was already on the stack at the first press, so it may take the second,
    // though it was covered until then.
    EXPECT_EQ(closed, "upper lower ");
    pressTwice(Key::Enter);
    EXPECT_EQ(closed, "upper ") << "Enter pressed twice";
    // Carries on from the state just reached, with "lower" still open and `closed` not emptied;
    // the next Enter therefore adds to "upper ".
    world.Run(EventSystem::DoubleTapSeconds);
    press(Key::Enter);
    EXPECT_EQ(closed, "upper lower ") << "Enter once its time is over";

    closes("opened");
    // The upper window now leaves a new one in its place. If that one took the second Escape,
    // "opened " would be added to the text.
    closes("upper", [&] { layer->AddState({UIKey<UIElement>("opened")}); });
    pressTwice(Key::Escape);
    EXPECT_EQ(closed, "upper ") << "the window that the first press opened";
}

TEST_F(Layers, AnInteractiveElementAnswersWithItsInputOrClosed) {
    const auto popup = layer->GetElement<UIElementInteractive>("test");
    // Accepts first and merely closes second. The answer "yes" of the first round must not be left
    // over in the second.
    for (const bool accepts : {true, false}) {
        popup->Show();
        // Asked for once the popup is shown. The answer is an operation of its own, which has to
        // be started as a routine and stays unfinished until the popup is hidden.
        const auto answer = popup->WaitForUserInput();
        world.Start(answer.Execute());
        Settle();
        ASSERT_FALSE(answer.IsFinished());

        // The input must be set before hiding, for hiding completes the answer with whatever is
        // there; without an input it is `Closed`.
        if (accepts) popup->SetInput<UIElementInput_Yes>();
        popup->Hide();
        world.RunFrames();
        EXPECT_EQ(answer.Result()->Is<UIElementInput_Yes>(), accepts);
        EXPECT_EQ(answer.Result()->Is<UIElementInput_Closed>(), !accepts);
    }
}

TEST_F(Layers, ShowingAgainCancelsARunningHide) {
    // Once with the default animation and once with two separate tweeners for showing and hiding,
    // where cancelling means stopping one and starting the other.
    for (const char* settings : {"{}", "{source: Tweener, tweenerShow: In, tweenerHide: Out, splitTweeners: true}"}) {
        SCOPED_TRACE(settings);
        const auto object = world.Place(fmt::format(R"(
use: ui/screen
UIElementAnimated: {{animationSettings: {}}}
children:
  - {{name: In, DunmarTweener: {{duration: 0.1, playOnEnable: false}}}}
  - {{name: Out, DunmarTweener: {{duration: 0.2, playOnEnable: false}}}})",
                                                    settings),
                                        layer->GetTransform());
        const auto element = object->Get<UIElementAnimated>();
        int hidden = 0;
        element->ActionAfterHide = [&] { ++hidden; };
        element->Show();
        Settle();

        element->Hide();
        // Hiding is under way but not over: the hiding tweener alone would need 0.2 seconds.
        world.RunFrames(3);
        element->Show();
        Settle();
        EXPECT_TRUE(object->IsActiveSelf());
        EXPECT_TRUE(object->Get<CanvasGroup>()->CatchesInput());
        // A cancelled hide must not report itself as done, nor switch the object off later, nor
        // leave it deaf to input.
        EXPECT_EQ(hidden, 0);

        // Hides the element from inside the callback that ends its showing. The hide has to
        // survive the rest of that ending and run through once: the object is off, nothing plays
        // any more, and the count goes from 0 to 1.
        element->ActionAfterShow = [&] { element->Hide(); };
        // The element is already visible here; showing it again still has to reach the callback.
        element->Show();
        world.Run(1);
        EXPECT_FALSE(object->IsActiveSelf());
        EXPECT_FALSE(element->IsPlaying());
        EXPECT_EQ(hidden, 1);
    }
}

}  // namespace
