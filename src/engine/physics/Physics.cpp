/*
 * Answers ray, sphere and overlap queries on the refreshed simulation space. Casts run through
 * `ForEachHit` and overlaps through `Overlap`. Both go from bodies to their fixtures, filter these
 * by layer and trigger, and leave the final test to the fixture. The results are then ordered by
 * distance and id, or by id alone, so they do not depend on the order in which the space visits
 * the bodies.
 */
#include "engine/physics/Physics.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include "engine/physics/Rigidbody.h"
#include "engine/physics/simulation/Space.h"

namespace Engine::Physics {
namespace {

using namespace Simulation;

/// Stands in for a cast without a limit. Metres.
constexpr float LongestCast = 5000.0f;

// The space has already picked bodies by layer, but one body can hold colliders on several layers,
// so each fixture is tested again.
bool IsWanted(const Fixture& fixture, LayerMask layers, Triggers triggers) {
    return layers.Contains(fixture.Layer()) && (triggers == Triggers::Include || !fixture.IsTrigger());
}

struct Candidate {
    const Fixture* fixture;
    SurfaceHit hit;

    // Equal distances fall back to the id: of two hits at 2 m with the ids 7 and 4, the one with 4
    // comes first.
    bool operator<(const Candidate& other) const {
        return std::pair(hit.distance, fixture->Id()) < std::pair(other.hit.distance, other.fixture->Id());
    }

    RaycastHit ToHit() const {
        return {&fixture->Owner(), fixture->GetBody()->Owner(), hit.point, hit.normal, hit.distance};
    }
};

template <class Visit>
void ForEachHit(const Ray& ray, float radius, float maxDistance, LayerMask layers, Triggers triggers, Visit visit) {
    // The negated comparison also turns away a distance that is not a number, along with zero and
    // negative ones.
    if (!(maxDistance > 0.0f) || ray.direction == Zero) return;
    // The default of infinity becomes 5000 m here, and so does 8000 m.
    const float length = std::min(maxDistance, LongestCast);
    Space::Refreshed().ForEachBodyAlong(ray, radius, length, layers, [&](const Body& body) {
        for (const Fixture* fixture : body.Fixtures()) {
            if (!IsWanted(*fixture, layers, triggers)) continue;
            const std::optional<SurfaceHit> hit = fixture->Cast(ray, radius, length);
            // Skipped by fixture and not by body, so a ray that starts in one collider can still
            // hit another of the same body.
            if (hit && !hit->StartsInside()) visit(Candidate{fixture, *hit});
        }
    });
}

std::vector<Ref<Collider>> Overlap(const btConvexShape& shape, const Pose& pose, const Bounds& bounds, LayerMask layers,
                                   Triggers triggers) {
    std::vector<const Fixture*> found;
    Space::Refreshed().ForEachBodyIn(bounds, layers, [&](const Body& body) {
        for (const Fixture* fixture : body.Fixtures()) {
            if (!IsWanted(*fixture, layers, triggers) || !fixture->WorldBounds().Intersects(bounds)) continue;
            if (fixture->Overlaps(shape, pose)) found.push_back(fixture);
        }
    });
    std::ranges::sort(found, {}, &Fixture::Id);

    std::vector<Ref<Collider>> colliders;
    for (const Fixture* fixture : found) colliders.emplace_back(&fixture->Owner());
    return colliders;
}

}  // namespace

Vector3 Gravity() { return Space::Current().Gravity(); }

bool LayersCollide(int layer, int otherLayer) { return Space::Current().Partners(layer).Contains(otherLayer); }

std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance, LayerMask layers, Triggers triggers) {
    return SphereCast(ray, 0.0f, maxDistance, layers, triggers);
}

std::optional<RaycastHit> SphereCast(const Ray& ray, float radius, float maxDistance, LayerMask layers,
                                     Triggers triggers) {
    std::optional<Candidate> nearest;
    ForEachHit(ray, radius, maxDistance, layers, triggers, [&](const Candidate& candidate) {
        if (!nearest || candidate < *nearest) nearest = candidate;
    });
    if (!nearest) return std::nullopt;
    return nearest->ToHit();
}

std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, LayerMask layers, Triggers triggers) {
    std::vector<Candidate> candidates;
    ForEachHit(ray, 0.0f, maxDistance, layers, triggers, [&](const Candidate& found) { candidates.push_back(found); });
    std::sort(candidates.begin(), candidates.end());

    std::vector<RaycastHit> hits;
    for (const Candidate& candidate : candidates) hits.push_back(candidate.ToHit());
    return hits;
}

std::vector<Ref<Collider>> OverlapSphere(Vector3 center, float radius, LayerMask layers, Triggers triggers) {
    // A negative radius, or one that is not a number, finds nothing. A radius of 0 still goes
    // through the test.
    if (!(radius >= 0.0f)) return {};
    return Overlap(btSphereShape(radius), {center}, {center, One * 2.0f * radius}, layers, triggers);
}

std::vector<Ref<Collider>> OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion rotation, LayerMask layers,
                                      Triggers triggers) {
    const Pose pose{center, rotation};
    // The sign of a half extent does not matter: (-1, 2, 1) gives a box of 2 by 4 by 2 m.
    const Bounds box{Zero, 2.0f * glm::abs(halfExtents)};
    btBoxShape shape(ToBullet(box.Extents()));
    shape.setMargin(0.0f);
    // The search needs bounds along the world's axes. For a turned box they are larger than the
    // box itself, so the shape test has the last word.
    return Overlap(shape, pose, pose.ToWorld(box), layers, triggers);
}

}  // namespace Engine::Physics
