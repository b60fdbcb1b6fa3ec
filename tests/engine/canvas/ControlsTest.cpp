/*
 * Drives the canvas controls with simulated touches, a mouse and keys, and checks both what they
 * show and what their events report. Each test starts from the same loaded scene, finds its
 * control by name or places a new one under the scene's UI object, and collects the reported
 * values in a list. That list is compared as a whole, so an extra or a missing report fails as
 * surely as a wrong value. The scene's Veil, which a click on Buy shows, tells whether a press
 * reached that button.
 */
#include "engine/canvas/Visibility.h"
#include "engine/canvas/controls/Dropdown.h"
#include "engine/canvas/controls/Joystick.h"
#include "engine/canvas/controls/ScrollView.h"
#include "engine/canvas/controls/Slider.h"
#include "engine/canvas/controls/TextField.h"
#include "engine/canvas/graphics/CanvasParticles.h"
#include "engine/canvas/text/Label.h"
#include "engine/core/Screen.h"
#include "support/Touch.h"

using namespace Engine;
using namespace Testing;
using testing::ElementsAre;

namespace {

/// The scene that holds one of each, with the game's clock stopped: controls run on real time.
struct Controls : testing::Test {
    // The screen gets its size before the scene is loaded, since the tests rely on places and
    // distances in pixels.
    Controls() {
        Screen::SetSize(1920, 1080);
        Scenes::LoadNow("tests/canvas");
        Time::SetScale(0);
        world.RunFrames(2);
    }

    // Inactive objects are included because some, such as the Veil, start hidden. The result is
    // used unchecked, so the name must be in the scene.
    template <class T>
    Ref<T> Named(const char* name) {
        return Scenes::FindObject(name, Inactive::Include)->Get<T>();
    }

    // Declared before the finger, which is built from it.
    World world;
    Touch finger{world};
};

// The list is captured by reference and must live as long as the event may fire. Its element type
// is deduced apart from the event's, so a value is converted to whatever the test keeps.
template <class T, class Argument>
void Record(Event<Argument>& event, std::vector<T>& values) {
    event.SubscribeStatic([&values](Argument value) { values.push_back(value); });
}

}  // namespace

TEST_F(Controls, AButtonKeepsAuthoredAndAddedListenersApart) {
    const auto button = Named<Button>("Buy");
    // The Veil is shown by the listener written in the scene and the count is raised by the one
    // added here, so the two can be told apart.
    const auto veil = Named<Transform>("Veil")->GetObject();
    int clicks = 0;
    button->OnClick.SubscribeStatic([&] { clicks++; });

    button->SetInteractable(false);
    finger.Tap(button);
    EXPECT_FALSE(clicks || veil->IsActiveSelf());

    button->SetInteractable(true);
    finger.Tap(button);
    EXPECT_TRUE(clicks == 1 && veil->IsActiveSelf());

    veil->SetActive(false);
    // Clearing the event drops the added listener alone: the count stays at 1 while the Veil still
    // appears.
    button->OnClick.Clear();
    finger.Tap(button);
    EXPECT_TRUE(clicks == 1 && veil->IsActiveSelf());

    veil->SetActive(false);
    // This takes the authored listener away as well.
    button->RemoveAllListeners();
    finger.Tap(button);
    EXPECT_FALSE(veil->IsActiveSelf());
}

TEST_F(Controls, AButtonShowsItsStatesAndForgetsThemWhenHidden) {
    const auto button = Named<Button>("First");
    // The tint fades from one state to the next, and 0.2 s lets the fade finish.
    const auto tintSoon = [&] {
        world.Run(0.2f);
        return button->Get<Graphic>()->Tint();
    };
    Touch mouse(world, InputEvent::Mouse);
    mouse.Move(Touch::MiddleOf(button));
    EXPECT_EQ(tintSoon(), button->Colors().highlighted);
    mouse.Press(Touch::MiddleOf(button));
    EXPECT_EQ(tintSoon(), button->Colors().pressed);

    // The mouse is still down over the button, yet the normal tint must be back at once, before
    // another frame runs.
    button->GetObject()->SetActive(false);
    button->GetObject()->SetActive(true);
    EXPECT_EQ(button->Get<Graphic>()->Tint(), button->Colors().normal);
}

TEST_F(Controls, AToggleTellsOfClicksButNotOfQuietChanges) {
    const auto toggle =
        world.Place("{rect: stretch, Toggle: {check: Tick}, children: [{name: Tick}]}", Named<Transform>("UI"))
            ->Get<Toggle>();
    const auto tick = toggle->GetTransform()->Child(0)->GetObject();
    std::vector<bool> heard;
    Record(toggle->OnChanged, heard);
    EXPECT_FALSE(tick->IsActiveSelf());

    // The tick follows a quiet change, but the list does not: the tap then turns the toggle off,
    // and that false is all that is heard.
    toggle->SetOnWithoutNotify(true);
    EXPECT_TRUE(tick->IsActiveSelf());
    finger.Tap(toggle);
    EXPECT_THAT(heard, ElementsAre(false));
}

TEST_F(Controls, ASliderFollowsTheFingerUnlessItIsABar) {
    const auto slider = Named<Slider>("Volume");
    const Rect track = slider->GetRectTransform()->ScreenRect();
    std::vector<float> heard;
    Record(slider->OnChanged, heard);
    slider->SetRange(10, 20);
    slider->SetWholeNumbers(true);
    // Rounded to the whole number 12, which is 0.2 of the way from 10 to 20; unrounded, the fill
    // would be 0.24 of the track.
    slider->SetValueWithoutNotify(12.4f);
    EXPECT_NEAR(Named<RectTransform>("Fill")->Size().x, track.width * 0.2f, 0.01f);

    // Pressing the centre gives 15, and the end of the drag, 300 pixels beyond the track, is held
    // to the maximum of 20.
    finger.Drag(track.Center(), track.Max() + 300.0f, 1);
    finger.Release();
    EXPECT_THAT(heard, ElementsAre(15, 20));

    // A tap lands on the middle and would set 15, so staying at 20 shows that the slider ignores
    // it.
    slider->SetCatchesInput(false);
    finger.Tap(slider);
    EXPECT_EQ(slider->Value(), 20);
}

TEST_F(Controls, ADropdownClosesOnAChoiceOrATapElsewhere) {
    const auto dropdown = Named<Dropdown>("Choice");
    std::vector<int> heard;
    Record(dropdown->OnChanged, heard);
    dropdown->SetValueWithoutNotify(1);

    finger.Tap(dropdown);
    // The tap outside closes the list and goes no further: Buy is not pressed, so the search,
    // which skips inactive objects, finds no Veil.
    finger.Tap(Named<Button>("Buy"));
    EXPECT_FALSE(Scenes::FindObject("Veil"));
    EXPECT_TRUE(Visibility::LabelsWith("Hard").empty());

    finger.Tap(dropdown);
    EXPECT_EQ(Visibility::LabelsWith("Hard").size(), 1u);
    // Hard is the choice at index 2. Picking it reports once, changes the caption and closes the
    // list, so Easy is no longer seen.
    finger.TapText("Hard");
    EXPECT_THAT(heard, ElementsAre(2));
    EXPECT_EQ(dropdown->GetInChildren<Label>()->Text(), "Hard");
    EXPECT_TRUE(Visibility::LabelsWith("Easy").empty());
}

TEST_F(Controls, ATextFieldEditsByCharacterAndSilencesShortcuts) {
    const auto field = Named<TextField>("Name");
    std::vector<std::string> ended;
    Record(field->OnEndEdit, ended);
    // Two characters of two bytes each in UTF-8, so an edit that counted bytes would leave broken
    // text.
    field->SetTextWithoutNotify("Ёж");

    finger.Tap(field);
    // The caret moves between the two letters; the first Backspace removes the left one and the
    // second, at the start, does nothing. Typing then goes in before the letter that is left.
    finger.Hit(Key::Left);
    finger.Hit(Key::Backspace);
    finger.Hit(Key::Backspace);
    finger.Type("<b>У");
    finger.Hit(Key::End);
    // Nothing lies after the caret, so nothing is deleted. The B key that follows must neither add
    // a letter nor show the Veil, and Enter ends the edit, so later typing is lost.
    finger.Hit(Key::Delete);
    finger.Hit(Key::B);
    finger.Hit(Key::Enter);
    finger.Type("late");

    EXPECT_THAT(ended, ElementsAre("<b>Уж"));
    // The tag was typed by the player and must show as plain characters, not act as markup.
    EXPECT_EQ(field->GetInChildren<Label>()->PlainText(), "<b>Уж");
    EXPECT_FALSE(Scenes::FindObject("Veil"));
}

TEST_F(Controls, AListGlidesAfterADragAndComesToRestInsideItsEnds) {
    const auto list = Named<ScrollView>("List");
    const Vector2 middle = Touch::MiddleOf(list);
    std::vector<Vector2> heard;
    Record(list->OnValueChanged, heard);
    EXPECT_FLOAT_EQ(list->NormalizedPosition().y, 1);

    // The position is 1 at the top and 0 at the bottom, so dragging upwards lowers it, and a lower
    // value after the release means that the list glides on.
    finger.Drag(middle, middle + Vector2(0, 60));
    const float released = list->NormalizedPosition().y;
    finger.Release();
    world.RunFrames(3);
    EXPECT_LT(list->NormalizedPosition().y, released);
    // Once stopped, the list must also stop reporting, so the count may not grow in the next half
    // second.
    list->StopMovement();
    const size_t reports = heard.size();
    world.Run(0.5f);
    EXPECT_EQ(heard.size(), reports);

    // Far enough to pull the list past its bottom, below 0; when let go, it comes back to rest at
    // 0.
    finger.Drag(middle, middle + Vector2(0, 600));
    EXPECT_LT(list->NormalizedPosition().y, 0);
    finger.Release();
    world.Run(2);
    EXPECT_NEAR(heard.back().y, 0, 1e-4f);

    // Enough wheel to carry the list from the bottom to the top, where it must settle at 1.
    Input::Post({.kind = InputEvent::Kind::Wheel, .position = middle, .wheel = {0, 9}});
    world.Run(1);
    EXPECT_NEAR(heard.back().y, 1, 1e-4f);
}

TEST_F(Controls, AJoystickFollowsItsFingerOrTheKeys) {
    const auto stick = Named<Joystick>("Stick");
    const Vector2 middle = Touch::MiddleOf(stick);
    std::vector<Vector2> heard;
    Record(stick->OnInput, heard);

    // 70 pixels give 0.5, so the stick's full reach is 140, and 900 is held to a length of 1. The
    // second finger's tap on the other side must not show up in the list.
    finger.Press(middle + Vector2(70, 0));
    Touch(world, 2).Tap(middle - Vector2(70, 0));
    finger.Move(middle + Vector2(0, 900));
    EXPECT_THAT(heard, ElementsAre(Vector2(0.5f, 0), Vector2(0, 1)));
    finger.Release();
    EXPECT_FALSE(stick->IsHeld() || stick->Direction() != Vector2());

    // A key moves the stick gradually: just after the press it is less than halfway, and within a
    // second it is fully to the left.
    finger.KeyDown(Key::A);
    EXPECT_TRUE(stick->IsHeld() && stick->Horizontal() > -0.5f && stick->Horizontal() < 0);
    world.Run(1);
    EXPECT_EQ(stick->Direction(), Vector2(-1, 0));

    // A catcher over the whole interface takes the input away, so the stick lets go although the
    // key is still down.
    world.Place("{rect: stretch, InputCatcher: {}}", Named<Transform>("UI"));
    world.RunFrames();
    EXPECT_FALSE(stick->IsHeld() || stick->Direction() != Vector2());
}

TEST_F(Controls, AFloatingJoystickAppearsUnderTheFinger) {
    const auto stick = world
                           .Place(R"({rect: stretch, Joystick: {background: Ring, handle: Knob, floating: true},
        children: [{name: Ring, rect: {size: 200}, children: [{name: Knob, rect: {size: 50}}]}]})",
                                  Named<Transform>("UI"))
                           ->Get<Joystick>();
    const auto ring = stick->GetTransform()->Child(0)->GetObject();
    EXPECT_FALSE(ring->IsActiveSelf());

    // The press sets the centre. The ring is 200 across, so its reach is 100 and a pull of 50
    // downwards gives -0.5.
    finger.Drag({300, 800}, {300, 750});
    EXPECT_TRUE(ring->IsActiveSelf());
    EXPECT_EQ(stick->Direction(), Vector2(0, -0.5f));
    finger.Release();
    EXPECT_FALSE(ring->IsActiveSelf());
}

TEST_F(Controls, EveryParticleIsSeenInItsLastFrame) {
    const auto emitter = world
                             .Place("{rect: stretch, CanvasParticles: {playOnEnable: false, rate: 30, lifetime: 0.5}}",
                                    Named<Transform>("UI"))
                             ->Get<CanvasParticles>();
    emitter->SetMaxParticles(7);
    // At 30 a second, seven particles need 7/30 s; the extra frame leaves room for the last of
    // them.
    emitter->SetDuration(World::FrameSeconds + 7 / emitter->Rate());
    emitter->Play();

    int arrivals = 0;
    // The condition also does the counting: after each frame it adds the particles with less than
    // a frame left. A particle that vanished early would be missed and one that lingered counted
    // twice, so the sum must be exactly 7. Emission and the last lifetime take about 0.75 s,
    // within the limit of 1.
    EXPECT_TRUE(world.RunUntil(
        [&] {
            for (const auto& particle : emitter->Particles())
                arrivals += particle.remainingLifetime < World::FrameSeconds;
            return !emitter->IsPlaying();
        },
        1));
    EXPECT_EQ(arrivals, 7);
}
