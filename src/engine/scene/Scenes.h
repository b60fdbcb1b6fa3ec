#pragma once

#include <cstdint>

#include "engine/scene/Component.h"

namespace Engine {

/// A loaded scene: content/scenes/<name>.yaml.
class Scene : public Receiver {
public:
    Scene(std::string name, int buildIndex) : _name(std::move(name)), _buildIndex(buildIndex) {}

    const std::string& Name() const { return _name; }

    /// Its place in content/configs/scenes.yaml, or -1.
    int BuildIndex() const { return _buildIndex; }

    std::vector<Ref<SceneObject>> Roots() const;

private:
    friend class Transform;
    friend class World;

    std::string _name;
    int _buildIndex;
    std::vector<Transform*> _roots;
};

enum class LoadMode {
    Single,    ///< replaces every loaded scene and becomes the active one
    Additive,  ///< the active scene stays
};

/// A load or unload under way; await it. When it is done, the creation and enable callbacks have run.
class SceneLoad : public Wait {
public:
    bool IsDone() const { return _done; }
    float Progress() const { return _done ? 1.0f : 0.5f; }
    bool KeepWaiting() override { return !_done; }

private:
    friend class World;

    bool _done = false;
};

namespace Scenes {

/// Takes place at the end of the frame. Throws if there is no such scene.
std::shared_ptr<SceneLoad> Load(std::string name, LoadMode mode = LoadMode::Single);
std::shared_ptr<SceneLoad> Unload(std::string name);

/// Inside the call; only between frames.
void LoadNow(const std::string& name, LoadMode mode = LoadMode::Single);

bool Exists(std::string_view name);

/// The names of the scenes that have a build index, in its order.
std::vector<std::string> BuildOrder();

/// Where new root objects go. Before the first load it is a nameless empty scene.
Ref<Scene> Active();
Ref<Scene> Named(std::string_view name);

/// The roots of every scene, the objects that survive loads first.
std::vector<Ref<SceneObject>> Roots();

Event<Ref<Scene>, LoadMode>& OnLoaded();
Event<Ref<Scene>>& OnUnloaded();

/// Searches of all scenes, in hierarchy order.
template <class T>
Ref<T> Find(Inactive inactive = Inactive::Skip) {
    return Detail::Find<T>(nullptr, Detail::Reach::AllScenes, inactive);
}
template <class T>
std::vector<Ref<T>> FindAll(Inactive inactive = Inactive::Skip) {
    return Detail::FindAll<T>(nullptr, Detail::Reach::AllScenes, inactive);
}

/// By name or by the end of its path; a leading slash asks for the whole path.
Ref<SceneObject> FindObject(std::string_view path, Inactive inactive = Inactive::Skip);
std::vector<Ref<SceneObject>> FindObjects(std::string_view path, Inactive inactive = Inactive::Skip);
std::vector<Ref<SceneObject>> FindWithTag(std::string_view tag);

/// Live objects, active or not, templates aside.
int ObjectCount();

/// Changes whenever an object is created, destroyed, renamed or moved in the hierarchy, a component is added or
/// removed, or a scene comes or goes. While it stays the same, a search with `Inactive::Include` finds the same.
std::uint64_t Revision();

}  // namespace Scenes
}  // namespace Engine
