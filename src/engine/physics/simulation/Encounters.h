#pragma once

#include <map>
#include <vector>

#include "engine/physics/Contact.h"

namespace Engine::Simulation {

class Body;
class Fixture;

/// Gathers the contacts and trigger overlaps of a step, and tells the components when it is over.
class Encounters {
public:
    /// `first` is told first; `normal` points into it.
    void AddContact(const Fixture& first, const Fixture& second, Vector3 point, Vector3 normal);
    void AddOverlap(const Fixture& fixture, const Fixture& other);

    /// Adds the overlaps of the two bodies' triggers.
    void TestTriggers(const Body& body, const Body& other);

    void Deliver();

private:
    using Key = std::pair<int, int>;  ///< the ids of two fixtures

    /// As each of the two bodies sees it.
    struct Meeting {
        Key key;
        bool byProjectile;
        Contact ofFirst;
        Contact ofSecond;
    };

    struct Overlap {
        Ref<Collider> first;
        Ref<Collider> second;
    };

    void DeliverOverlaps();
    void DeliverContacts();

    std::vector<Meeting> _meetings;
    std::map<Key, Overlap> _overlaps;
    std::map<Key, Overlap> _lastOverlaps;
};

}  // namespace Engine::Simulation
