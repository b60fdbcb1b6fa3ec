#pragma once

#include <memory>

#include "engine/core/Maths.h"
#include "engine/scene/Object.h"

namespace Engine {

class Scene;

/// A named node of a scene, which owns its components. Its `Transform` places it in the hierarchy.
class SceneObject final : public SceneMember {
public:
    /// A new, active, empty object under `parent` (on its layer), or at the root of the active scene.
    static Ref<SceneObject> Create(std::string name, const Ref<Transform>& parent = nullptr);

    /// The same with another kind of transform, such as the canvas's rectangle.
    static Ref<SceneObject> Create(std::string name, const Ref<Transform>& parent,
                                   std::unique_ptr<Transform> transform);

    ~SceneObject() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name);

    /// The names from the root down, joined by slashes.
    std::string Path() const;

    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool HasTag(std::string_view tag) const { return _tag == tag; }

    int Layer() const { return _layer; }
    void SetLayer(int layer);

    /// The object's own flag. Its components' callbacks fire inside the call.
    bool IsActiveSelf() const { return _activeSelf; }
    void SetActive(bool active);
    bool IsActiveInHierarchy() const { return _active; }

    /// A part of a template belongs to no scene and is never active.
    bool IsTemplate() const { return _scene == nullptr; }

    /// Takes this object to the root, out of reach of scene loads.
    void SurviveSceneLoads();

    /// On an active object the new component is created and enabled inside the call.
    template <class T, class... Args>
    Ref<T> Add(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        Ref<T> added = component.get();
        Add(std::move(component));
        return added;
    }
    void Add(std::unique_ptr<Component> component);

    template <class T>
    Ref<T> GetOrAdd() {
        Ref<T> found = Get<T>();
        return found ? found : Add<T>();
    }

    /// The transform first, then in order of adding. Callbacks may change it: copy it before calling any.
    const std::vector<Component*>& Components() const { return _components; }

private:
    friend class Component;
    friend class SceneMember;
    friend class Transform;
    friend class World;

    SceneObject(std::string name, std::unique_ptr<Transform> transform);

    /// Brings the subtree's activity in line with the flags, and fires the callbacks.
    void RefreshActivity();
    void MarkActivity(bool parentActive, std::vector<Component*>& changed);
    bool HasReaders() const;

    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _active = false;
    bool _dying = false;
    Scene* _scene = nullptr;
    Transform* _transform = nullptr;
    std::vector<Component*> _components;
    std::vector<std::unique_ptr<Component>> _owned;  ///< destroyed ones too, which handles may still read
};

/// Destroys a scene object with its subtree, or one component, at the end of the frame in which `delay` scaled seconds
/// have passed. Harmless twice and on an empty handle.
void Destroy(const Ref<SceneMember>& target, float delay = 0);

/// The same, inside the call.
void DestroyNow(const Ref<SceneMember>& target);

namespace Detail {

struct Placement {
    Ref<Transform> parent;
    const Vector3* position = nullptr;
    const Quaternion* rotation = nullptr;
};
Ref<SceneMember> Instantiate(const Ref<SceneMember>& original, const Placement& placement);

}  // namespace Detail

/// Copies a template or a live object, given by itself or by one of its components, and returns the counterpart.
/// Authored fields, name and active flags are copied, and references inside the copy point at the copy. The local pose
/// is kept.
template <class T>
Ref<T> Instantiate(const Ref<T>& original, const Ref<Transform>& parent = nullptr) {
    return Detail::Instantiate(original.template As<SceneMember>(), {parent}).template As<T>();
}

/// The same, at a world pose.
template <class T>
Ref<T> Instantiate(const Ref<T>& original, Vector3 position, Quaternion rotation,
                   const Ref<Transform>& parent = nullptr) {
    return Detail::Instantiate(original.template As<SceneMember>(), {parent, &position, &rotation}).template As<T>();
}

}  // namespace Engine
