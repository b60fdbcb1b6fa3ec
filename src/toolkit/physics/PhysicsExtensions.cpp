/*
 * Runs collider overlap queries and passes their hits through one shared slot buffer, whose length
 * caps how many survive. The hits are copied into the start of the buffer and then moved out into
 * a list of their own. A fill must be followed directly by its take, since both start at slot zero
 * and the count is all that links them.
 */
#include "toolkit/physics/PhysicsExtensions.h"

#include "engine/core/Log.h"

namespace Template::PhysicsExtensions {

using namespace Engine;

namespace {

struct Cache {
    static constexpr int DefaultSize = 100;

    std::vector<ColliderRef> slots = std::vector<ColliderRef>(DefaultSize);
};

Static<Cache> _collidersCache;

std::vector<ColliderRef> FindOverlaps(const ColliderRef& collider, LayerMask layers, Triggers triggers) {
    const Vector3 center = collider->GetBounds().center;
    if (const auto sphere = collider.As<SphereCollider>()) {
        return Physics::OverlapSphere(center, sphere->Radius(), layers, triggers);
    }
    if (const auto box = collider.As<BoxCollider>()) {
        // The query takes half extents, so a box of size (2, 4, 6) is passed as (1, 2, 3).
        return Physics::OverlapBox(center, box->Size() * 0.5f, box->GetTransform()->Rotation(), layers, triggers);
    }
    throw std::logic_error("Collider type " + collider->TypeName() + " not supported.");
}

}  // namespace

std::vector<ColliderRef>& CollidersCache() { return _collidersCache->slots; }

// Replaces every slot with an empty one. A negative size becomes zero, as it would otherwise
// convert to a huge unsigned length.
void SetCollidersCacheSize(int cacheSize) { CollidersCache() = std::vector<ColliderRef>(std::max(cacheSize, 0)); }

int OverlapCollider(const ColliderRef& collider, std::vector<ColliderRef>& overlapResults, LayerMask whiteList,
                    Triggers queryTriggerInteraction) {
    std::vector<ColliderRef> found =
        Detail::TakeFromCache(Detail::FillCache(FindOverlaps(collider, whiteList, queryTriggerInteraction)));
    // The query can find the collider itself, so it goes before the hits are appended and counted.
    std::erase(found, collider);
    overlapResults.insert(overlapResults.end(), found.begin(), found.end());
    return static_cast<int>(found.size());
}

int Detail::FillCache(const std::vector<ColliderRef>& found) {
    const size_t count = std::min(found.size(), CollidersCache().size());
    std::copy_n(found.begin(), count, CollidersCache().begin());
    return static_cast<int>(count);
}

std::vector<ColliderRef> Detail::TakeFromCache(int count) {
    std::vector<ColliderRef>& cache = CollidersCache();
    // The fill caps its count at the buffer's length, so a full buffer is the only sign of lost
    // hits: with 100 slots, exactly 100 hits log the error just as 150 do.
    if (std::cmp_greater_equal(count, cache.size())) {
        Log::Error(
            "Возможно буфер коллайдеров переполнился, не все коллайдеры могли быть обнаружены. Используйте "
            "SetCollidersCacheSize.");
    }
    std::vector<ColliderRef> taken;
    // Emptying each slot keeps the buffer from holding on to colliders after the call.
    for (ColliderRef& slot : cache | std::views::take(std::max(count, 0)))
        taken.push_back(std::exchange(slot, nullptr));
    return taken;
}

}  // namespace Template::PhysicsExtensions
