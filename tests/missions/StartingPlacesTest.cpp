#include <gtest/gtest.h>

#include <fmt/format.h>

#include "battle/units/parts/UnitKinds.h"
#include "engine/content/Content.h"
#include "engine/navigation/NavigationAgent.h"
#include "engine/render/Mesh.h"
#include "engine/render/models/Model.h"
#include "engine/scene/Scenes.h"
#include "support/World.h"

// Every mission opens by itself (`--scene missions/main-13`) without an error line, and every vehicle of the campaign
// starts clear of the levels' buildings. The buildings are scenery that nothing drives round, so a vehicle placed in
// one stands there, half hidden from the gun, until the battle moves it.

namespace {

using namespace Engine;

/// Half of a vehicle's width, m: a centre nearer a wall than that puts the hull inside.
constexpr float HalfWidth = 1.3f;

struct Building {
    std::string name;
    Ref<Transform> transform;
    Bounds bounds;  ///< in the building's own space
};

/// The buildings of the loaded scenes, by the models of scenery/buildings in each livery.
std::vector<Building> Buildings() {
    const ContentNode file = Content::ReadYaml("models/scenery/buildings.yaml");
    const ContentNode liveries = Content::ReadYaml("configs/liveries.yaml");
    std::vector<std::string> paints = {""};
    for (const auto& [paint, colours] : liveries.Entries()) paints.push_back(paint.Text());
    std::vector<std::shared_ptr<const Model>> models;
    for (const auto& [name, part] : file["parts"].Entries()) {
        for (const std::string& paint : paints)
            models.push_back(Model::Load("scenery/buildings." + name.Text(), paint));
    }
    std::vector<Building> buildings;
    for (const Ref<Mesh>& mesh : Scenes::FindAll<Mesh>()) {
        const auto model = mesh->GetModel();
        if (!model || std::ranges::find(models, model) == models.end()) continue;
        buildings.push_back({mesh->GetObject()->Name(), mesh->GetTransform(), model->bounds});
    }
    return buildings;
}

/// Whether a vehicle's centre at `at` puts its hull inside the building, seen from above.
bool Inside(const Building& building, Vector3 at) {
    const Vector3 local = Inverse(building.transform->Rotation()) * (at - building.transform->Position());
    const Vector3 low = building.bounds.Min() - Vector3(HalfWidth);
    const Vector3 high = building.bounds.Max() + Vector3(HalfWidth);
    return local.x > low.x && local.x < high.x && local.z > low.z && local.z < high.z;
}

TEST(CampaignContent, EveryMissionOpensAloneWithItsVehiclesClearOfTheBuildings) {
    int vehicles = 0;
    int buildings = 0;
    for (const std::string& name : Content::List("scenes/missions", ".yaml")) {
        if (name.starts_with("test")) continue;
        SCOPED_TRACE(name);
        Testing::World world;
        Scenes::LoadNow("missions/" + name);
        world.RunFrames(2);
        const std::vector<Building> village = Buildings();
        buildings += std::ssize(village);
        for (const Ref<GameCore::BattleVehicleUnitType>& vehicle :
             Scenes::FindAll<GameCore::BattleVehicleUnitType>(Inactive::Include)) {
            if (!vehicle->GetObject()->Get<NavigationAgent>()) continue;  // a train's car keeps to its rails
            ++vehicles;
            const Vector3 at = vehicle->GetTransform()->Position();
            for (const Building& building : village) {
                EXPECT_FALSE(Inside(building, at)) << fmt::format(
                    "{} at ({:.1f}, {:.1f}) stands in the {} at ({:.1f}, {:.1f})", vehicle->GetObject()->Name(), at.x,
                    at.z, building.name, building.transform->Position().x, building.transform->Position().z);
            }
        }
    }
    EXPECT_GT(vehicles, 50);
    EXPECT_GT(buildings, 50);
}

}  // namespace
