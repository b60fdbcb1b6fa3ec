/*
 * Asks a test controller for amounts of one asset in a near and a far area, and checks the copies,
 * their places and the change events. An amount is a total to reach and not a number to add, so
 * the same request may go up, go down or do nothing.
 */
#include <gtest/gtest.h>

#include "admin/testing/assets/AssetPerformanceTestingController.h"
#include "engine/canvas/controls/TextField.h"
#include "support/World.h"
#include "toolkit/components/RectArea.h"

using namespace Engine;
using Template::AssetPerformanceTesting::AssetPerformanceTestingController;

namespace {

TEST(AssetTest, CopiesComeAndGoInsideTheirAreaAndResetClearsTheAreas) {
    Testing::World world;
    world.Place(
        "{name: AssetTest, Template::AssetPerformanceTesting::AssetPerformanceTestingController: {closeArea: Near, "
        "farArea: Far, assetConfigs: [{displayName: Barrel, assetGroup: Scenery, assetTemplate: "
        "templates/statics/barrel}]},"
        " children: [{name: Near, position: [0, 0, 40], RectArea: {areaSize: [20, 10]}},"
        " {name: Far, position: [0, 0, 200], RectArea: {areaSize: [100, 50]}}]}");
    const auto controller = Scenes::Find<AssetPerformanceTestingController>();
    auto& barrel = *controller->AssetConfigs().front();
    // Two areas exist; this counts on the search giving the one on Near, which comes first in the
    // scene.
    const auto near = Scenes::Find<Template::Tools::RectArea>();
    int changes = 0;
    const auto counting = barrel.InstancesClose().ListChangedEvent.SubscribeStatic([&](const auto&) { changes++; });

    barrel.RequestAmountCloseChange(25);
    EXPECT_EQ(barrel.AmountClose(), 25);
    EXPECT_EQ(changes, 1) << "the copies are announced together";
    for (const auto& copy : barrel.InstancesClose()) EXPECT_TRUE(near->IsInside(copy->GetTransform()->Position()));
    // The amount is already 25, so there is no second event.
    barrel.RequestAmountCloseChange(25);
    EXPECT_EQ(changes, 1);

    barrel.RequestAmountCloseChange(5);
    barrel.RequestAmountFarChange(3);
    // Lets the 20 removed copies leave the scene before the children are counted.
    world.RunFrames();
    EXPECT_EQ(barrel.AmountClose(), 5);
    EXPECT_EQ(Scenes::FindObject("Near")->GetTransform()->Children().size(), 5u);
    EXPECT_EQ(barrel.TotalAmount(), 8);

    // The controller did not make this object, yet clearing must empty the area of it too.
    world.Place("{name: Stray}", Scenes::FindObject("Near")->GetTransform());
    controller->ClearAll();
    world.RunFrames();
    EXPECT_EQ(barrel.TotalAmount(), 0);
    EXPECT_TRUE(Scenes::FindObject("Near")->GetTransform()->Children().empty());
    EXPECT_TRUE(Scenes::FindObject("Far")->GetTransform()->Children().empty());
    // The handler refers to the local counter, so it has to go before the test returns.
    barrel.InstancesClose().ListChangedEvent.Unsubscribe(counting);
}

}  // namespace
