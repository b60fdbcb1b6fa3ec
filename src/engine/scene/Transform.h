#pragma once

#include "engine/scene/Component.h"

namespace Engine {

/// Hears that an object's world pose or layer may have changed. Of further moves it hears once the pose has been read.
class TransformWatcher {
public:
    virtual ~TransformWatcher() = default;

    /// Called in the middle of the change: it may only take a note.
    virtual void OnTransformChanged() = 0;
};

/// An object's pose and its place in the hierarchy. Metres and degrees; y is up, z forward and x right.
///
/// An object whose content has a `rect` key gets the registered type "RectTransform" in its place, read from that map.
class Transform : public Component {
public:
    static void Describe(Fields<Transform>& fields);

    Vector3 Position() const { return WorldPose().position; }
    void SetPosition(Vector3 position);
    Quaternion Rotation() const { return WorldPose().rotation; }
    void SetRotation(Quaternion rotation);
    void SetPose(Vector3 position, Quaternion rotation);
    Vector3 EulerAngles() const;  ///< each in [0, 360)
    void SetEulerAngles(Vector3 angles);
    Vector3 WorldScale() const { return WorldPose().scale; }

    Vector3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vector3 position);
    Quaternion LocalRotation() const { return _localRotation; }
    void SetLocalRotation(Quaternion rotation);
    Vector3 LocalEulerAngles() const;
    void SetLocalEulerAngles(Vector3 angles);
    Vector3 LocalScale() const { return _localScale; }
    void SetLocalScale(Vector3 scale);

    Vector3 Forward() const { return Rotation() * Vector3(0, 0, 1); }
    Vector3 Right() const { return Rotation() * Vector3(1, 0, 0); }
    Vector3 Up() const { return Rotation() * Vector3(0, 1, 0); }

    void LookAt(Vector3 point, Vector3 up = {0, 1, 0});
    void Rotate(Vector3 localEulerAngles);

    /// Points are scaled, turned and moved; directions are only turned.
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return Rotation() * local; }
    Vector3 InverseTransformDirection(Vector3 world) const;
    Matrix4 LocalToWorld() const;

    /// Differs from any earlier reading if the world pose may have changed since.
    unsigned PoseVersion() const { return WorldPose().version; }

    /// A watcher removes itself before either of them is gone.
    void AddWatcher(TransformWatcher& watcher) { _watchers.push_back(&watcher); }
    void RemoveWatcher(TransformWatcher& watcher) { std::erase(_watchers, &watcher); }

    Ref<Transform> Parent() const { return _parent; }

    /// Becomes the last child of `parent`, or a root of its scene. Keeps the world pose, or else the local one.
    void SetParent(const Ref<Transform>& parent, bool keepWorldPose = true);

    /// True for itself too.
    bool IsChildOf(const Ref<Transform>& ancestor) const;

    int ChildCount() const { return static_cast<int>(_children.size()); }
    Ref<Transform> Child(int index) const { return _children.at(index); }
    std::vector<Ref<Transform>> Children() const;

    /// For walks that change nothing.
    const std::vector<Transform*>& ChildList() const { return _children; }

    /// A descendant by names joined with slashes, active or not; ".." steps up.
    Ref<Transform> Find(std::string_view path) const;

    void SetSiblingIndex(int index);  ///< clamped
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

protected:
    /// For a subclass that derives the local position from other values; does not call `OnLocalPositionSet`.
    void StoreLocalPosition(Vector3 position);

    /// Somebody has written the local or world position.
    virtual void OnLocalPositionSet() {}

    /// It has a new parent, or has just been loaded or copied (parents first). Also called on inactive objects.
    virtual void OnAttached() {}

private:
    friend class SceneObject;
    friend class World;

    struct Pose {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
        unsigned version = 0;
    };

    const Pose& WorldPose() const {
        if (_stale) UpdateWorldPose();
        return _world;
    }
    void UpdateWorldPose() const;
    void MarkStale();
    void TellWatchers() const;
    void AnnounceChildrenChanged();

    /// Cuts a destroyed transform out of the hierarchy; it keeps its last world pose.
    void Orphan();
    std::vector<Transform*>& Siblings() const;

    Vector3 _localPosition{0, 0, 0};
    Quaternion _localRotation{1, 0, 0, 0};
    Vector3 _localScale{1, 1, 1};
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    std::vector<TransformWatcher*> _watchers;
    mutable Pose _world;
    mutable bool _stale = true;
};

}  // namespace Engine
