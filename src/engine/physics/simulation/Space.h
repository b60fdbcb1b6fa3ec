#pragma once

#include <functional>

#include "engine/physics/simulation/Body.h"
#include "engine/physics/simulation/BodyTrees.h"
#include "engine/physics/simulation/Encounters.h"

class btDynamicsWorld;

namespace Engine::Simulation {

/// The one physical world: Bullet's, and the lists that tie it to the scenes.
///
/// It does nothing for what lies still. Bodies and fixtures report their changes, which are made good before the next
/// step or query.
class Space {
public:
    using BodyVisitor = std::function<void(Body&)>;

    Space();
    ~Space();

    static Space& Current();

    /// The same, with every change made good.
    static Space& Refreshed();

    void Step();

    /// Writes the transforms of the moving bodies: 0 is before the last step and 1 after it.
    void Show(float blend);

    Vector3 Gravity() const { return _gravity; }
    LayerMask Partners(int layer) const { return _partners[layer]; }
    btDynamicsWorld& Bullet();
    Encounters& GetEncounters() { return _encounters; }

    int NextId() { return ++_lastId; }
    int StepIndex() const { return _stepIndex; }

    /// Metres, of any fixture since the last step ended.
    float LongestMove() const { return _longestMove; }
    void NoteMove(float distance) { _longestMove = std::max(_longestMove, distance); }

    void NoteChanged(Fixture& fixture) { _changedFixtures.push_back(&fixture); }
    void NoteChanged(Body& body) { _changedBodies.push_back(&body); }
    void Forget(Fixture& fixture);
    void Forget(Body& body);
    void AddMover(Body& body);
    void RemoveMover(Body& body);

    /// Puts a body that has joined Bullet's world in the trees, or moves it there.
    void SetBounds(Body& body, const Bounds& bounds);
    void RemoveBody(Body& body);

    /// These visit the bodies whose bounds are touched, in no useful order but always the same one.
    void ForEachBodyIn(const Bounds& region, const BodyVisitor& visit);
    void ForEachBodyAlong(const Ray& ray, float radius, float length, const BodyVisitor& visit);

    /// The same for the bodies with a fixture in one of the layers, in an order that says even less: for a query whose
    /// answer does not hang on it.
    void ForEachBodyIn(const Bounds& region, LayerMask layers, const BodyVisitor& visit);
    void ForEachBodyAlong(const Ray& ray, float radius, float length, LayerMask layers, const BodyVisitor& visit);

    /// Wakes the sleepers that may lean or stand on that part of a body.
    void WakeAround(const Body& body, const Bounds& part);

private:
    struct BulletWorld;

    void Refresh();
    void FindTriggerOverlaps();

    std::unique_ptr<BulletWorld> _bullet;
    Vector3 _gravity;
    std::array<LayerMask, Layers::Count> _partners;
    Encounters _encounters;
    BodyTrees _trees;

    std::vector<Fixture*> _changedFixtures;
    std::vector<Body*> _changedBodies;
    std::vector<Body*> _movers;  ///< parents first

    int _lastId = 0;
    int _stepIndex = 0;
    float _longestMove = 0.0f;
};

}  // namespace Engine::Simulation
