#include "toolkit/extensions/ExtensionMethods.h"

#include "engine/content/Types.h"

using namespace Engine;

namespace ExtensionMethods {

Vector3 Inverse(Vector3 vector) {
    // The reciprocal of a subnormal number can overflow, so those count as zero.
    const auto reciprocal = [](float value) {
        return std::abs(value) < std::numeric_limits<float>::min() ? 1.0f : 1.0f / value;
    };
    return {reciprocal(vector.x), reciprocal(vector.y), reciprocal(vector.z)};
}

std::string ToBBCodeString(Color color) { return "#" + ToHexRgba(color); }

Ref<Component> AddMissingComponent(const Ref<SceneObject>& object, const TypeInfo& type) {
    for (Component* component : object->Components()) {
        const TypeInfo* actual = TypeInfo::Find(typeid(*component));
        if (actual && actual->DerivesFrom(type)) return component;
    }
    if (!type.createComponent) throw std::invalid_argument(type.name + " is not a component that can be made");

    std::unique_ptr<Component> component(type.createComponent());
    const Ref<Component> added = component.get();
    object->Add(std::move(component));
    return added;
}

std::vector<Ref<Transform>> GetChildren(const Ref<Transform>& parent) { return parent->Children(); }

void DestroyChildren(const Ref<Transform>& parent) {
    for (const Ref<Transform>& child : parent->Children()) Destroy(child->GetObject());
}

void SetActive(const std::vector<Ref<SceneObject>>& objects, bool active) {
    for (const auto& object : objects) {
        if (object) object->SetActive(active);
    }
}

}  // namespace ExtensionMethods
