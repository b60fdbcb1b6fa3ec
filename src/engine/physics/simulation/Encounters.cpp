/*
 * Gathers what met during a step and calls the components about it afterwards. Overlaps are kept
 * under the ids of both fixtures, so comparing this step's map with the last one's yields exit,
 * enter and stay. Contacts are stored as two views, one for each side, and are told after the
 * triggers. The gathering containers are emptied before the callbacks run, so what is added
 * meanwhile counts towards the next delivery.
 */
#include "engine/physics/simulation/Encounters.h"

#include "engine/core/Guarded.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/simulation/Body.h"

namespace Engine::Simulation {
namespace {

using TriggerCallback = void (Component::*)(const Ref<Collider>&);

template <class Callback>
void TellComponents(const Ref<SceneObject>& object, Callback callback) {
    if (!object || !object->IsActiveInHierarchy()) return;
    // Works on a copy, because a callback may add or remove components of this object.
    const std::vector<Ref<Component>> components(object->Components().begin(), object->Components().end());
    for (const Ref<Component>& component : components) {
        if (component) RunGuarded("a physics callback", [&] { callback(*component); });
    }
}

void TellOfTrigger(const Ref<Collider>& collider, const Ref<Collider>& other, TriggerCallback callback) {
    // A callback to the other side may have destroyed this collider since the caller checked it.
    if (!collider) return;
    const auto tell = [&](Component& component) { (component.*callback)(other); };
    const Ref<SceneObject> object = collider->GetObject();
    const Ref<Rigidbody> rigidbody = collider->AttachedRigidbody();
    TellComponents(object, tell);
    if (rigidbody && rigidbody->GetObject() != object) TellComponents(rigidbody->GetObject(), tell);
}

// Describes `other` as `receiver` meets it. If a shell at 100 m/s hits a resting plate, the
// plate's relative velocity is 100 along the shell's course and the shell's is the opposite.
Contact ContactOf(const Fixture& receiver, const Fixture& other, Vector3 point, Vector3 normal) {
    Rigidbody* rigidbody = other.GetBody()->Owner();
    return {.collider = &other.Owner(),
            .rigidbody = rigidbody,
            .object = rigidbody ? rigidbody->GetObject() : other.Owner().GetObject(),
            .ownCollider = &receiver.Owner(),
            .point = point,
            .normal = normal,
            .relativeVelocity = other.GetBody()->VelocityAt(point) - receiver.GetBody()->VelocityAt(point)};
}

}  // namespace

void Encounters::AddContact(const Fixture& first, const Fixture& second, Vector3 point, Vector3 normal) {
    _meetings.push_back({{first.Id(), second.Id()},
                         first.GetBody()->IsProjectile(),
                         ContactOf(first, second, point, normal),
                         ContactOf(second, first, point, -normal)});
}

void Encounters::AddOverlap(const Fixture& fixture, const Fixture& other) {
    // Ids 7 and 3 are kept as (3, 7) whichever way round they come, and inserting a known pair
    // again changes nothing.
    if (other.Id() < fixture.Id()) return AddOverlap(other, fixture);
    _overlaps.insert({{fixture.Id(), other.Id()}, {&fixture.Owner(), &other.Owner()}});
}

void Encounters::TestTriggers(const Body& body, const Body& other) {
    for (const Fixture* own : body.Fixtures()) {
        for (const Fixture* others : other.Fixtures()) {
            if (!own->IsTrigger() && !others->IsTrigger()) continue;
            if (own->Owner().IsTerrain() || others->Owner().IsTerrain()) continue;
            if (own->Meets(*others) && own->Overlaps(*others)) AddOverlap(*own, *others);
        }
    }
}

void Encounters::Deliver() {
    // Triggers come first, while a shell that has crossed one is still in flight.
    DeliverOverlaps();
    DeliverContacts();
}

void Encounters::DeliverOverlaps() {
    const std::map<Key, Overlap> before = std::exchange(_lastOverlaps, std::move(_overlaps));
    // A moved-from map is not sure to be empty.
    _overlaps.clear();

    // A collider that was disabled, if only for a moment, has left without a word.
    const auto tell = [](const Key& key, const Overlap& overlap, TriggerCallback callback) {
        // Enabling gives a fixture a new id, and a disabled one has 0. If fixture 5 comes back as
        // 9, the pair (5, 8) ends without an exit and (8, 9) begins with an enter.
        if (!overlap.first || overlap.first->GetFixture().Id() != key.first) return;
        if (!overlap.second || overlap.second->GetFixture().Id() != key.second) return;
        TellOfTrigger(overlap.first, overlap.second, callback);
        TellOfTrigger(overlap.second, overlap.first, callback);
    };
    for (const auto& [key, overlap] : before) {
        if (!_lastOverlaps.contains(key)) tell(key, overlap, &Component::OnTriggerExit);
    }
    for (const auto& [key, overlap] : _lastOverlaps) {
        tell(key, overlap, before.contains(key) ? &Component::OnTriggerStay : &Component::OnTriggerEnter);
    }
}

void Encounters::DeliverContacts() {
    std::vector<Meeting> meetings = std::exchange(_meetings, {});
    // `false` sorts before `true`, so the contacts of projectiles lead; after that the ids decide,
    // not the order of gathering.
    std::ranges::sort(meetings, {},
                      [](const Meeting& meeting) { return std::pair(!meeting.byProjectile, meeting.key); });
    for (const Meeting& meeting : meetings) {
        // `ofSecond.object` is the object that the second side met, which is the first one's, so
        // the first is told here, with its own view.
        TellComponents(meeting.ofSecond.object, [&](Component& component) { component.OnContact(meeting.ofFirst); });
        TellComponents(meeting.ofFirst.object, [&](Component& component) { component.OnContact(meeting.ofSecond); });
    }
}

}  // namespace Engine::Simulation
