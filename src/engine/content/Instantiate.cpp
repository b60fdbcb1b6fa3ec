/*
 * Copies an object with its subtree and gives back the counterpart of the object or component that
 * was handed in. `Copier` first builds the structure and notes which copy belongs to which
 * original's life, then copies the fields, answering through `CopyOf` where a reference should
 * lead. Only after that is the copy settled, placed and activated.
 */
#include <unordered_map>

#include "engine/content/Fields.h"
#include "engine/scene/World.h"

namespace Engine {
namespace {

/// Copies a subtree: first its objects and components, and then their fields, when every counterpart exists.
class Copier : public Remapper {
public:
    SceneObject* CopyStructure(const SceneObject& original, Transform* parent) {
        World& world = World::Get();
        const Transform& originalTransform = *original.GetTransform();
        const std::vector<Transform*> children = originalTransform.ChildList();

        // Made before the object, which takes it over; the loop over the components then skips the
        // original transform, or the copy would get two.
        auto* transform = static_cast<Transform*>(Counterpart(originalTransform));
        SceneObject* copy =
            world.CreateObject(original.Name(), std::unique_ptr<Transform>(transform), parent, &world.ActiveScene());
        copy->SetTag(original.Tag());
        copy->SetLayer(original.Layer());
        World::SetActiveFlag(*copy, original.IsActiveSelf());
        _copies[original.Token().Get()] = copy;
        // Copying A under its child B puts A's copy among B's children before those are listed;
        // without this mark the copy would be copied again, without end.
        if (!_root) _root = transform;

        for (const Component* component : original.Components()) {
            if (component != &originalTransform)
                World::Attach(*copy, std::unique_ptr<Component>(Counterpart(*component)));
        }
        for (const Transform* child : children) {
            // An object may be copied into its own subtree.
            if (child != _root) CopyStructure(*child->GetObject(), transform);
        }
        return copy;
    }

    void CopyFields() const {
        for (const auto& [type, from, to] : _components) {
            // A field is found by its offset in the whole object, and a `Component` pointer need
            // not point at the start of it.
            type->Copy(dynamic_cast<const void*>(from), dynamic_cast<void*>(to), *this);
        }
    }

    // With none, the codec keeps the reference as it is, so the copy points at the same outside
    // object.
    Receiver* CopyOf(const Detail::Life* original) const override {
        const auto found = _copies.find(original);
        return found == _copies.end() ? nullptr : found->second;
    }

private:
    struct Pair {
        const TypeInfo* type;
        const Component* from;
        Component* to;
    };

    Component* Counterpart(const Component& original) {
        const TypeInfo* type = TypeInfo::Find(typeid(original));
        if (!type || !type->createComponent) {
            throw std::logic_error("Cannot copy " + original.TypeName() + ": it is not registered");
        }
        Component* copy = type->createComponent();
        _components.push_back({type, &original, copy});
        _copies[original.Token().Get()] = copy;
        return copy;
    }

    std::vector<Pair> _components;
    std::unordered_map<const Detail::Life*, Receiver*> _copies;
    const Transform* _root = nullptr;
};

}  // namespace

Ref<SceneMember> Detail::Instantiate(const Ref<SceneMember>& original, const Placement& placement) {
    if (!original) throw std::invalid_argument("There is nothing to instantiate");
    Copier copier;
    SceneObject& copy = *copier.CopyStructure(*original->GetObject(), placement.parent.Get());
    copier.CopyFields();
    World::Settle(*copy.GetTransform());
    // A position has to come with a rotation, as both are read.
    if (placement.position) copy.GetTransform()->SetPose(*placement.position, *placement.rotation);

    const Ref<SceneMember> counterpart = dynamic_cast<SceneMember*>(copier.CopyOf(original.Life()));
    World::Activate(copy);
    if (placement.parent) World::AnnounceChild(*placement.parent);
    return counterpart;
}

}  // namespace Engine
