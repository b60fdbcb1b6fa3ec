#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "toolkit/collections/EnumerableExtensions.h"
#include "toolkit/extensions/Extensions.h"

namespace Engine {
class TypeInfo;
}

/// Helpers for scene objects and lists, used mostly by the screens.
namespace ExtensionMethods {

using Template::Tools::EnumerableExtensions::ForEach;
using Template::Tools::Extensions::ActivateSceneObject;
using Template::Tools::Extensions::AddMissingComponent;
using Template::Tools::Extensions::ChangeA;
using Template::Tools::Extensions::SetNativePivot;

/// The reciprocal of each component; 1 for a zero.
Engine::Vector3 Inverse(Engine::Vector3 vector);
/// "#RRGGBBAA", for a colour tag.
std::string ToBBCodeString(Engine::Color color);

/// For a registered type chosen at run time. Throws `std::invalid_argument` if it would have to make one and cannot.
Engine::Ref<Engine::Component> AddMissingComponent(const Engine::Ref<Engine::SceneObject>& object,
                                                   const Engine::TypeInfo& type);

/// A new object with the given components. It is made at the world's origin and stays there.
template <class... Components>
Engine::Ref<Engine::SceneObject> CreateChild(const Engine::Ref<Engine::SceneObject>& parent, std::string name) {
    const auto child = Engine::SceneObject::Create(std::move(name));
    (child->template Add<Components>(), ...);
    child->GetTransform()->SetParent(parent->GetTransform());
    return child;
}

std::vector<Engine::Ref<Engine::Transform>> GetChildren(const Engine::Ref<Engine::Transform>& parent);
/// The children go at the end of the frame, and count until then.
void DestroyChildren(const Engine::Ref<Engine::Transform>& parent);

/// Switches each of the objects that still exists.
void SetActive(const std::vector<Engine::Ref<Engine::SceneObject>>& objects, bool active);

/// A new list of the converted items.
template <class Range, class Converter>
auto ConvertFrom(Range&& source, Converter converter) {
    return Template::Tools::EnumerableExtensions::Select(source, std::move(converter));
}

/// Throws `std::out_of_range` on an empty list.
template <class List>
decltype(auto) GetLast(List& list) {
    if (list.empty()) throw std::out_of_range("The list is empty");
    return list.back();
}

/// In place.
template <class List>
void Shuffle(List& list) {
    for (int count = static_cast<int>(list.size()); count > 1; --count) {
        std::iter_swap(list.begin() + Engine::Random::Range(0, count), list.begin() + (count - 1));
    }
}

}  // namespace ExtensionMethods
