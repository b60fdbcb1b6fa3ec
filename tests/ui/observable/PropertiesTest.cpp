/*
 * Checks how observable properties accept, refuse, announce and store values. A value arrives
 * typed, untyped or from a JSON object; a refusal leaves the old value in place, and listeners
 * hear the accepted ones. The later tests cover the hints a property carries for its view and the
 * actions that pass its value on to a callback.
 */
#include "ui/observable/Properties.h"

#include <gmock/gmock.h>

#include "ui/observable/PropertyActions.h"

using namespace Engine;
using namespace Template::ObservableProperties;
using testing::ElementsAre;

namespace {

enum class Weather { Sun = 3, Rain = 7 };
ENUM_NAMES(Weather, Sun, Rain);

struct Watcher : Receiver {
    void Typed(PropertyBase<int>& property) { heard.push_back(std::to_string(property.Value())); }
    void Untyped(IProperty& property) { heard.push_back(property.Key()); }

    std::vector<std::string> heard;
};

TEST(Properties, BoundsAreInclusiveAndRefuseRatherThanClamp) {
    struct Case {
        std::optional<float> min, max;
        float value;
        bool accepted;
    };
    // Naming Case in the first entry is enough: the loop takes its element type from there, and
    // the bare braces after it convert to that type. An empty optional means no bound on that
    // side. NaN is refused as soon as one bound exists and accepted when there is none.
    for (auto [min, max, value, accepted] : {Case{0, 5, 0, true},
                                             {0, 5, 5, true},
                                             {0, 5, -1, false},
                                             {{}, 1, -1000, true},
                                             {{}, 1, 1.0001f, false},
                                             {{}, 1, NAN, false},
                                             {{}, {}, NAN, true}}) {
        SCOPED_TRACE(value);
        PropertyFloat property("speed", 99, min, max);
        EXPECT_EQ(property.TrySetValue(value), accepted);
        // The starting value 99 is itself above the upper bounds and is not checked, so it serves
        // as a marker that nothing was stored. NaN equals nothing, so the accepted NaN passes this
        // check too.
        EXPECT_EQ(property.Value() == 99, !accepted);
    }
}

TEST(Properties, ListenersHearEveryAcceptedValueInOrder) {
    PropertyInt count("count", 3, 0, 5);
    Watcher watcher;
    count.AddValueChangedEventListener(&watcher, &Watcher::Untyped);
    count.AddValueChangedEventListener(&watcher, &Watcher::Typed);
    count.AddValueChangedEventListener(&watcher, &Watcher::Typed);
    // Setting the value it already has still counts as accepted and is announced, while the 6
    // after it is out of bounds and goes unheard.
    count.TrySetValue(3);
    count.TrySetValue(6);
    // Typed was added twice and is removed once, so one registration is left to hear the 4.
    count.RemoveValueChangedEventListener(&watcher, &Watcher::Typed);
    count.TrySetUntypedValue(4);
    EXPECT_THAT(watcher.heard, ElementsAre("count", "3", "3", "count", "4"));

    // A value of the wrong type throws, unlike a value out of bounds, which is merely refused.
    EXPECT_THAT([&] { count.TrySetUntypedValue(1.5f); },
                testing::ThrowsMessage<std::logic_error>(
                    "Trying to set value of type float, but it does not match supported type int"));
}

TEST(Properties, ReadTheirOwnMemberOfAJsonObject) {
    PropertyBool flag("key", true);
    PropertyInt count("key", 3, -5, 5);
    PropertyString text("key", "a");
    PropertyEnum<Weather> weather("key", Weather::Sun);
    struct Case {
        IProperty* property;
        JSONValue member, kept;
        bool throws = false;
    };
    // The rows build on each other, since a property keeps its value from one row to the next;
    // keep their order. For count, 6 is out of bounds and leaves 3, -2.9 loses its fraction and
    // becomes -2, the text "4" throws and leaves -2, and null reads as 0. For flag, null throws
    // instead.
    for (auto [property, member, kept, throws] : {Case{&flag, nullptr, true, true},
                                                  {&flag, false, false},
                                                  {&count, 6, 3},
                                                  {&count, -2.9, -2},
                                                  {&count, "4", -2, true},
                                                  {&count, nullptr, 0},
                                                  {&text, 1, "a", true},
                                                  {&text, "b", "b"},
                                                  {&weather, "Rain", "Rain"},
                                                  {&weather, "Snow", "Rain", true}}) {
        const JSONObject json{{"key", member}};
        SCOPED_TRACE(json.ToString());
        if (throws) {
            EXPECT_THROW(property->FromJson(json), JSONError);
        } else {
            property->FromJson(json);
        }
        // An object without the property's key neither throws nor changes the value.
        property->FromJson({{"other", 1}});
        EXPECT_EQ(property->ToJson().ToString(), JSONObject({{"key", kept}}).ToString());
    }
}

TEST(Properties, ARecordIsLoadedSilently) {
    struct Loadout {
        JSONObject ToJson() const { return {{"shells", shells}}; }
        void FromJson(const JSONObject& json) { shells = json.GetInt("shells"); }
        int shells = 0;
    };
    int told = 0;
    // The listener given here counts calls: loading from JSON must leave the count at 0, and
    // TrySetValue must raise it to 1.
    Property<Loadout> loaded("loadout", {}, [&](auto&) { ++told; });
    loaded.FromJson(Property<Loadout>("loadout", {12}).ToJson());
    EXPECT_EQ(loaded.Value().shells, 12);
    EXPECT_EQ(told, 0);
    loaded.TrySetValue({1});
    EXPECT_EQ(told, 1);
}

TEST(Properties, TheFirstHintCountsAndTwoStepsAreAMistake) {
    const PropertyInt property(
        "key", 0,
        {NamePropertyViewData{"A"}, NamePropertyViewData{"B"}, ChangeAmountViewData{1}, ChangeAmountViewData{2}});
    EXPECT_EQ(property.FirstViewData<NamePropertyViewData>()->PropertyName, "A");
    // A missing hint gives null; two hints of the type asked for make SingleViewData throw.
    EXPECT_EQ(property.SingleViewData<GroupPropertyViewData>(), nullptr);
    EXPECT_THROW(property.SingleViewData<ChangeAmountViewData>(), std::logic_error);
}

TEST(Properties, ActionsReachTheGameOncePerSubscription) {
    std::vector<int> applied;
    const auto property = std::make_shared<PropertyInt>("key", 0);
    PropertyActions<PropertyInt> actions(
        property, [&](auto& changed) { applied.push_back(changed.Value()); }, [] { return 9; });
    // Nothing is subscribed yet, so this 1 reaches the callback only through TriggerListener.
    property->TrySetValue(1);
    actions.TriggerListener();
    actions.Subscribe();
    actions.Subscribe();
    property->TrySetValue(2);
    actions.Unsubscribe();
    actions.Init();
    actions.Unsubscribe();
    property->TrySetValue(3);
    // Two subscriptions deliver the 2 twice. With one of them dropped, Init brings in the 9 from
    // the third argument once, and after the last Unsubscribe the 3 goes unheard.
    EXPECT_THAT(applied, ElementsAre(1, 2, 2, 9));
}

}  // namespace
