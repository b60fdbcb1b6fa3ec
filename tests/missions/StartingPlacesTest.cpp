#include <gtest/gtest.h>

#include <fmt/format.h>

#include "battle/ai/paths/Path.h"
#include "battle/units/parts/UnitKinds.h"
#include "engine/content/Content.h"
#include "engine/navigation/NavigationAgent.h"
#include "engine/navigation/NavigationObstacle.h"
#include "engine/render/Mesh.h"
#include "engine/render/models/Model.h"
#include "engine/scene/Scenes.h"
#include "missions/Pathway.h"
#include "support/World.h"
#include "toolkit/physics/NavMeshUtils.h"

// Every mission opens by itself (`--scene missions/main-13`) without an error line, every vehicle of the campaign
// starts clear of the levels' buildings, and no route, manoeuvre or walk of a unit leads through one. The buildings
// are scenery that shells and sight lines pass; only the navigation meshes go round them, so a vehicle placed in one
// stands there, half hidden from the gun, until the battle moves it.

namespace {

using namespace Engine;

/// Half of a vehicle's width, m: a centre nearer a wall than that puts the hull inside.
constexpr float HalfWidth = 1.3f;

struct Building {
    std::string name;
    Ref<Transform> transform;
    Bounds bounds;  ///< in the building's own space
};

/// The buildings of the loaded scenes, by their models in each livery: the houses, and the airfield's huts, tower and
/// fuel tanks. Its hangars are left out: the armour of Main 10 and special operation 1 rolls out of them.
std::vector<Building> Buildings() {
    const ContentNode liveries = Content::ReadYaml("configs/liveries.yaml");
    std::vector<std::string> paints = {""};
    for (const auto& [paint, colours] : liveries.Entries()) paints.push_back(paint.Text());
    std::vector<std::string> names = {"airfield.hut", "airfield.tower", "airfield.tank"};
    const ContentNode file = Content::ReadYaml("models/scenery/buildings.yaml");
    for (const auto& [name, part] : file["parts"].Entries()) names.push_back("buildings." + name.Text());
    std::vector<std::shared_ptr<const Model>> models;
    for (const std::string& name : names) {
        for (const std::string& paint : paints) models.push_back(Model::Load("scenery/" + name, paint));
    }
    std::vector<Building> buildings;
    for (const Ref<Mesh>& mesh : Scenes::FindAll<Mesh>()) {
        const auto model = mesh->GetModel();
        if (!model || std::ranges::find(models, model) == models.end()) continue;
        buildings.push_back({mesh->GetObject()->Name(), mesh->GetTransform(), model->bounds});
    }
    return buildings;
}

/// Whether a body of that half width with its centre at `at` reaches into the building, seen from above.
bool Inside(const Building& building, Vector3 at, float halfWidth = HalfWidth) {
    const Vector3 local = Inverse(building.transform->Rotation()) * (at - building.transform->Position());
    const Vector3 low = building.bounds.Min() - Vector3(halfWidth);
    const Vector3 high = building.bounds.Max() + Vector3(halfWidth);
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

std::string Where(Vector3 at) { return fmt::format("({:.1f}, {:.1f})", at.x, at.z); }

/// The building that a body of that half width, going from `from` to `to` along the mesh, would pass through.
const Building* Crossed(const std::vector<Building>& village, Vector3 from, Vector3 to, const NavigationFilter& filter,
                        float halfWidth) {
    const NavigationPath path = Navigation::FindPath(from, to, filter);
    for (size_t corner = 1; corner < path.corners.size(); ++corner) {
        const Vector3 start = path.corners[corner - 1];
        const Vector3 end = path.corners[corner];
        const int steps = std::max(1, static_cast<int>(Distance(start, end) / 0.5f));
        for (int step = 0; step <= steps; ++step) {
            const Vector3 at = Lerp(start, end, static_cast<float>(step) / static_cast<float>(steps));
            for (const Building& building : village) {
                if (Inside(building, at, halfWidth)) return &building;
            }
        }
    }
    return nullptr;
}

/// The routes that the scene lays down: the vehicles' pathways and the paths of the units that mission scripts command.
std::vector<std::pair<std::string, std::vector<Vector3>>> Routes() {
    std::vector<std::pair<std::string, std::vector<Vector3>>> routes;
    const auto add = [&](const Ref<SceneObject>& object, const std::vector<Ref<Transform>>& points) {
        std::vector<Vector3> positions;
        for (const Ref<Transform>& point : points) {
            if (point) positions.push_back(point->Position());
        }
        routes.emplace_back(object->Name(), positions);
    };
    for (const auto& pathway : Scenes::FindAll<GameCore::ScenePathway>(Inactive::Include))
        add(pathway->GetObject(), pathway->data.Path());
    for (const auto& path : Scenes::FindAll<Velmora::UnitComponents::Path>(Inactive::Include))
        add(path->GetObject(), path->Points());
    return routes;
}

struct Walker {
    const char* name;
    NavigationFilter filter;
    float halfWidth;  ///< m
};

/// A point of the walker's mesh under the building's walls, if there is one.
std::optional<Vector3> GroundUnder(const Building& building, const NavigationFilter& filter) {
    const Vector3 low = building.bounds.Min();
    const Vector3 size = building.bounds.size;
    for (float u = 0.1f; u < 1.0f; u += 0.2f) {
        for (float v = 0.1f; v < 1.0f; v += 0.2f) {
            const Vector3 under = building.transform->TransformPoint({low.x + u * size.x, 0.0f, low.z + v * size.z});
            const auto ground = Navigation::NearestPoint(under, 0.5f, filter);
            if (ground && Inside(building, *ground, 0.0f)) return ground;
        }
    }
    return std::nullopt;
}

/// A point that a fight on the move beside the building could drive to and that lies in it, if there is one.
std::optional<Vector3> ManoeuvreInto(const Building& building, const Walker& walker) {
    for (int attempt = 0; attempt < 10; ++attempt) {
        Vector3 point;
        const bool found = GameCore::NavMeshUtils::RandomPointAround(building.transform->Position(), 8.0f, point,
                                                                     walker.filter, 4.0f, nullptr);
        if (found && Inside(building, point, walker.halfWidth)) return point;
    }
    return std::nullopt;
}

TEST(CampaignContent, NoRouteManoeuvreOrWalkOfAUnitLeadsThroughABuilding) {
    const Walker walkers[] = {
        {"vehicles", {.agentTypeId = GameCore::NavMeshUtils::GetAgentTypeIdByName("Vehicle")}, HalfWidth},
        // A soldier's centre: his mesh keeps his radius from the walls, less the rounding of its outline.
        {"soldiers", {.agentTypeId = GameCore::NavMeshUtils::GetAgentTypeIdByName("Infantry")}, 0.0f},
    };
    std::vector<std::string> scenes = {"pvp/arena"};
    for (const std::string& name : Content::List("scenes/missions", ".yaml")) {
        if (!name.starts_with("test")) scenes.push_back("missions/" + name);
    }
    int legs = 0;
    for (const std::string& scene : scenes) {
        SCOPED_TRACE(scene);
        Testing::World world;
        Scenes::LoadNow(scene);
        world.RunFrames(2);
        const std::vector<Building> village = Buildings();
        for (const Building& building : village) {
            const std::string house = fmt::format("the {} at {}", building.name, Where(building.transform->Position()));
            EXPECT_TRUE(building.transform->GetObject()->GetInParents<NavigationObstacle>())
                << house << " is in nobody's way";
            for (const Walker& walker : walkers) {
                const auto ground = GroundUnder(building, walker.filter);
                EXPECT_FALSE(ground) << "the " << walker.name << "' mesh runs under " << house << " at "
                                     << Where(*ground);
            }
            const auto manoeuvre = ManoeuvreInto(building, walkers[0]);
            EXPECT_FALSE(manoeuvre) << "a vehicle would manoeuvre to " << Where(*manoeuvre) << " in " << house;
        }
        for (const auto& [route, points] : Routes()) {
            for (size_t point = 0; point < points.size(); ++point) {
                for (const Building& building : village) {
                    EXPECT_FALSE(Inside(building, points[point])) << fmt::format(
                        "point {} of {} at {} lies in the {}", point, route, Where(points[point]), building.name);
                }
                if (point == 0) continue;
                ++legs;
                // A vehicle stops where its mesh ends, and counts a point as reached only within a couple of metres
                // of it: a point that a wall's margin keeps off the mesh leaves the vehicle on its route for good.
                const auto ground = Navigation::NearestPoint(points[point], 20.0f, walkers[0].filter);
                const bool byAWall = std::ranges::any_of(
                    village, [&](const Building& building) { return Inside(building, points[point], 4.0f); });
                if (ground && byAWall) {
                    const float off =
                        Distance(Vector3(ground->x, 0.0f, ground->z), Vector3(points[point].x, 0.0f, points[point].z));
                    EXPECT_LE(off, 0.5f) << fmt::format("point {} of {} at {} lies {:.1f} m off the vehicles' mesh",
                                                        point, route, Where(points[point]), off);
                }
                for (const Walker& walker : walkers) {
                    const Building* crossed =
                        Crossed(village, points[point - 1], points[point], walker.filter, walker.halfWidth);
                    EXPECT_FALSE(crossed)
                        << fmt::format("the {} on {} from {} to {} go through the {} at {}", walker.name, route,
                                       Where(points[point - 1]), Where(points[point]), crossed->name,
                                       Where(crossed->transform->Position()));
                }
            }
        }
    }
    EXPECT_GT(legs, 100);
}

}  // namespace
