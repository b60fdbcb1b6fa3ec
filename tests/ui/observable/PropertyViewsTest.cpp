/*
 * Drives the views that show and edit properties with simulated touches on a canvas. Show asks the
 * view collection for a view that fits the property and runs some frames, Enter types into its
 * text field, and the tests then compare the property with what the view displays. Two views are
 * set up without the collection's choice: the slider from its template and the dropdown from a
 * scene text.
 */
#include <gtest/gtest.h>

#include "engine/canvas/RectTransform.h"
#include "engine/content/Fields.h"
#include "support/Touch.h"
#include "ui/observable/PropertyUtils.h"
#include "ui/observable/PropertyViewCollection.h"

using namespace Engine;
using namespace Template::ObservableProperties;
using namespace Template::ObservableProperties::Views;

namespace {

// Large is declared first but has the higher number, and the dropdown lists Small at position 0
// and Large at 1. Neither number is a valid position, so mixing up the two would show.
enum class Calibre { Large = 122, Small = 45 };
ENUM_NAMES(Calibre, Large, Small);
using CalibreView = EnumDropdownPropertyView<Calibre>;
// Registration lets the scene text below name the view as a component.
REGISTER_TYPE(CalibreView, IPropertyView);

struct PropertyViews : testing::Test {
    Ref<IPropertyView> Show(IProperty& property) {
        const auto view = views->InstantiateViewForProperty(property, canvas);
        world.RunFrames();
        return view;
    }

    void Enter(const Ref<IPropertyView>& view, std::string text) {
        const auto field = view->GetInChildren<TextField>();
        touch.Tap(field);
        field->SetText(std::move(text));
        touch.Hit(Key::Enter);
    }

    // The world must stay the first member: the touch and the canvas are built from it, and
    // members are initialised in the order of declaration.
    Testing::World world;
    Testing::Touch touch{world};
    Ref<RectTransform> canvas = Testing::PlaceCanvas(world, "[]");
    Ref<PropertyViewCollection> views = Resources::Load<PropertyViewCollection>("PropertyViewCollection");
};

TEST_F(PropertyViews, AnIntFieldStepsRefusesAndFollowsItsProperty) {
    // The step is fractional although the property is whole: 5 + 2.5 = 7.5 becomes 8, and 8 - 2.5
    // = 5.5 becomes 6.
    PropertyInt property("shells", 5, 0, 10, {ChangeAmountViewData{2.5f}});
    const auto view = Show(property);
    const auto field = view->GetInChildren<TextField>();
    touch.Tap(Scenes::FindObject("Increase"));
    EXPECT_EQ(property.Value(), 8);
    touch.Tap(Scenes::FindObject("Decrease"));
    EXPECT_EQ(property.Value(), 6);

    // Of the two entries, 12 is above the maximum of 10 and "six" is no number. Both leave the
    // property at 6 while the field goes on showing what was typed.
    world.AllowError("is not a number");
    for (const char* refused : {"12", "six"}) {
        Enter(view, refused);
        EXPECT_EQ(property.Value(), 6);
        EXPECT_EQ(field->Text(), refused);
    }
    property.TrySetValue(1);
    // A disabled view stops following its property, so the field still shows the 1.
    view->SetEnabled(false);
    property.TrySetValue(2);
    EXPECT_EQ(field->Text(), "1");
}

TEST_F(PropertyViews, AFloatFieldReadsACommaAndStepsByATenth) {
    PropertyFloat property("range", 0.0f);
    Enter(Show(property), "-20,0");
    touch.Tap(Scenes::FindObject("Increase"));
    // Without a step hint the step is a tenth of the value's size: 20 / 10 = 2, and -20 + 2 = -18.
    EXPECT_EQ(property.Value(), -18.0f);
}

TEST_F(PropertyViews, ASliderTakesItsRangeFromTheHintAndAToggleAppliesEachClick) {
    PropertyFloat speed("speed", 0.6f, 0.0f, 2.0f, {MinMaxPropertyViewData{0.5f, 1.0f}});
    const auto slider = Instantiate(views->FloatSliderPropertyTemplate, canvas);
    slider->SetTarget(speed);
    world.RunFrames();
    touch.Tap(Scenes::FindObject("Slider"));
    // The middle of the hint's range, 0.5 to 1; the middle of the property's own range would be 1.
    EXPECT_NEAR(speed.Value(), 0.75f, 0.01f);

    PropertyBool fog("fog", false);
    Show(fog);
    touch.Tap(Scenes::FindObject("Checkbox"));
    EXPECT_TRUE(fog.Value());
}

TEST_F(PropertyViews, ADropdownWorksByPositionWhateverTheMembersNumbers) {
    PropertyEnum<Calibre> property("calibre", Calibre::Large);
    // The collection offers no view for this enum, so the row is placed by hand.
    EXPECT_THROW(Show(property), std::logic_error);

    const auto row = world.Place(R"({rect: stretch, CalibreView: {dropdown: ., ApplyWhenChanged: true},
        Dropdown: {caption: Caption, list: List, item: Item},
        children: [{name: Caption, rect: stretch, Label: {}},
                   {name: List, rect: stretch, active: false, children: [{name: Item, rect: stretch, Button: {}}]}]})",
                                 canvas);
    row->Get<CalibreView>()->SetTarget(property);
    EXPECT_EQ(row->Get<Dropdown>()->Value(), 1);
    row->Get<Dropdown>()->SetValue(0);
    EXPECT_EQ(property.Value(), Calibre::Small);
}

struct Settings {
    static auto PublicMembers() { return std::tuple(&Settings::First, &Settings::Second); }
    PropertyInt& First() { return first; }
    PropertyInt& Second() { return second; }

    PropertyInt first{"a", 1};
    PropertyInt second{"a", 2};
};

TEST(PropertyUtils, TheLaterOfTwoEqualKeysWins) {
    Settings settings;
    EXPECT_EQ(PropertyUtils::AllPropertiesToJson(settings).ToString(), R"({"a":2})");
}

}  // namespace
