/*
 * Runs Bullet's world one step at a time and keeps it in line with the scene's bodies. Changed
 * fixtures and bodies wait in lists until a step, a showing of poses or a refreshed query brings
 * them up to date. A step moves the bodies through Bullet, writes their final poses, flies
 * projectiles, tests triggers and finally delivers the encounters gathered on the way. Bounds go
 * into two structures: Bullet's broadphase, which feeds pairs and the ordered queries, and the
 * body trees, which serve the layer queries and waking.
 */
#include "engine/physics/simulation/Space.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <btBulletDynamicsCommon.h>

#include "engine/System.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/simulation/Projectiles.h"

namespace Engine::Simulation {
namespace {

constexpr int PooledPairs = 512;  ///< further ones come from the heap

/// A body on wheels stands on things that its own bounds do not touch.
constexpr float WakingDistance = 1.5f;  ///< m

// The system functions below ask whether it exists first, so a phase that runs while there is no
// space does nothing.
Static<Space> theSpace;

// Holds only while each collision object in the world carries its `Body` as user pointer; nothing
// here checks it.
Body& BodyOf(const btBroadphaseProxy* proxy) {
    return *static_cast<Body*>(static_cast<const btCollisionObject*>(proxy->m_clientObject)->getUserPointer());
}

// One template serves Bullet's box and ray callbacks, as both hand over proxies through `process`.
// It keeps a reference to the visitor, so it must not outlive the query.
template <class Callback>
struct Visiting : Callback {
    explicit Visiting(const Space::BodyVisitor& visit) : visit(visit) {}

    bool process(const btBroadphaseProxy* proxy) override {
        visit(BodyOf(proxy));
        return true;
    }

    const Space::BodyVisitor& visit;
};

// Null means that the shape has no fixture of its own, as with a whole body or a single triangle.
// Callers depend on telling these apart.
const Fixture* FixtureOf(const btCollisionShape* shape) { return static_cast<const Fixture*>(shape->getUserPointer()); }

/// A triangle is wrapped in its mesh.
const Fixture& FixtureOf(const btCollisionObjectWrapper* wrapper) {
    while (!FixtureOf(wrapper->getCollisionShape())) wrapper = wrapper->m_parent;
    return *FixtureOf(wrapper->getCollisionShape());
}

/// Bullet opens one compound at a time, so either shape may still be a whole body.
bool ShapesCollide(const btCollisionShape* shape, const btCollisionShape* otherShape) {
    const Fixture* fixture = FixtureOf(shape);
    const Fixture* other = FixtureOf(otherShape);
    // A shape without a fixture cannot be judged yet, so its pair passes here. Layers and triggers
    // decide once both sides are single fixtures.
    if ((fixture && fixture->IsTrigger()) || (other && other->IsTrigger())) return false;
    return !fixture || !other || fixture->Meets(*other);
}

// Records a contact when it is new to both bodies. A body that is not simulated counts as new,
// which leaves the decision to the other one. Both are asked before the results are combined, so
// neither question is skipped.
bool NoteContactPoint(btManifoldPoint& point, const btCollisionObjectWrapper* firstWrapper, int, int,
                      const btCollisionObjectWrapper* secondWrapper, int, int) {
    const Fixture& first = FixtureOf(firstWrapper);
    const Fixture& second = FixtureOf(secondWrapper);
    const auto begins = [](Body& body, const Body& other) { return !body.IsSimulated() || body.BeginsTouching(other); };
    const bool newToFirst = begins(*first.GetBody(), *second.GetBody());
    const bool newToSecond = begins(*second.GetBody(), *first.GetBody());
    if (newToFirst && newToSecond) {
        theSpace->GetEncounters().AddContact(first, second, FromBullet(point.getPositionWorldOnB()),
                                             FromBullet(point.m_normalWorldOnB));
    }
    return false;
}

// The transforms may still stand at a blend between two steps. Blend 1 puts them where the last
// step ended before the next one begins.
void ShowTruePoses() {
    if (theSpace.Exists()) theSpace->Show(1.0f);
}

void StepPhysics() {
    if (theSpace.Exists()) theSpace->Step();
}

void InterpolateBodies() {
    if (theSpace.Exists()) theSpace->Show(Time::PhysicsBlend());
}

REGISTER_SYSTEM(Phase::BeforePhysicsStep, ShowTruePoses);
REGISTER_SYSTEM(Phase::PhysicsStep, StepPhysics);
REGISTER_SYSTEM(Phase::AfterPhysics, InterpolateBodies);

}  // namespace

struct Space::BulletWorld {
    /// Keeps the pairs that can collide or overlap a trigger. Projectiles look for their own.
    struct PairFilter : btOverlapFilterCallback {
        // Two unsimulated bodies are paired only if one of them has triggers and one of them has
        // an owner, which need not be the same body. Plain scenery thus makes no pairs with
        // itself.
        bool needBroadphaseCollision(btBroadphaseProxy* proxy, btBroadphaseProxy* otherProxy) const override {
            const Body& body = BodyOf(proxy);
            const Body& other = BodyOf(otherProxy);
            if (body.IsProjectile() || other.IsProjectile() || !body.MayMeet(other)) return false;
            if (body.IsSimulated() || other.IsSimulated()) return true;
            return (body.HasTriggers() || other.HasTriggers()) && (body.Owner() || other.Owner());
        }
    };

    /// A pair that only a trigger joins stays among the overlaps for the triggers' sake, but has nothing to collide:
    /// each of its shapes would be turned away one by one. A tank beside a crowd has a pair for every soldier.
    static void Collide(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
        if (BodyOf(pair.m_pProxy0).MayCollide(BodyOf(pair.m_pProxy1))) {
            btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
        }
    }

    /// The bodies keep their own bounds up to date.
    struct Dynamics : btDiscreteDynamicsWorld {
        using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
        void updateAabbs() override {}
        // Bullet would work out the velocities of kinematic bodies from their transforms here;
        // without it they keep the ones they were given.
        void saveKinematicState(btScalar) override {}
    };

    // Bullet allocates both pools in full when the configuration is built, so their sizes are a
    // fixed cost in memory.
    static btDefaultCollisionConstructionInfo PoolSizes() {
        btDefaultCollisionConstructionInfo sizes;
        sizes.m_defaultMaxPersistentManifoldPoolSize = PooledPairs;
        sizes.m_defaultMaxCollisionAlgorithmPoolSize = PooledPairs;
        return sizes;
    }

    BulletWorld() {
        // Both callbacks are globals of Bullet and would apply to any other world in the process
        // too.
        gCompoundChildShapePairCallback = ShapesCollide;
        gContactAddedCallback = NoteContactPoint;
        // Bullet adds no gravity itself. The configured one is kept in `Space` for whoever applies
        // it, such as the wheel springs.
        world.setGravity({0.0f, 0.0f, 0.0f});
        world.getPairCache()->setOverlapFilterCallback(&filter);
        dispatcher.setNearCallback(Collide);
        // Pairs are sorted before they are handled, so the outcome does not hang on the order in
        // which they were found.
        world.getDispatchInfo().m_deterministicOverlappingPairs = true;
    }

    PairFilter filter;
    btDefaultCollisionConfiguration configuration{PoolSizes()};
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    // Stays last: it holds pointers to the members above, which must be built before it and
    // destroyed after it.
    Dynamics world{&dispatcher, &broadphase, &solver, &configuration};
};

Space::Space() : _bullet(std::make_unique<BulletWorld>()) {
    const PhysicsSettings& settings = PhysicsSettings::Current();
    _gravity = settings.Gravity();
    for (int layer = 0; layer < Layers::Count; ++layer) _partners[layer] = settings.Partners(layer);
}

// Defined here because `unique_ptr` needs the complete `BulletWorld` to delete it.
Space::~Space() = default;

Space& Space::Current() { return *theSpace; }

Space& Space::Refreshed() {
    theSpace->Refresh();
    return *theSpace;
}

btDynamicsWorld& Space::Bullet() { return _bullet->world; }

// Fixtures go first, so a body reported during their refresh is still dealt with in the same call.
// A refresh must not report to the list being walked, since growing the vector would invalidate
// the loop.
void Space::Refresh() {
    for (Fixture* fixture : _changedFixtures) fixture->Refresh();
    _changedFixtures.clear();
    for (Body* body : _changedBodies) body->Refresh();
    _changedBodies.clear();
}

void Space::Step() {
    Refresh();
    for (Body* body : _movers) body->BeginStep();
    // With 0 substeps Bullet advances by exactly the time given, with no accumulator or
    // interpolation of its own.
    _bullet->world.stepSimulation(Time::PhysicsStep, 0);
    for (Body* body : _movers) body->EndStep();
    for (Body* body : _movers) _trees.NoteSleep(*body);
    _trees.Tidy();

    // Kinematic parts follow their parents through the transforms, and must be in place for the shells.
    Show(1.0f);
    // `Show` refreshes before it writes the transforms. This second refresh takes in the changes
    // that the writing itself reported, so projectiles and triggers meet current bounds.
    Refresh();
    FlyProjectiles(_movers, _encounters);
    FindTriggerOverlaps();

    ++_stepIndex;
    _longestMove = 0.0f;
    // Comes last, when the loops over movers and pairs are over and the step index and longest
    // move are already those of the finished step.
    _encounters.Deliver();
}

void Space::Show(float blend) {
    Refresh();
    for (Body* body : _movers) body->Show(blend);
}

void Space::FindTriggerOverlaps() {
    const btBroadphasePairArray& pairs = _bullet->world.getPairCache()->getOverlappingPairArray();
    for (int index = 0; index < pairs.size(); ++index) {
        const Body& body = BodyOf(pairs[index].m_pProxy0);
        const Body& other = BodyOf(pairs[index].m_pProxy1);
        if (body.HasTriggers() || other.HasTriggers()) _encounters.TestTriggers(body, other);
    }
}

// A fixture can be queued more than once, so all its entries go. One left behind would dangle
// after the fixture is destroyed.
void Space::Forget(Fixture& fixture) { std::erase(_changedFixtures, &fixture); }

void Space::Forget(Body& body) { std::erase(_changedBodies, &body); }

// Keeps the list sorted by depth, then id: with (0, 1), (0, 5) and (1, 2) present, (0, 3) goes in
// second. The binary search needs that order, so a mover whose depth changes has to be removed and
// added again.
void Space::AddMover(Body& body) {
    const auto orderOf = [](const Body* mover) { return std::pair(mover->Depth(), mover->Id()); };
    _movers.insert(std::ranges::upper_bound(_movers, orderOf(&body), {}, orderOf), &body);
}

void Space::RemoveMover(Body& body) { std::erase(_movers, &body); }

void Space::SetBounds(Body& body, const Bounds& bounds) {
    _bullet->broadphase.setAabb(body.Bullet().getBroadphaseHandle(), ToBullet(bounds.Min()), ToBullet(bounds.Max()),
                                &_bullet->dispatcher);
    _trees.Set(body, bounds);
}

void Space::RemoveBody(Body& body) {
    _bullet->world.removeRigidBody(&body.Bullet());
    _trees.Remove(body);
}

void Space::ForEachBodyIn(const Bounds& region, const BodyVisitor& visit) {
    Visiting<btBroadphaseAabbCallback> callback(visit);
    _bullet->broadphase.aabbTest(ToBullet(region.Min()), ToBullet(region.Max()), callback);
}

void Space::ForEachBodyAlong(const Ray& ray, float radius, float length, const BodyVisitor& visit) {
    Visiting<btBroadphaseRayCallback> callback(visit);
    for (int axis = 0; axis < 3; ++axis) {
        // A large finite number stands in for the infinite inverse, which could turn into NaN when
        // multiplied by zero in the slab test. Direction (0, 0, -1) gives a large inverse for x
        // and y, -1 for z, and signs 0, 0, 1.
        const float inverse = ray.direction[axis] == 0.0f ? BT_LARGE_FLOAT : 1.0f / ray.direction[axis];
        callback.m_rayDirectionInverse[axis] = inverse;
        callback.m_signs[axis] = inverse < 0.0f;
    }
    callback.m_lambda_max = length;
    // The ray is thickened by a box around the sphere, so bodies near the box's corners may be
    // visited though the sphere misses them.
    _bullet->broadphase.rayTest(ToBullet(ray.origin), ToBullet(ray.GetPoint(length)), callback, ToBullet(One * -radius),
                                ToBullet(One * radius));
}

void Space::ForEachBodyIn(const Bounds& region, LayerMask layers, const BodyVisitor& visit) {
    _trees.ForEachIn(region, layers, false, visit);
}

void Space::ForEachBodyAlong(const Ray& ray, float radius, float length, LayerMask layers, const BodyVisitor& visit) {
    _trees.ForEachAlong(ray, radius, length, layers, visit);
}

void Space::WakeAround(const Body& body, const Bounds& part) {
    if (_movers.empty() || body.IsProjectile()) return;
    _trees.ForEachIn(Padded(part, WakingDistance), LayerMask::All(), true, [&](Body& other) {
        // Sleepers whose layers ignore this body are left alone, as it cannot hold them up.
        if (other.IsAsleep() && other.MayMeet(body)) other.Wake();
    });
}

}  // namespace Engine::Simulation
