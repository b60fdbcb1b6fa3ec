/*
 * Drives touches and keys through a small canvas and compares what its objects were told, in
 * order, as one line of text. Witness components write each call into a log shared with the
 * fixture, and reading the log also empties it, so a comparison covers only what happened since
 * the last reading. The cases follow a press from the object hit up to its handler, and then
 * through release, drag, hiding, destruction and held input. The last test asks for the hits at a
 * single point, without any press, to check the order and what lets pointers through.
 */
#include "engine/canvas/Canvas.h"
#include "engine/canvas/events/EventSystem.h"
#include "engine/canvas/events/KeyShortcut.h"
#include "engine/core/Text.h"
#include "support/Touch.h"

using namespace Engine;
using namespace Testing;

namespace {

/// Writes down what its object is told.
struct Witness : Component, IPressHandler, IClickHandler, ISelectionHandler {
    explicit Witness(std::vector<std::string>& log) : log(log) {}

    // The object's name is put in front, so one log can tell apart the witnesses that share it.
    void Note(const char* what) { log.push_back(GetObject()->Name() + " " + what); }
    void OnPointerDown(const PointerEvent&) override { Note("down"); }
    void OnPointerUp(const PointerEvent&) override { Note("up"); }
    void OnPointerClick(const PointerEvent&) override { Note("click"); }
    void OnSelect() override { Note("select"); }
    void OnDeselect() override { Note("deselect"); }

    // Refers to the fixture's log and does not own it, so the log has to outlive the component.
    std::vector<std::string>& log;
};

// Kept apart from Witness because handling drags changes the outcome: an object with this
// component can take a press away from a child.
struct DragWitness : Witness, IDragHandler {
    using Witness::Witness;

    void OnBeginDrag(const PointerEvent&) override { Note("begin"); }
    void OnDrag(const PointerEvent&) override { Note("drag"); }
    void OnEndDrag(const PointerEvent&) override { Note("end"); }
};

struct Pointers : testing::Test {
    Pointers() {
        // The constructor's body runs after all members are made, so `a` and `b` are already found
        // although they are declared further down.
        a->Add<Witness>(log);
        b->Add<Witness>(log);
    }

    // Hands over the log and leaves it empty. Tests also call it just to drop the notes of their
    // preparation.
    std::string Heard() { return Text::Join(std::exchange(log, {}), ", "); }

    // Declared before the world, and so destroyed after it, since witnesses in the world hold a
    // reference to it.
    std::vector<std::string> log;
    World world;
    Touch finger{world};
    // A covers x from 0 to 500, B from 1420 to 1920 and Window, once shown, from 710 to 1210. The
    // catcher of A is on its child Face while the witness is on A itself, so a press there has to
    // climb. A and Window share the Space key.
    Ref<RectTransform> canvas = PlaceCanvas(world, R"(
        - {name: A, rect: {anchor: left, width: 500}, KeyShortcut: {keys: [Space]}, children: [{name: Face, rect: stretch, InputCatcher: {}}]}
        - {name: B, rect: {anchor: right, width: 500}, InputCatcher: {}}
        - {name: Window, active: false, rect: {anchor: center, width: 500}, KeyShortcut: {keys: [Space]}, children: [{name: Face, rect: stretch, InputCatcher: {}}]}
        - {name: Cover, active: false, rect: stretch, InputCatcher: {}})");
    Ref<SceneObject> a = canvas->Find("A")->GetObject();
    Ref<SceneObject> b = canvas->Find("B")->GetObject();
    const Vector2 onA{100, 100};
    const Vector2 onB{1800, 100};
};

}  // namespace

TEST_F(Pointers, ATapClimbsToItsHandlerAndSelectsBeforeItClicks) {
    finger.Press(onA);
    EXPECT_TRUE(Input::WasPointerPressed());
    finger.Release();
    EXPECT_TRUE(Input::WasPointerReleased() && !Input::WasPointerPressed());
    EXPECT_EQ(Heard(), "A select, A down, A up, A click");

    finger.Tap(onB);
    EXPECT_EQ(Heard(), "A deselect, B select, B down, B up, B click");
    // This point lies in the gap between A and B, and a tap on nothing takes the selection away.
    finger.Tap({960, 100});
    EXPECT_EQ(Heard(), "B deselect");
}

TEST_F(Pointers, UpReachesThePressedObjectOnceAndWithoutAClickWhateverHappens) {
    // Input switched off must stay the last case: nothing switches it on again, and the checks
    // after the loop count on that.
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"released elsewhere", [&] { finger.Move(onB); }},
        {"hidden", [&] { a->SetActive(false); }},
        {"focus lost", [&] { Input::Post({.kind = InputEvent::Kind::Interrupt}); }},
        {"input switched off", [&] { EventSystem::SetEnabled(false); }},
    };
    for (const auto& [name, happen] : cases) {
        SCOPED_TRACE(name);
        // The case before may have hidden A.
        a->SetActive(true);
        finger.Press(onA);
        // Drops the select and down notes, so that only the end of the press is compared.
        Heard();
        happen();
        finger.Release();
        EXPECT_EQ(Heard(), "A up");
    }
    // With the event system off no object hears the tap, yet Input itself still reports the
    // release.
    finger.Tap(onA);
    EXPECT_EQ(Heard(), "");
    EXPECT_TRUE(Input::WasPointerReleased());
}

TEST_F(Pointers, ADragOfTheParentTakesThePressAwayButAShakyTapClicks) {
    canvas->GetObject()->Add<DragWitness>(log);
    // A shift of 9 is still a tap, while the 30 further down is a drag.
    finger.Drag(onA, onA + Vector2(9, 0), 1);
    finger.Release();
    EXPECT_EQ(Heard(), "A select, A down, A up, A click");

    finger.Drag(onA, onA + Vector2(30, 0), 2);
    finger.Release();
    // A gets its up before the canvas begins to drag, and no click. There is no select either,
    // because A has kept the selection since the tap before.
    EXPECT_EQ(Heard(), "A down, A up, Canvas begin, Canvas drag, Canvas drag, Canvas end");
}

TEST_F(Pointers, FingersAreIndependent) {
    Touch second(world, 2);
    finger.Press(onA);
    second.Press(onB);
    EXPECT_EQ(Input::TouchCount(), 2);
    Heard();
    second.Release();
    // One finger is still down, so lifting the other does not count as the release, though B has
    // its click.
    EXPECT_FALSE(Input::WasPointerReleased());
    finger.Release();
    EXPECT_EQ(Heard(), "B up, B click, A up, A click");
}

TEST_F(Pointers, APressOnSomethingDestroyedMeanwhileEndsQuietly) {
    finger.Press(onA);
    Heard();
    DestroyNow(a);
    // B must stay silent too: a press that began elsewhere does not become its own when the finger
    // ends over it.
    finger.Move(onB);
    finger.Release();
    EXPECT_EQ(Heard(), "");
}

TEST_F(Pointers, AKeyHoldsItsControlUnlessThatIsCovered) {
    finger.KeyDown(Key::Space);
    // Holding the key adds nothing to the log; the click comes only with the key's release.
    world.Run(0.2f);
    EXPECT_EQ(Heard(), "A select, A down");
    finger.KeyUp(Key::Space);
    EXPECT_EQ(Heard(), "A up, A click");

    // Cover lies over A, and a shortcut whose control is covered does not answer.
    canvas->Find("Cover")->GetObject()->SetActive(true);
    finger.Hit(Key::Space);
    EXPECT_EQ(Heard(), "");
}

TEST_F(Pointers, AGroupThatHoldsInputSwallowsPressesUntilItsTimeIsUp) {
    const Ref<SceneObject> cover = canvas->Find("Cover")->GetObject();
    // Without a witness on the cover, a press that wrongly got through to it would go unnoticed.
    cover->Add<Witness>(log);
    // The hold is set while the cover is still inactive, so it is in force from the first frame
    // that shows it.
    cover->Add<CanvasGroup>()->HoldInput(0.4f);
    cover->SetActive(true);
    // Not through `finger`, which would wait as a player does.
    const auto post = [&](InputEvent event) {
        Input::Post(event);
        world.RunFrames();
    };
    using Kind = InputEvent::Kind;
    post({.kind = Kind::PointerDown, .pointer = 1, .position = onA});
    post({.kind = Kind::PointerUp, .pointer = 1, .position = onA});
    // Space belongs to A under the cover, so keys are checked as well as touches.
    post({.kind = Kind::KeyDown, .key = Key::Space});
    post({.kind = Kind::KeyUp, .key = Key::Space});
    EXPECT_EQ(Heard(), "") << "neither the group nor what lies below answers";
    EXPECT_TRUE(EventSystem::HoldsAt(onA));
    EXPECT_FALSE(EventSystem::Reaches(onA, cover));

    // A press begun while it holds is not made a click by a release after.
    post({.kind = Kind::PointerDown, .pointer = 1, .position = onA});
    world.Run(0.4f);
    post({.kind = Kind::PointerUp, .pointer = 1, .position = onA});
    EXPECT_EQ(Heard(), "");
    EXPECT_FALSE(EventSystem::HoldsAt(onA));
    // The hold is over, and the cover answers in place of A because it lies on top.
    finger.Tap(onA);
    EXPECT_EQ(Heard(), "Cover select, Cover down, Cover up, Cover click");
}

TEST_F(Pointers, AKeyOfAWindowThatHoldsInputIsSwallowedAndPressesNothingBelow) {
    const Ref<SceneObject> window = canvas->Find("Window")->GetObject();
    window->Add<Witness>(log);
    window->Add<CanvasGroup>()->HoldInput(0.4f);
    window->SetActive(true);
    // Shown but still holding, the window takes Space from A although the two do not overlap.
    world.RunFrames();
    Input::Post({.kind = InputEvent::Kind::KeyDown, .key = Key::Space});
    world.RunFrames();
    Input::Post({.kind = InputEvent::Kind::KeyUp, .key = Key::Space});
    world.RunFrames();
    EXPECT_EQ(Heard(), "") << "the window's key is not handed to the control that it does not cover";
    EXPECT_TRUE(KeyShortcut::IsHeld(Key::Space));
    EXPECT_EQ(KeyShortcut::TargetOf(Key::Space), std::nullopt);

    // As a player's tap, the tests' key waits for the window.
    finger.Hit(Key::Space);
    EXPECT_FALSE(KeyShortcut::IsHeld(Key::Space));
    EXPECT_EQ(Heard(), "Window select, Window down, Window up, Window click");
}

TEST(Hits, FollowTheDrawingOrderAndWhatLetsPointersThrough) {
    struct Case {
        // Text put in front of the catcher of First, so unless empty it has to end in a comma.
        const char* first;
        const char* second;
        const char* hits;
    };
    // Hits are named from the top down. Far spans x from 1120 to 1200, 160 away from the tested
    // 960, so a padding of 161 just reaches it. The hole spans 955 to 1055 by 535 to 635: the
    // point is 5 inside the corner of the square one, but about 64 from the centre of the round
    // one, whose radius is 50, so there the dimmer catches it.
    for (const auto& [first, second, hits] : {
             Case{"", "InputCatcher: {}", "Second First"},
             {"Canvas: {overrideSorting: true, sortingOrder: 1},", "InputCatcher: {}", "First Second"},
             {"Canvas: {sortingOrder: 1},", "InputCatcher: {}", "Second First"},
             {"Canvas: {enabled: false},", "InputCatcher: {}", "Second"},
             {"CanvasGroup: {catchesInput: false},", "InputCatcher: {}", "Second"},
             {"", "Label: {text: Hello}", "First"},
             {"", "Button: {}", "Second First"},
             {"", "Button: {}, InputCatcher: {catchesInput: false}", "First"},
             {"", "scale: 0, InputCatcher: {}", "First"},
             {"", "children: [{name: Far, rect: {size: 80, offset: [200, 0]}, InputCatcher: {hitPadding: 161}}]",
              "Far First"},
             {"",
              "children: [{name: Window, rect: {size: 80, offset: [200, 0]}, RectMask: {}, "
              "children: [{name: Wide, rect: {size: 900}, InputCatcher: {}}]}]",
              "First"},
             {"",
              "Button: {}, Dimmer: {}, children: [{name: Hole, rect: {size: 100, offset: 45}, DimmerHole: "
              "{cornerRadius: 0}}]",
              "First"},
             {"", "Dimmer: {}, children: [{name: Hole, rect: {size: 100, offset: 45}, DimmerHole: {round: true}}]",
              "Second First"},
         }) {
        SCOPED_TRACE(fmt::format("{} under {}", first, second));
        World world;
        PlaceCanvas(
            world,
            fmt::format("[{{name: First, rect: stretch, {} InputCatcher: {{}}}}, {{name: Second, rect: stretch, {}}}]",
                        first, second));
        std::vector<std::string> names;
        for (const Ref<SceneObject>& hit : EventSystem::HitsAt({960, 540})) names.push_back(hit->Name());
        EXPECT_EQ(Text::Join(names, " "), hits);
    }
}
