/*
 * Gathers the colliders that count as fixed ground into one Site: their triangles, the convex ones
 * again as solids, the region to cover and the water level. Survey filters the colliders first,
 * since the region may have to be measured from what is left. Fingerprint then condenses the
 * result into one number for comparing surveys.
 */
#include "engine/navigation/pathfinding/Site.h"

#include "engine/navigation/NavigationObstacle.h"
#include "engine/navigation/NavigationSettings.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/terrain/HeightField.h"
#include "engine/render/terrain/Terrain.h"
#include "engine/scene/Scenes.h"

namespace Engine::Pathfinding {
namespace {

constexpr float AnyHeight = 10000.0f;  ///< m

bool IsScenery(const Ref<Collider>& collider) {
    return collider->IsEnabled() && !collider->IsTrigger() &&
           NavigationSettings::Current().layers.Contains(collider->GetObject()->Layer()) &&
           !collider->AttachedRigidbody() && !collider->GetInParents<NavigationObstacle>();
}

// The rectangle's y is the world's z. The box is centred on height 0, so it reaches from -5000 to
// 5000 m.
Bounds Upright(Rect area) { return {{area.Center().x, 0.0f, area.Center().y}, {area.width, AnyHeight, area.height}}; }

// A surface in the scene comes before the terrain, and the terrain before the extent of all
// scenery. The last case reads the front element, so the list must not be empty.
Bounds ChooseRegion(const std::vector<Ref<Collider>>& scenery) {
    if (const auto surface = Scenes::Find<NavigationSurface>()) return Upright(surface->Area());
    if (const auto terrain = Terrain::Current()) return Upright(terrain->Heights().Area());

    Bounds all = scenery.front()->GetBounds();
    for (const Ref<Collider>& collider : scenery) all.Encapsulate(collider->GetBounds());
    return Upright({all.Min().x, all.Min().z, all.size.x, all.size.z});
}

// Each three corners give one plane, which IsInside later expects to face outwards.
Site::Solid SolidOf(const Collider& collider, const std::vector<Vector3>& corners) {
    Site::Solid solid{collider.GetBounds()};
    for (size_t first = 0; first < corners.size(); first += 3) {
        solid.faces.emplace_back(corners[first], corners[first + 1], corners[first + 2]);
    }
    return solid;
}

// Reads the values as raw memory, so T must have no padding.
template <class T>
std::size_t HashOfBytes(std::span<const T> values) {
    return std::hash<std::string_view>()({reinterpret_cast<const char*>(values.data()), values.size_bytes()});
}

}  // namespace

Site Site::Survey() {
    std::vector<Ref<Collider>> scenery = Scenes::FindAll<Collider>();
    std::erase_if(scenery, std::not_fn(IsScenery));
    // Leaves a site without corners or solids, and keeps ChooseRegion from an empty list.
    if (scenery.empty()) return {};

    Site site{.region = ChooseRegion(scenery)};
    if (const auto terrain = Terrain::Current()) site.waterLevel = terrain->WaterLevel().value_or(-Infinity);
    for (const Ref<Collider>& collider : scenery) {
        if (!collider->GetBounds().Intersects(site.region)) continue;
        const std::vector<Vector3> corners = collider->Triangles(site.region);
        site.corners.insert(site.corners.end(), corners.begin(), corners.end());
        if (collider->IsConvex()) site.solids.push_back(SolidOf(*collider, corners));
    }
    return site;
}

std::size_t Site::Fingerprint() const {
    // Without water the level is -Infinity, and multiplying it by the zeros in Up would give NaN;
    // the clamp makes it -10000.
    const Vector3 limits[] = {region.center, region.size, Up * std::max(waterLevel, -AnyHeight)};
    return HashOfBytes<Vector3>(corners) ^ HashOfBytes<Vector3>(limits);
}

}  // namespace Engine::Pathfinding
