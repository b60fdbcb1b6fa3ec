#include "engine/scene/Transform.h"

#include <ranges>

#include "engine/content/Fields.h"
#include "engine/scene/World.h"

namespace Engine {
namespace {

/// An axis scaled to nothing has no way back, and gives 0.
Vector3 Unscale(Vector3 vector, Vector3 scale) {
    for (int axis = 0; axis < 3; ++axis) vector[axis] = scale[axis] != 0 ? vector[axis] / scale[axis] : 0;
    return vector;
}

}  // namespace

REGISTER_TYPE(Transform, Component);

void Transform::Describe(Fields<Transform>& fields) {
    fields.Add("position", &Transform::_localPosition)
        .Add("rotation", &Transform::_localRotation)
        .Add("scale", &Transform::_localScale);
}

void Transform::SetPosition(Vector3 position) {
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(Quaternion rotation) {
    SetLocalRotation(_parent ? Inverse(_parent->Rotation()) * rotation : rotation);
}

void Transform::SetPose(Vector3 position, Quaternion rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

Vector3 Transform::EulerAngles() const { return Engine::EulerAngles(Rotation()); }
void Transform::SetEulerAngles(Vector3 angles) { SetRotation(Euler(angles)); }
Vector3 Transform::LocalEulerAngles() const { return Engine::EulerAngles(_localRotation); }
void Transform::SetLocalEulerAngles(Vector3 angles) { SetLocalRotation(Euler(angles)); }

void Transform::SetLocalPosition(Vector3 position) {
    StoreLocalPosition(position);
    OnLocalPositionSet();
}

void Transform::StoreLocalPosition(Vector3 position) {
    if (std::exchange(_localPosition, position) != position) MarkStale();
}

void Transform::SetLocalRotation(Quaternion rotation) {
    if (rotation == _localRotation) return;
    _localRotation = Normalized(rotation);
    MarkStale();
}

void Transform::SetLocalScale(Vector3 scale) {
    if (std::exchange(_localScale, scale) != scale) MarkStale();
}

void Transform::LookAt(Vector3 point, Vector3 up) {
    if (!Approximately(point, Position())) SetRotation(LookRotation(point - Position(), up));
}

void Transform::Rotate(Vector3 localEulerAngles) { SetLocalRotation(_localRotation * Euler(localEulerAngles)); }

Vector3 Transform::TransformPoint(Vector3 local) const {
    const Pose& pose = WorldPose();
    return pose.position + pose.rotation * (pose.scale * local);
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const Pose& pose = WorldPose();
    return Unscale(Inverse(pose.rotation) * (world - pose.position), pose.scale);
}

Vector3 Transform::InverseTransformDirection(Vector3 world) const { return Inverse(Rotation()) * world; }

Matrix4 Transform::LocalToWorld() const {
    const Pose& pose = WorldPose();
    return PoseMatrix(pose.position, pose.rotation, pose.scale);
}

void Transform::UpdateWorldPose() const {
    _world.position = _parent ? _parent->TransformPoint(_localPosition) : _localPosition;
    _world.rotation = _parent ? _parent->Rotation() * _localRotation : _localRotation;
    _world.scale = _parent ? _parent->WorldScale() * _localScale : _localScale;
    ++_world.version;
    _stale = false;
}

void Transform::MarkStale() {
    // Below a stale transform everything is stale already.
    if (std::exchange(_stale, true)) return;
    TellWatchers();
    for (Transform* child : _children) child->MarkStale();
}

void Transform::TellWatchers() const {
    for (TransformWatcher* watcher : _watchers) watcher->OnTransformChanged();
}

void Transform::SetParent(const Ref<Transform>& parent, bool keepWorldPose) {
    Transform* const oldParent = _parent;
    if (parent.Get() == oldParent || _object->IsDestroyed()) return;
    if (parent && parent->IsChildOf(this)) throw std::logic_error(_object->Path() + " cannot go below itself");

    const Pose pose = WorldPose();
    std::erase(Siblings(), this);
    World::NoteChange();
    _parent = parent.Get();
    if (_parent) World::MoveToScene(*this, _parent->_object->_scene);
    Siblings().push_back(this);
    MarkStale();
    OnAttached();
    if (keepWorldPose) {
        SetPose(pose.position, pose.rotation);
        SetLocalScale(_parent ? Unscale(pose.scale, _parent->WorldScale()) : pose.scale);
    }

    _object->RefreshActivity();
    for (const auto& component : GetAllInChildren<Component>(Inactive::Include)) {
        if (component && component->_created) CallGuarded(*component, [&] { component->OnParentChanged(); });
    }
    if (oldParent) oldParent->AnnounceChildrenChanged();
    if (parent) parent->AnnounceChildrenChanged();
}

void Transform::AnnounceChildrenChanged() {
    for (Component* component : std::vector(_object->_components)) {
        if (component->_created && !component->_dying) CallGuarded(*component, [&] { component->OnChildrenChanged(); });
    }
}

void Transform::Orphan() {
    const Pose pose = WorldPose();
    _localPosition = pose.position;
    _localRotation = pose.rotation;
    _localScale = pose.scale;
    _parent = nullptr;
    _children.clear();
}

bool Transform::IsChildOf(const Ref<Transform>& ancestor) const {
    return ancestor == this || (_parent && _parent->IsChildOf(ancestor));
}

std::vector<Ref<Transform>> Transform::Children() const { return {_children.begin(), _children.end()}; }

Ref<Transform> Transform::Find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    const auto goOn = [&](const Transform& next) {
        return slash == path.npos ? next.GetTransform() : next.Find(path.substr(slash + 1));
    };
    if (name == "." || name.empty()) return goOn(*this);
    if (name == "..") return _parent ? goOn(*_parent) : nullptr;
    for (const Transform* child : _children) {
        if (child->_object->Name() != name) continue;
        if (auto found = goOn(*child)) return found;
    }
    return nullptr;
}

std::vector<Transform*>& Transform::Siblings() const {
    if (_parent) return _parent->_children;
    return _object->_scene ? _object->_scene->_roots : World::Get().TemplateRoots();
}

void Transform::SetSiblingIndex(int index) {
    if (IsDestroyed()) return;
    auto& siblings = Siblings();
    index = Clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (siblings[index] == this) return;
    std::erase(siblings, this);
    siblings.insert(siblings.begin() + index, this);
    World::NoteChange();
    if (_parent) _parent->AnnounceChildrenChanged();
}

void Transform::SetAsLastSibling() { SetSiblingIndex(std::numeric_limits<int>::max()); }

}  // namespace Engine
