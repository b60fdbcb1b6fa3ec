/*
 * Sorts bodies into bounding volume trees by their mix of layers and by sleep, so that a query can
 * skip whole trees. `Set` puts a body in or moves it, `NoteSleep` moves it between trees, and both
 * queries hand each body whose box is touched to the visitor. Boxes are all that is tested, so the
 * visitor must check the actual shapes. Each body stores its own place, which these methods keep
 * matched to the trees.
 */
#include "engine/physics/simulation/BodyTrees.h"

#include "engine/physics/simulation/Body.h"
#include "engine/physics/simulation/Pose.h"

namespace Engine::Simulation {
namespace {

/// As Bullet's own tree does: a share of the leaves is moved to a better place each step.
constexpr int TidiedPercent = 1;

btDbvtVolume VolumeOf(const Bounds& bounds) {
    return btDbvtVolume::FromMM(ToBullet(bounds.Min()), ToBullet(bounds.Max()));
}

// Passes Bullet's leaves on as bodies. It holds the visitor by reference and so must not outlive
// the query.
struct Visiting : btDbvt::ICollide {
    explicit Visiting(const BodyTrees::Visitor& visit) : visit(visit) {}

    void Process(const btDbvtNode* leaf) override { visit(*static_cast<Body*>(leaf->data)); }

    const BodyTrees::Visitor& visit;
};

}  // namespace

BodyTrees::~BodyTrees() = default;

// Each running query holds a stack of its own, so one started by a visit does not disturb the walk
// around it. Going back to the spares keeps the memory for later queries.
BodyTrees::Stack::Stack(BodyTrees& trees) : _trees(trees) {
    if (trees._spareStacks.empty()) {
        _stack = std::make_unique<btNodeStack>();
    } else {
        _stack = std::move(trees._spareStacks.back());
        trees._spareStacks.pop_back();
    }
}

BodyTrees::Stack::~Stack() { _trees._spareStacks.push_back(std::move(_stack)); }

// Trees are never removed, even when empty, so an index stored in a `Place` stays valid.
int BodyTrees::TreeFor(LayerMask layers, bool sleeping) {
    for (int index = 0; index < static_cast<int>(_trees.size()); ++index) {
        if (_trees[index]->layers == layers && _trees[index]->sleeping == sleeping) return index;
    }
    _trees.push_back(std::make_unique<Tree>());
    _trees.back()->layers = layers;
    _trees.back()->sleeping = sleeping;
    return static_cast<int>(_trees.size()) - 1;
}

void BodyTrees::Insert(Body& body, const btDbvtVolume& volume, bool sleeping) {
    Place& place = body.PlaceInTrees();
    place.tree = TreeFor(body.Layers(), sleeping);
    place.leaf = _trees[place.tree]->nodes.insert(volume, &body);
}

void BodyTrees::Set(Body& body, const Bounds& bounds) {
    const Place& place = body.PlaceInTrees();
    btDbvtVolume volume = VolumeOf(bounds);
    if (place.leaf) {
        // The leaf stays in its tree even if the body has meanwhile fallen asleep or woken;
        // `NoteSleep` sorts that out.
        _trees[place.tree]->nodes.update(place.leaf, volume);
    } else {
        Insert(body, volume, body.IsAsleep());
    }
}

void BodyTrees::NoteSleep(Body& body) {
    const Place& place = body.PlaceInTrees();
    const bool asleep = body.IsAsleep();
    if (!place.leaf || _trees[place.tree]->sleeping == asleep) return;
    // Copied, because `Remove` frees the leaf.
    const btDbvtVolume volume = place.leaf->volume;
    Remove(body);
    Insert(body, volume, asleep);
}

void BodyTrees::Remove(Body& body) {
    Place& place = body.PlaceInTrees();
    if (!place.leaf) return;
    _trees[place.tree]->nodes.remove(place.leaf);
    // With the leaf cleared, a second `Remove` does nothing and the next `Set` inserts afresh.
    place = {};
}

void BodyTrees::Tidy() {
    // At least one pass even for a small tree; 250 leaves get 1 + 2 = 3.
    for (const auto& tree : _trees) tree->nodes.optimizeIncremental(1 + tree->nodes.m_leaves * TidiedPercent / 100);
}

void BodyTrees::ForEachIn(const Bounds& region, LayerMask layers, bool sleepersOnly, const Visitor& visit) {
    const btDbvtVolume volume = VolumeOf(region);
    Visiting visiting(visit);
    Stack stack(*this);
    // By index: a visit may add a tree.
    for (std::size_t index = 0; index < _trees.size(); ++index) {
        // The pointer survives a tree added by a visit, since the vector holds only pointers to
        // the trees.
        const Tree* tree = _trees[index].get();
        if ((tree->layers & layers) == 0 || (sleepersOnly && !tree->sleeping)) continue;
        tree->nodes.collideTVNoStackAlloc(tree->nodes.m_root, volume, *stack, visiting);
    }
}

void BodyTrees::ForEachAlong(const Ray& ray, float radius, float length, LayerMask layers, const Visitor& visit) {
    // The same test as Bullet's world makes of its own tree.
    btVector3 inverse;
    unsigned int signs[3];
    for (int axis = 0; axis < 3; ++axis) {
        // A large number stands in for dividing by zero. Straight down, (0, -1, 0), gives (large,
        // -1, large) with signs 0, 1, 0, which tell the test which side of a box the ray enters
        // first.
        inverse[axis] = ray.direction[axis] == 0.0f ? BT_LARGE_FLOAT : 1.0f / ray.direction[axis];
        signs[axis] = inverse[axis] < 0.0f;
    }
    // Boxes are widened by the radius on each side, so a thick ray can be tested as a thin one.
    const btVector3 reach = ToBullet(One * radius);
    Visiting visiting(visit);
    Stack stack(*this);
    for (std::size_t index = 0; index < _trees.size(); ++index) {
        const Tree* tree = _trees[index].get();
        if ((tree->layers & layers) == 0) continue;
        // `length` limits the walk in units of the direction, which therefore has to be of length
        // 1.
        tree->nodes.rayTestInternal(tree->nodes.m_root, ToBullet(ray.origin), ToBullet(ray.GetPoint(length)), inverse,
                                    signs, length, -reach, reach, *stack, visiting);
    }
}

}  // namespace Engine::Simulation
