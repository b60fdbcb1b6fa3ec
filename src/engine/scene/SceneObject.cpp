#include "engine/scene/SceneObject.h"

#include "engine/content/Types.h"
#include "engine/scene/World.h"

namespace Engine {

std::string Object::TypeName() const { return PlainTypeName(typeid(*this)); }

Ref<SceneObject> SceneMember::GetObject() const { return _object; }
Ref<Transform> SceneMember::GetTransform() const { return _object ? _object->_transform : nullptr; }

SceneObject::SceneObject(std::string name, std::unique_ptr<Transform> transform)
    : _name(std::move(name)), _transform(transform.get()) {
    _object = this;
    World::Attach(*this, std::move(transform));
}

SceneObject::~SceneObject() = default;

Ref<SceneObject> SceneObject::Create(std::string name, const Ref<Transform>& parent) {
    return Create(std::move(name), parent, std::make_unique<Transform>());
}

Ref<SceneObject> SceneObject::Create(std::string name, const Ref<Transform>& parent,
                                     std::unique_ptr<Transform> transform) {
    World& world = World::Get();
    SceneObject* object = world.CreateObject(std::move(name), std::move(transform), parent.Get(), &world.ActiveScene());
    World::Settle(*object->_transform);
    object->RefreshActivity();
    if (parent) parent->AnnounceChildrenChanged();
    return object;
}

std::string SceneObject::Path() const {
    return _transform->_parent ? _transform->_parent->_object->Path() + "/" + _name : _name;
}

void SceneObject::SetName(std::string name) {
    _name = std::move(name);
    World::NoteChange();
}

void SceneObject::SetLayer(int layer) {
    if (std::exchange(_layer, layer) != layer) _transform->TellWatchers();
}

void SceneObject::SetActive(bool active) {
    if (std::exchange(_activeSelf, active) != active) RefreshActivity();
}

void SceneObject::SurviveSceneLoads() {
    if (_dying || IsTemplate()) return;
    _transform->SetParent(nullptr);
    std::erase(_transform->Siblings(), _transform);
    World::MoveToScene(*_transform, &World::Get().SurvivingScene());
    _transform->Siblings().push_back(_transform);
}

void SceneObject::Add(std::unique_ptr<Component> component) {
    if (IsDestroyed()) throw std::logic_error("Cannot add a component to the destroyed object " + _name);
    Component& added = *component;
    World::Attach(*this, std::move(component));
    added.Refresh();
}

void SceneObject::RefreshActivity() {
    const Transform* parent = _transform->_parent;
    std::vector<Component*> changed;
    MarkActivity(parent ? parent->_object->_active : !IsTemplate(), changed);
    if (!_active) {
        for (Component* component : changed) component->StopAllRoutines();
    }
    for (Component* component : changed) component->Refresh();
}

void SceneObject::MarkActivity(bool parentActive, std::vector<Component*>& changed) {
    const bool active = parentActive && _activeSelf && !_dying;
    if (std::exchange(_active, active) == active) return;
    changed.insert(changed.end(), _components.begin(), _components.end());
    for (Transform* child : _transform->_children) child->_object->MarkActivity(active, changed);
}

bool SceneObject::HasReaders() const {
    const auto isRead = [](const auto& member) { return member->Token().Get()->readers > 0; };
    return isRead(this) || std::ranges::any_of(_owned, isRead);
}

void Destroy(const Ref<SceneMember>& target, float delay) { World::Get().DestroyLater(target, delay); }

void DestroyNow(const Ref<SceneMember>& target) {
    if (target) World::Get().DestroyNow(*target);
}

}  // namespace Engine
