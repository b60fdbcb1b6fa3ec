#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"

namespace Engine {

class Component;
class SceneObject;
class Transform;
template <class T>
class Fields;

/// The base of scene objects, components and data assets.
class Object : public virtual Receiver {
public:
    Object() = default;
    Object(const Object&) = delete;

    /// The run-time class name, without its namespace.
    std::string TypeName() const;
    int InstanceId() const { return Token().Get()->id; }
    bool IsDestroyed() const { return !Token().IsAlive(); }
};

/// A configuration object: a file under content/configs/ whose `type` names the class. See `Resources::Load`.
class DataAsset : public Object {
public:
    /// The file's name without folder and extension.
    const std::string& AssetName() const { return _assetName; }
    void SetAssetName(std::string name) { _assetName = std::move(name); }

    /// Called once the fields are read.
    virtual void OnLoaded() {}

private:
    std::string _assetName;
};

/// Whether a search also visits inactive objects.
enum class Inactive { Skip, Include };

namespace Detail {

using Caster = void* (*)(Component*);
template <class T>
void* CastTo(Component* component) {
    return dynamic_cast<T*>(component);
}

struct Match {
    void* object = nullptr;
    Life* life = nullptr;
};

enum class Reach { Own, Ancestors, Descendants, AllScenes };
Match FindComponent(const SceneObject* from, Reach reach, Inactive inactive, Caster caster);
std::vector<Match> FindComponents(const SceneObject* from, Reach reach, Inactive inactive, Caster caster);

template <class T>
Ref<T> Find(const SceneObject* from, Reach reach, Inactive inactive) {
    const Match match = FindComponent(from, reach, inactive, &CastTo<T>);
    return {static_cast<T*>(match.object), match.life};
}

template <class T>
std::vector<Ref<T>> FindAll(const SceneObject* from, Reach reach, Inactive inactive) {
    std::vector<Ref<T>> found;
    for (const Match& match : FindComponents(from, reach, inactive, &CastTo<T>)) {
        found.emplace_back(static_cast<T*>(match.object), match.life);
    }
    return found;
}

}  // namespace Detail

/// What a scene object and each of its components can both be asked.
///
/// Look-ups take a class, a base class or an interface. They start with the own object, which is searched even when it
/// is inactive; descendants are visited depth first. Lists are snapshots.
class SceneMember : public Object {
public:
    Ref<SceneObject> GetObject() const;
    Ref<Transform> GetTransform() const;

    template <class T>
    Ref<T> Get() const {
        return Detail::Find<T>(_object, Detail::Reach::Own, Inactive::Include);
    }
    template <class T>
    std::vector<Ref<T>> GetAll() const {
        return Detail::FindAll<T>(_object, Detail::Reach::Own, Inactive::Include);
    }

    template <class T>
    Ref<T> GetInParents() const {
        return Detail::Find<T>(_object, Detail::Reach::Ancestors, Inactive::Include);
    }
    template <class T>
    std::vector<Ref<T>> GetAllInParents() const {
        return Detail::FindAll<T>(_object, Detail::Reach::Ancestors, Inactive::Include);
    }

    template <class T>
    Ref<T> GetInChildren(Inactive inactive = Inactive::Skip) const {
        return Detail::Find<T>(_object, Detail::Reach::Descendants, inactive);
    }
    template <class T>
    std::vector<Ref<T>> GetAllInChildren(Inactive inactive = Inactive::Skip) const {
        return Detail::FindAll<T>(_object, Detail::Reach::Descendants, inactive);
    }

private:
    friend class Component;
    friend class SceneObject;
    friend class Transform;
    friend class World;

    SceneObject* _object = nullptr;
};

}  // namespace Engine
