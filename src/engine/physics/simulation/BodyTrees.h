#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btDbvt.h>

#include "engine/core/Geometry.h"
#include "engine/scene/Layers.h"

namespace Engine::Simulation {

class Body;

/// The bodies in Bullet's world once more, for queries: one tree for each mix of layers that a body's fixtures hold,
/// and the simulated bodies apart. A ray that looks only for the ground then walks past no unit and no tree, however
/// many there are. Bullet's own tree keeps all of them, for the pairs that may touch.
class BodyTrees {
public:
    using Visitor = std::function<void(Body&)>;

    BodyTrees() = default;
    BodyTrees(const BodyTrees&) = delete;
    BodyTrees& operator=(const BodyTrees&) = delete;
    ~BodyTrees();

    /// Where a body lies in them.
    struct Place {
        int tree = -1;  ///< none while it is out of Bullet's world
        btDbvtNode* leaf = nullptr;
    };

    /// Puts the body in by `bounds`, or moves it there. Its layers must not change while it is in.
    void Set(Body& body, const Bounds& bounds);
    void Remove(Body& body);

    /// Sorts the body by whether it sleeps. Only a step puts a body to sleep, so this is called after each for the
    /// bodies that it moves; one woken meanwhile stays among the sleepers until then.
    void NoteSleep(Body& body);

    /// Keeps the trees shallow as their bodies move; once a step.
    void Tidy();

    /// These visit each body that holds one of the layers and whose bounds are touched, once, in no useful order. The
    /// visits may query again.
    void ForEachIn(const Bounds& region, LayerMask layers, bool sleepersOnly, const Visitor& visit);
    void ForEachAlong(const Ray& ray, float radius, float length, LayerMask layers, const Visitor& visit);

private:
    struct Tree {
        LayerMask layers;
        bool sleeping = false;
        btDbvt nodes;
    };

    /// The work list of a walk, kept from one to the next.
    class Stack {
    public:
        explicit Stack(BodyTrees& trees);
        ~Stack();
        btNodeStack& operator*() { return *_stack; }

    private:
        BodyTrees& _trees;
        std::unique_ptr<btNodeStack> _stack;
    };

    int TreeFor(LayerMask layers, bool sleeping);
    void Insert(Body& body, const btDbvtVolume& volume, bool sleeping);

    std::vector<std::unique_ptr<Tree>> _trees;
    std::vector<std::unique_ptr<btNodeStack>> _spareStacks;
};

}  // namespace Engine::Simulation
