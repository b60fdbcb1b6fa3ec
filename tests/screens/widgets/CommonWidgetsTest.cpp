/*
 * Places shared widgets from their templates under the main layer and works them by touch or by
 * direct calls, checking what the player would see and which callbacks run. Most tests go through
 * Place for the widget and Part for a child of it. Moves and fades take time, so a check made
 * before Settle looks at the state in between, and one made after it looks at the final state.
 */
#include "engine/canvas/Canvas.h"
#include "engine/canvas/controls/Slider.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/text/Label.h"
#include "screens/widgets/buttons/LobbyButton.h"
#include "screens/widgets/buttons/UICommonButton.h"
#include "screens/widgets/buttons/UISelectionBorder.h"
#include "screens/widgets/buttons/UIToggle.h"
#include "screens/widgets/covers/UICover.h"
#include "support/Screens.h"
#include "ui/elements/UIManager.h"

using namespace Engine;
using namespace GameCore;

namespace {

class CommonWidgets : public Testing::ScreensTest {
protected:
    template <class T>
    Ref<T> Place(std::string_view yaml) {
        const auto object = world.Place(yaml, UIManager::MainLayer()->GetTransform());
        // Frames pass before the component is handed out, so that tests meet a widget already
        // running in its scene.
        world.RunFrames();
        return object->Get<T>();
    }

    static Ref<SceneObject> Part(const Ref<Component>& widget, std::string_view path) {
        return widget->GetTransform()->Find(path)->GetObject();
    }
};

TEST_F(CommonWidgets, AClickActionReplacesEveryOtherListener) {
    // The template's own listener would hide the caption on a click. The caption still being
    // active at the end proves that SetClickAction removed authored listeners as well as the
    // earlier callback.
    const auto button =
        Place<UICommonButton>("{use: ui/button, Button: {onClick: [{target: Caption, call: SetActive, with: false}]}}");
    std::string calls;
    button->SetClickAction([&] { calls += "first"; });
    button->SetClickAction([&] { calls += "second"; });
    touch.Tap(button);
    button->SetInteractable(false);
    // This tap must add nothing, so the record stays at a single "second".
    touch.Tap(button);

    EXPECT_EQ(calls, "second");
    EXPECT_TRUE(Part(button, "Caption")->IsActiveSelf());
}

TEST_F(CommonWidgets, APresetLooksLikeTheTemplateOfItsColour) {
    // One button goes through all the presets in turn, so anything a preset fails to overwrite
    // shows up as a leftover of the one before.
    const auto button = Place<UICommonButton>("use: ui/button-dark");
    for (const ButtonViewPreset preset : EnumValues<ButtonViewPreset>()) {
        SCOPED_TRACE(EnumName(preset));
        // Gray is the plain template without a suffix; the other templates carry the preset's
        // name.
        const auto authored = Place<Image>(preset == ButtonViewPreset::gray ? "use: ui/button"
                                                                            : fmt::format("use: ui/button-{}", preset));
        button->SetViewPreset(preset);

        const auto caption = button->GetInChildren<Label>();
        EXPECT_EQ(button->Get<Image>()->GetSprite(), authored->GetSprite());
        EXPECT_EQ(caption->GetColor(), authored->GetInChildren<Label>()->GetColor());
        EXPECT_EQ(caption->GetFontMaterial().shadowColor,
                  authored->GetInChildren<Label>()->GetFontMaterial().shadowColor);
    }
}

TEST_F(CommonWidgets, OnlyAClickMakesAToggleReport) {
    const auto toggle = Place<UIToggle>("use: ui/toggle");
    const auto knob = Part(toggle, "Knob")->GetTransform();
    std::vector<bool> reports;
    toggle->OnToggle.SubscribeStatic([&](bool state) { reports.push_back(state); });

    // A state set from code moves the knob at once, with no Settle in between, and must leave the
    // reports empty. The tap then turns the toggle off, so the one report is false.
    toggle->SetState(true, false);
    EXPECT_GT(knob->LocalPosition().x, 0);
    touch.Tap(toggle);
    Settle();
    EXPECT_LT(knob->LocalPosition().x, 0);
    EXPECT_EQ(reports, std::vector{false});
}

TEST_F(CommonWidgets, ALockedLobbyButtonStillAnswers) {
    const auto button = Place<LobbyButton>("use: ui/lobby-button");
    int clicks = 0;
    button->Set([&] { ++clicks; }, true, 3);
    EXPECT_TRUE(Shows("3"));
    EXPECT_FALSE(Part(button, "Lock")->IsActiveSelf());

    // Setting again replaces the callback and the looks together: a count of 0 hides the mark, and
    // the lock appears without swallowing the tap.
    button->Set([&] { ++clicks; }, false, 0);
    touch.Tap(button);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(Part(button, "Mark")->IsActiveSelf());
    EXPECT_TRUE(Part(button, "Lock")->IsActiveSelf());
}

TEST_F(CommonWidgets, TheSelectionBorderUnfoldsAfterItsSlide) {
    const auto border = Place<UISelectionBorder>("use: ui/selection-border");
    const auto header = Part(border, "Header")->GetTransform();
    border->MoveTo({300, 0, 0}, true);
    // At 0.15 s the border is still on its way and the header must be folded flat; it opens to
    // full height by the time everything settles.
    world.Run(0.15f);
    EXPECT_EQ(header->LocalScale().y, 0);
    Settle();
    EXPECT_EQ(border->GetTransform()->LocalPosition().x, 300);
    EXPECT_EQ(header->LocalScale().y, 1);
}

TEST_F(CommonWidgets, ACoverStaysUntilTheWorkIsDone) {
    bool done = false;
    // The process polls the predicate and takes the cover down by itself once it turns true, so
    // the test never closes the cover.
    world.Start(UICover::ShowingProcess<UICoverMain>("", [&] { return done; }));
    const auto cover = UIManager::CoverLayer()->GetElement<UICoverMain>();
    cover->ShowImmediately();
    EXPECT_EQ(cover->Get<CanvasGroup>()->Alpha(), 1);

    cover->InitializeDefaultAnimation();
    cover->SetProgressAndText(0.4f, "");
    // The dots change over time, so the test waits up to 2 s for the moment when all three are
    // there.
    EXPECT_TRUE(world.RunUntil([&] { return Part(cover, "Status/Dots")->Get<Label>()->Text() == "..."; }, 2));
    EXPECT_TRUE(Shows("Loading"));
    EXPECT_EQ(cover->GetInChildren<Slider>()->Value(), 0.4f);

    done = true;
    Settle();
    EXPECT_FALSE(Shows("Loading"));
}

}  // namespace
