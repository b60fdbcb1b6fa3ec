/*
 * Places the whole admin rig in a small scene and changes its settings by key, then checks what
 * happens to the shadow distance, the units, the time scale and the cameras. A value goes in
 * untyped through the collection's property, and the page behind it acts before the call returns.
 * Flying is the exception in these tests: its effects are checked after frames have run.
 */
#include <gtest/gtest.h>

#include "admin/settings/AdminSettingsCollection.h"
#include "admin/settings/VelmoraAdminSettings.h"
#include "engine/camera/CameraBrain.h"
#include "engine/canvas/text/Label.h"
#include "engine/core/Time.h"
#include "engine/render/Quality.h"
#include "support/World.h"

using namespace Engine;
using namespace Template::AdminSettings;
using namespace Template::ObservableProperties;

namespace {

/// The rig as a battle carries it, over a camera and a mission's units.
struct AdminPages : testing::Test {
    // The error is allowed first because this scene has no terrain. The camera and the units are
    // placed ahead of the rig, so they are there when its pages start.
    AdminPages() {
        world.AllowError("Terrain is not setup in TerrainAdminSettings");
        world.Place("{name: Main Camera, Camera: {}, CameraBrain: {}}");
        world.Place(
            "{name: UnitObserver, UnitObserver: {}, children: [{name: Units, children: [{name: Lorry, use: "
            "units/lorry}]}]}");
        world.Place("{use: admin/rig}");
        world.RunFrames();
    }

    // An unknown key throws, so a misspelled one ends the test instead of quietly checking
    // nothing.
    IProperty& Property(const std::string& key) const {
        for (const auto& actions : Scenes::Find<AdminSettingsCollection>()->PropertyActions()) {
            if (actions->GetProperty().Key() == key) return actions->GetProperty();
        }
        throw std::logic_error("no property " + key);
    }

    // std::any keeps the exact type it is given, so callers write 2.0f for a float setting and not
    // 2. The result is false when the property refuses the value.
    bool Set(const std::string& key, std::any value) const { return Property(key).TrySetUntypedValue(value); }

    Testing::World world;
};

TEST_F(AdminPages, DrivingPutsBackOnlyTheShadowDistanceItRemembered) {
    Quality::Current().shadowDistance = 320.0f;
    Set("drivingMode", false);
    EXPECT_EQ(Quality::Current().shadowDistance, 320.0f) << "off without an earlier on";

    Set("drivingMode", true);
    // The first call remembers 320 and sets 30. If the second remembered again, it would store 30,
    // and switching off would put back 30 instead of 320.
    Set("drivingMode", true);
    EXPECT_EQ(Quality::Current().shadowDistance, 30.0f);
    EXPECT_TRUE(Scenes::FindObject("TestCar", Inactive::Include)->IsActiveInHierarchy());
    Set("drivingMode", false);
    EXPECT_EQ(Quality::Current().shadowDistance, 320.0f) << "a second on remembers nothing";
    EXPECT_FALSE(Scenes::FindObject("TestCar", Inactive::Include)->IsActiveInHierarchy());
}

TEST_F(AdminPages, UnitScaleStepsRoundAndRefusesNothingness) {
    const auto lorry = Scenes::FindObject("Lorry")->GetTransform();
    const auto page = Scenes::Find<Velmora::VelmoraAdminSettings>();
    page->OnNextUnitScalePressed();
    EXPECT_NEAR(lorry->LocalScale().x, 1.25f, 1e-5f);
    EXPECT_EQ(Scenes::FindObject("UnitScale/Caption", Inactive::Include)->Get<Label>()->Text(), "1.25");
    // With the press above these make seven, which bring the scale round from 1.25 to the 1.0 it
    // started at.
    for (int press = 0; press < 6; press++) page->OnNextUnitScalePressed();
    EXPECT_NEAR(lorry->LocalScale().x, 1.0f, 1e-5f);
    EXPECT_EQ(Scenes::FindObject("UnitScale/Caption", Inactive::Include)->Get<Label>()->Text(), "1.0");

    // Zero would make the units vanish and a negative scale would mirror them, so the property has
    // to refuse both and leave the scale alone.
    for (float refused : {0.0f, -1.0f}) EXPECT_FALSE(Set("unitScale", refused));
    EXPECT_TRUE(Set("unitScale", 2.0f));
    EXPECT_NEAR(lorry->LocalScale().y, 2.0f, 1e-5f);

    EXPECT_FALSE(Set("playerConcussionChance", 1.5f));
    Set("units", false);
    EXPECT_FALSE(Scenes::FindObject("Units", Inactive::Include)->IsActiveSelf());
}

TEST_F(AdminPages, FlyingFreezesTheBattleAndLandingGivesTheCamerasFrameTime) {
    // Starts from 0.5 to show that landing sets the scale to 1 and does not bring back the earlier
    // value.
    Time::SetScale(0.5f);
    Set("flyMode", true);
    world.RunFrames(2);
    EXPECT_EQ(Time::Scale(), 0.0f);
    EXPECT_TRUE(Scenes::FindObject("Drone", Inactive::Include)->IsActiveInHierarchy());
    EXPECT_TRUE(Scenes::FindObject("DroneControls", Inactive::Include)->IsActiveInHierarchy());
    // With the scale at 0 the cameras need a frame time of their own. Zero or more is such a time,
    // and -1 stands for no override, as after landing.
    EXPECT_GE(CameraBrain::FrameTimeOverride(), 0.0f);

    Set("flyMode", false);
    world.RunFrames();
    EXPECT_EQ(Time::Scale(), 1.0f);
    EXPECT_EQ(CameraBrain::FrameTimeOverride(), -1.0f);
    EXPECT_FALSE(Scenes::FindObject("Drone", Inactive::Include)->IsActiveInHierarchy());
}

}  // namespace
