/*
 * Flips the admin switches for hidden objects, detail levels, the hangar light and frozen units,
 * and checks their effect on placed objects. Three of them also keep their state in the
 * preferences, where the tests look for it. Objects are placed both before and after a switch is
 * set, because a switch has to act on what is already there and on what comes later. Each test
 * builds its own world or range.
 */
#include "admin/debugmenus/CheatsThrough_DebugMenu.h"
#include "admin/switches/AdminDisableElement.h"
#include "admin/switches/AdminFreezeUnits.h"
#include "admin/switches/AdminLODController.h"
#include "battle/units/Unit.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "engine/storage/Preferences.h"
#include "support/Range.h"
#include "support/World.h"

using namespace Engine;
using namespace GameCore::Admin;

namespace {

constexpr std::string_view Trees = "{name: Oak, AdminDisableElement: {key: trees}}";

}  // namespace

TEST(AdminDisableElement, HidesItsKeyAtOnceAndAfterARestartAndShowsItAgain) {
    Testing::World world;
    Ref<SceneObject> oak = world.Place(Trees);
    const Ref<SceneObject> house = world.Place("{AdminDisableElement: {key: houses}}");
    int events = 0;
    AdminDisableElement::DisableKeysChangedEvent->SubscribeStatic([&](std::string, bool) { events++; });

    AdminDisableElement::SetDisableKey("trees", true);
    // The repeated call changes nothing, so the event count below stays at 1 and the key is stored
    // once.
    AdminDisableElement::SetDisableKey("trees", true);
    EXPECT_FALSE(oak->IsActiveSelf());
    EXPECT_TRUE(house->IsActiveSelf());
    EXPECT_EQ(events, 1);
    EXPECT_EQ(Preferences::GetString("AdminDisableModels"), R"({"keys":["trees"]})");
    // While its key is disabled, the element switches the object off again within this same call;
    // no frame has to run.
    oak->SetActive(true);
    EXPECT_FALSE(oak->IsActiveSelf()) << "switched on again by something else";

    world.Restart();
    // This tree is new and nobody has set the key since the restart, so it can be hidden by the
    // stored list alone.
    oak = world.Place(Trees);
    EXPECT_FALSE(oak->IsActiveSelf());
    EXPECT_TRUE(AdminDisableElement::IsDisabled("trees"));
    AdminDisableElement::SetDisableKey("trees", false);
    EXPECT_TRUE(oak->IsActiveSelf());
    EXPECT_EQ(Preferences::GetString("AdminDisableModels"), R"({"keys":[]})");
}

TEST(AdminDisableElement, ADamagedListDisablesNothingAndIsToldOnce) {
    // In turn: text that is not JSON, a string where the list should be, and a list with a number
    // in it. In the last one "trees" is a good key, yet one bad member voids the whole list and
    // the tree stays visible.
    for (const char* damaged : {"?", R"({"keys":"trees"})", R"({"keys":["trees",3]})"}) {
        SCOPED_TRACE(damaged);
        Testing::World world;
        Preferences::SetString("AdminDisableModels", damaged);
        world.Restart();
        const Ref<SceneObject> oak = world.Place(Trees);
        EXPECT_TRUE(oak->IsActiveSelf());
        EXPECT_TRUE(AdminDisableElement::DisableKeys().empty());
        // Placing the tree and asking for the keys both need the list, but the message must come
        // once and not for each use.
        EXPECT_EQ(
            world.Logged(fmt::format(R"(The saved "AdminDisableModels" holds "{}", not a list of keys)", damaged)), 1);
    }
}

TEST(AdminLODController, TheDigitThreeForcesTheFirstSimplerLevelInEveryGroupAndIsKept) {
    Testing::World world;
    world.WriteContent("models/lod.yaml", "parts: {block: [{box: 1}]}");
    const std::string group = R"(
LodGroup: {levels: [{object: Fine, minHeight: 0.1}, {object: Coarse}]}
children: [{name: Fine, Mesh: {model: lod.block}}, {name: Coarse, Mesh: {model: lod.block}}])";
    const Ref<LodGroup> first = world.Place(group)->Get<LodGroup>();
    const Ref<LodGroup> second = world.Place(group)->Get<LodGroup>();
    // A search that covers active objects alone would miss this group.
    second->GetObject()->SetActive(false);
    world.Place("{AdminLODController: {}}");
    EXPECT_EQ(first->ForcedLevel(), -1) << "automatic while nothing is stored";

    // Digit 3 forces level 1, the second of the two levels as they count from 0. Digit 1 goes back
    // to -1, which leaves the choice to the group.
    Input::Post({.kind = InputEvent::Kind::KeyDown, .key = Key::Digit3});
    world.RunFrames(2);
    EXPECT_EQ(first->ForcedLevel(), 1);
    EXPECT_EQ(second->ForcedLevel(), 1) << "inactive groups too";
    // The fallback of -5 is no level, so a 1 here must have been stored.
    EXPECT_EQ(Preferences::GetInt("AdminLODMode", -5), 1);
    Input::Post({.kind = InputEvent::Kind::KeyDown, .key = Key::Digit1});
    world.RunFrames(2);
    EXPECT_EQ(first->ForcedLevel(), -1);
}

TEST(CheatsPage, TheHangarLightCanBeSwitchedBackOnOnceItIsOff) {
    Testing::World world;
    DebugMenus::CheatsThrough_DebugMenu page(nullptr);
    EXPECT_FALSE(page.LightOnOff());
    // There is no light yet: the page reports off, and switching it on must pass without a
    // failure.
    page.SetLightOnOff(true);

    const Ref<SceneObject> light = world.Place("{name: Lightning}");
    EXPECT_TRUE(page.LightOnOff());
    page.SetLightOnOff(false);
    EXPECT_FALSE(light->IsActiveSelf());
    EXPECT_FALSE(page.LightOnOff());
    // The light is inactive by now, so the page must still reach it, either through a kept
    // reference or a search that includes inactive objects.
    page.SetLightOnOff(true);
    EXPECT_TRUE(light->IsActiveSelf());
    EXPECT_TRUE(page.LightOnOff());
}

TEST(AdminFreezeUnits, FreezesEveryUnitsBodyNowAndWhenEnabledLaterAndFreesThemAll) {
    Testing::Range range;
    const Ref<GameCore::Unit> early = range.Place("units/light-tank", {});
    range.Place("{AdminFreezeUnits: {}}");
    range.RunFrames(2);
    // Frozen means held on all axes, in position and in rotation; one of the two is not enough.
    const auto frozen = [](const Ref<GameCore::Unit>& unit) {
        const Ref<Rigidbody> body = unit->Get<Rigidbody>();
        return body->FrozenPosition() == Axes::All() && body->FrozenRotation() == Axes::All();
    };
    EXPECT_FALSE(frozen(early));

    AdminFreezeUnits::SetFreezeUnits(true);
    EXPECT_TRUE(frozen(early));
    EXPECT_EQ(range.Logged("Admin FreezeUnits changed to True"), 1);
    AdminFreezeUnits::SetFreezeUnits(true);
    // The shorter text matches a change in either direction, so a count of 1 also rules out a
    // message saying False.
    EXPECT_EQ(range.Logged("Admin FreezeUnits changed to"), 1) << "unchanged, it does nothing";
    // Placed while the switch is on, with no further call, so the unit must be frozen as it is
    // enabled.
    const Ref<GameCore::Unit> late = range.Place("units/light-tank", {.at = {10, 0, 30}});
    EXPECT_TRUE(frozen(late));
    EXPECT_EQ(Preferences::GetInt("AdminFreezeUnits"), 1);

    AdminFreezeUnits::SetFreezeUnits(false);
    for (const auto& unit : {early, late}) {
        EXPECT_EQ(unit->Get<Rigidbody>()->FrozenPosition(), Axes{});
        EXPECT_EQ(unit->Get<Rigidbody>()->FrozenRotation(), Axes{});
    }
}
